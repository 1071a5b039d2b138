#pragma once
// A picture filling its rectangle: a sprite (stretched, nine-sliced by the sprite's border, or
// fitted keeping its aspect), tinted by `color` and shaded by an optional material. Without a
// sprite it is a solid rectangle of its colour. fillAmount below 1 shows only the left part
// of a simple image (loading bars).
//
// The screen vertices are kept between frames and made again only when the sprite, the
// material (its Version), a field above, the rectangle, the transform to the screen or the
// alpha changed: an image that stands still costs a copy of its vertices into the draw list.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/KeptTriangles.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace wg::ui {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced };

    Sprite sprite;
    std::shared_ptr<Material> material;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float fillAmount = 1;
    // Sliced: canvas units per sprite pixel of the border (2 draws the corners twice as big).
    float borderScale = 1;

    void Draw(DrawList& list, const Affine2& toScreen, float alpha) override;
    // How many times it made its screen vertices (to check that a still image makes none).
    int MeshCount() const { return meshCount_; }

private:
    // What the kept vertices were made from.
    struct MeshKey {
        uint64_t textureId = 0;
        int textureWidth = 0, textureHeight = 0;
        PixelRect spriteRect;
        std::array<int, 4> border{};
        std::array<std::optional<PixelRect>, kSpriteLayerCount> layers;
        const Material* material = nullptr;
        uint64_t materialVersion = 0;
        Type type = Type::Simple;
        bool preserveAspect = false;
        float fillAmount = 0, borderScale = 0;
        Rect rect;
        Affine2 toScreen;
        Color tint;
        bool operator==(const MeshKey&) const = default;
    };
    MeshKey CurrentMeshKey(const Affine2& toScreen, const Color& tint) const;
    void DrawMesh(DrawList& list, const Affine2& toScreen, const Color& tint) const;

    std::optional<MeshKey> meshKey_;
    KeptTriangles kept_;
    int meshCount_ = 0;
};

}  // namespace wg::ui
