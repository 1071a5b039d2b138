#pragma once
// An orthographic camera: draws the renderables whose object layer is in its culling mask into
// its viewport, after clearing it with its background colour. Several cameras draw in order of
// depth (lowest first; equal depths in the order they were enabled). The camera looks along z
// at its object's world position (x, y); rotation is not used.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/render/RenderTypes.h"

namespace wg {

enum class CameraClear : uint8_t { SolidColor, Nothing };

class Camera final : public Component {
public:
    float orthographicSize = 5;  // half the height of the view in world units
    Rect viewport{0, 0, 1, 1};   // part of the screen, 0..1, (0, 0) at the bottom left
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;  // bit n: draw objects of layer n
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClear clear = CameraClear::SolidColor;
    // Camera::Main() is the first enabled camera with this set.
    bool isMainCamera = false;

    ~Camera() override;

    static Camera* Main();
    // Enabled cameras on active objects, sorted by depth.
    static std::vector<Camera*> AllByDepth();

    bool Sees(int layer) const;
    // The viewport in output pixels (top-left origin), for an output of `screen` pixels.
    PixelRect PixelViewport(ScreenSize screen) const;
    // Width over height of the pixel viewport.
    float Aspect(ScreenSize screen) const;
    // World units to output pixels, and back.
    Affine2 WorldToScreen(ScreenSize screen) const;
    Vec2 WorldToScreenPoint(Vec2 world, ScreenSize screen) const;
    Vec2 ScreenToWorldPoint(Vec2 pixel, ScreenSize screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace wg
