#pragma once
// Paints a new landscape each time its scene starts: sky and ground gradients, up to five
// mountains on the horizon and three rows of up to five clouds, with colours drawn around fixed
// greens and blues and derived from one another. It runs once, on scene start, creating plain
// sprite objects under its own object; nothing changes afterwards.
//
// Every picture gets a copy of the ground's gradient material with "_Rect" (the sprite's region
// in its texture, 0..1), "_Color2" (top) and "_Color" (bottom).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

struct Hsv {
    float h = 0, s = 0, v = 0;  // each 0..1, hue in whole turns
};

// The standard conversions; HsvToRgb wraps the hue, gives alpha 1 and does not clamp (a value
// above 1 gives channels above 1).
Hsv RgbToHsv(const wg::Color& c);
wg::Color HsvToRgb(float h, float s, float v);

class BackgroundController : public wg::Component {
public:
    wg::Ref<wg::SpriteRenderer> ground;
    wg::Ref<wg::SpriteRenderer> sky;
    std::shared_ptr<wg::Material> gradMat;
    std::vector<wg::Sprite> cloudSprites;
    std::vector<wg::Sprite> mountainSprites;
    wg::Color groundColor{0, 0, 0, 0};
    wg::Color groundTopColor{0, 0, 0, 0};
    wg::Color skyColor{0, 0, 0, 0};
    std::array<wg::Color, 3> cloudColors{wg::Color{0, 0, 0, 0}, wg::Color{0, 0, 0, 0},
                                         wg::Color{0, 0, 0, 0}};

    // Raises the hue of `mix` into `col`'s desaturated, brightened colour by a random 0..25 %.
    static wg::Color MixAndDesaturate(const wg::Color& col, float desaturate, const wg::Color& mix);

protected:
    void OnStart() override;

private:
    void CreateGroundColor();
    void CreateSkyColor();
    void CreateCloudColors();
    void CreateMountains();
    void CreateCloudRow(int rowNum);
    std::shared_ptr<wg::Material> CreateMaterialForSprite(const wg::Sprite& sprite,
                                                          const wg::Color& topCol,
                                                          const wg::Color& botCol) const;
};
