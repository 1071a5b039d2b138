#pragma once
// A material: named colour and vector properties and a shading kind that the sprite and mesh
// drawing helpers interpret (there are no shaders; every kind becomes vertex colours).
//
//   Sprite           texture × vertex colour × "_Color"
//   VerticalGradient texture × a blend from "_Color" at the bottom of "_Rect" to "_Color2" at
//                    its top; "_Rect" = (x min, y min, x max, y max) of a texture region, each
//                    0..1 with y upward (Sprite::NormalizedTextureRect), and outside it the
//                    nearer end colour holds
//   CharacterPalette the sprite's layers, each drawn tinted: fill × "_Color", secondary ×
//                    "_ColorSecondary", outline × "_ColorOutline", then the as-is layer untinted;
//                    a sprite without layers is drawn as Sprite
//
// Materials are shared by the renderers that use them (std::shared_ptr). To change one for a
// single renderer, copy it first: std::make_shared<Material>(*other). Version() counts the
// changes, so that a drawer which keeps its vertices knows when to make them again.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace wg {

enum class Shading : uint8_t { Sprite, VerticalGradient, CharacterPalette };

class Material {
public:
    explicit Material(Shading shading = Shading::Sprite, std::string name = {});
    // A vertical gradient from `bottom` to `top` over `rect` (a sprite's NormalizedTextureRect).
    static std::shared_ptr<Material> Gradient(Vec4 rect, Color bottom, Color top);

    Shading GetShading() const { return shading_; }
    void SetShading(Shading shading) {
        shading_ = shading;
        Changed();
    }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) {
        blend_ = blend;
        Changed();
    }

    void SetColor(std::string_view property, Color value);
    // The colour, or white when it was never set (the neutral tint).
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vec4 value);
    // The vector, or all zeros when it was never set.
    Vec4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // Changes with every change of shading, blend, colours and vectors (not of the name), to a
    // number no other material has had: a drawer that keeps its vertices compares it alone.
    uint64_t Version() const { return version_; }

private:
    void Changed();

    Shading shading_;
    std::string name_;
    BlendMode blend_ = BlendMode::Alpha;
    uint64_t version_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec4, std::less<>> vectors_;
};

}  // namespace wg
