/*
 * Builds a random backdrop once at scene start from a few linked colours. OnStart loads the
 * sprites, sets up gradMat, picks the colours and then creates the mountains and clouds, each
 * group under its own parent object. The colour members carry results from step to step: the
 * ground's are set first and the sky's next, cloud colours derive from the sky, and mountains use
 * both ground and sky.
 */
#include "game/presentation/BackgroundController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/text/RichText.h"

// The largest channel decides the hue formula: (0.2, 0.4, 0.6) has max 0.6 and delta 0.4, so h =
// (4 - 0.5) / 6 = 0.583 and s = 0.667. Greys return early with hue 0, which also avoids dividing
// by a zero delta.
Hsv RgbToHsv(const wg::Color& c) {
    const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0 ? delta / max : 0;
    if (delta <= 0) return out;
    float h;
    if (max == c.r) {
        h = (c.g - c.b) / delta;
    } else if (max == c.g) {
        h = 2 + (c.b - c.r) / delta;
    } else {
        h = 4 + (c.r - c.g) / delta;
    }
    h /= 6;
    // Reds leaning towards blue come out negative: (1, 0, 0.5) gives -0.083, wrapped to 0.917.
    if (h < 0) h += 1;
    out.h = h;
    return out;
}

wg::Color HsvToRgb(float h, float s, float v) {
    if (s == 0) return {v, v, v, 1};
    h -= std::floor(h);
    const float sector = h * 6;
    // The % 6 covers a hue that rounds to exactly 1 after wrapping, such as a tiny negative one;
    // it then counts as sector 0.
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

namespace {

wg::Color Html(const char* hex) {
    return wg::ParseColor(hex).value_or(wg::Color::White());
}

wg::Color Scaled(const wg::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

// Base position of picture i of a group spaced s apart; index 0 shares index 1's base.
float GroupX(int i, float s) {
    // For a group of four, s is 4.8 and the bases are -2.4, -2.4, 2.4 and 7.2, each shifted by up
    // to 3 either way.
    return (i == 0 ? s : s * i) + wg::Random::Range(-3.0f, 3.0f) - 7.2f;
}

}  // namespace

wg::Color BackgroundController::MixAndDesaturate(const wg::Color& col, float desaturate,
                                                 const wg::Color& mix) {
    const Hsv c = RgbToHsv(col);
    const float hm = RgbToHsv(mix).h;
    // a and b differ only in hue; saturation and value come from col. A value of 0.6 becomes 0.9,
    // and one above 0.7 goes past 1.
    const wg::Color a = HsvToRgb(c.h, c.s * desaturate, c.v + 0.3f);
    const wg::Color b = HsvToRgb(hm, c.s * desaturate, c.v + 0.3f);
    return wg::Lerp(a, b, wg::Random::Range(0.0f, 0.25f));
}

std::shared_ptr<wg::Material> BackgroundController::CreateMaterialForSprite(
    const wg::Sprite& sprite, const wg::Color& topCol, const wg::Color& botCol) const {
    // gradMat must be set before the first call, as it is dereferenced here. Working on a copy
    // leaves the template unchanged for later calls.
    auto material = std::make_shared<wg::Material>(*gradMat);
    material->SetVector("_Rect", sprite.NormalizedTextureRect());
    material->SetColor("_Color2", topCol);
    material->SetColor("_Color", botCol);
    return material;
}

void BackgroundController::OnStart() {
    cloudSprites = wg::LoadAllSprites("Sprites/Clouds");
    mountainSprites = wg::LoadAllSprites("Sprites/Mountains");
    if (ground && ground->material) {
        gradMat = std::make_shared<wg::Material>(*ground->material);
    } else {
        wg::Log::Warning(
            "BackgroundController: the ground has no gradient material; using a new one");
        gradMat = std::make_shared<wg::Material>(wg::Shading::VerticalGradient, "Gradient");
    }
    // The order matters: cloud colours read skyColor, mountains read groundTopColor and skyColor,
    // and the sky's gradient below mixes skyColor with groundColor.
    CreateGroundColor();
    CreateSkyColor();
    CreateCloudColors();
    CreateMountains();
    if (ground)
        ground->material = CreateMaterialForSprite(ground->sprite, groundTopColor, groundColor);
    if (sky) {
        sky->material = CreateMaterialForSprite(sky->sprite, skyColor,
                                                MixAndDesaturate(skyColor, 0.65f, groundColor));
    }
    for (int row = 0; row < 3; ++row)
        CreateCloudRow(row);
}

void BackgroundController::CreateGroundColor() {
    groundColor = wg::Lerp(Html("#248654"), Html("#74a93c"), wg::Random::Range(0.0f, 1.0f));
    // The sky colour is not chosen yet (all zero), so this leans towards hue 0.
    groundTopColor = MixAndDesaturate(groundColor, 0.75f, skyColor);
}

void BackgroundController::CreateSkyColor() {
    skyColor = wg::Lerp(Html("#40ddff"), Html("#6e86ff"), wg::Random::Range(0.0f, 1.0f));
}

void BackgroundController::CreateCloudColors() {
    const Hsv sky = RgbToHsv(skyColor);
    cloudColors[0] = Scaled(skyColor, 0.95f);
    // The hue moves 20 degrees forward here and 135 degrees back on the next line; HsvToRgb wraps
    // it if it leaves 0..1.
    cloudColors[1] = HsvToRgb(sky.h + 1.0f / 18, 0.17f, sky.v);
    cloudColors[2] = HsvToRgb(sky.h - 0.375f, 0.1f, sky.v + 0.05f);
}

void BackgroundController::CreateMountains() {
    wg::GameObject& range = wg::GameObject::Create("Mountains", &GetGameObject());
    const int n = wg::Random::Range(0, 6);
    if (n == 0) return;
    const wg::Color mix = MixAndDesaturate(groundTopColor, 0.75f, skyColor);
    // Three or more are spread evenly, three of them 7.2 apart. Fewer draw a fresh s for each
    // mountain, and skipping the division keeps n = 1 from dividing by zero.
    float s = n >= 3 ? 14.4f / (n - 1) : 0;
    std::shared_ptr<wg::Material> shared;
    for (int i = 0; i < n; ++i) {
        if (n < 3) s = wg::Random::Range(0.0f, 14.4f);
        wg::GameObject& mountain = wg::GameObject::Create("Mountain", &range);
        mountain.GetTransform().SetWorldPosition({GroupX(i, s), 2.75f, 1});
        const float k = wg::Random::Range(1.0f, 3.0f);
        const bool mirrored = wg::Random::Range(0, 2) == 1;
        mountain.GetTransform().localScale = {mirrored ? -k : k, k, k};
        auto& renderer = mountain.AddComponent<wg::SpriteRenderer>();
        // Orders -150 to -146 lie between the clouds (-300 to -276) and the ground, which
        // BuildLandscape puts at -100.
        renderer.sortingOrder = i - 150;
        if (!mountainSprites.empty())
            renderer.sprite =
                mountainSprites[wg::Random::Range(0, static_cast<int>(mountainSprites.size()))];
        // The first mountain's material serves the whole range, so all share one randomly whitened
        // top colour.
        if (i == 0) {
            shared = CreateMaterialForSprite(
                renderer.sprite, wg::Lerp(mix, wg::Color::White(), wg::Random::Range(0.7f, 0.83f)),
                groundTopColor);
        }
        renderer.material = shared;
    }
}

void BackgroundController::CreateCloudRow(int rowNum) {
    wg::GameObject& row = wg::GameObject::Create("CloudRow", &GetGameObject());
    const int n = wg::Random::Range(0, 6);
    if (n == 0) return;
    float s = n >= 3 ? 14.4f / (n - 1) : 0;
    std::shared_ptr<wg::Material> shared;
    const wg::Color base = cloudColors[rowNum];
    for (int i = 0; i < n; ++i) {
        wg::GameObject& cloud = wg::GameObject::Create("Cloud", &row);
        if (n < 3) s = wg::Random::Range(0.0f, 14.4f);
        const float x = GroupX(i, s);
        // Rows centre on 4.2, 5.8 and 7.4 with 0.8 of play either way, so the height bands of
        // neighbouring rows meet but don't overlap.
        const float y = rowNum * 1.6f + wg::Random::Range(-0.8f, 0.8f) + 4.2f;
        cloud.GetTransform().SetWorldPosition({x, y, 1});
        const float k = wg::Random::Range(1.5f, 3.0f);
        const bool mirrored = wg::Random::Range(0, 2) == 1;
        cloud.GetTransform().localScale = {mirrored ? -k : k, k, k};
        auto& renderer = cloud.AddComponent<wg::SpriteRenderer>();
        renderer.sortingOrder = rowNum * 10 + i - 300;
        if (!cloudSprites.empty())
            renderer.sprite =
                cloudSprites[wg::Random::Range(0, static_cast<int>(cloudSprites.size()))];
        // One material per row, as with the mountains, but with a fixed 90 % of white at the top.
        if (i == 0)
            shared = CreateMaterialForSprite(renderer.sprite,
                                             wg::Lerp(base, wg::Color::White(), 0.9f), base);
        renderer.material = shared;
    }
}
