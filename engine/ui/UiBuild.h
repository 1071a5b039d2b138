#pragma once
// Building UI in scene builders: settings structs with defaults, changed only where it matters.
//
//   GameObject& canvas = ui::CreateCanvas("Canvas");             // 1080 x 1920 reference
//   ui::LabelDef title;
//   title.rect = ui::RectDef::Anchored({0.5f, 1}, {0, -200}, {900, 160});
//   title.text = "<uppercase>word garden";
//   title.fontSize = 120;
//   ui::CreateLabel(canvas, "Title", title);
//
//   ui::ButtonDef play;
//   play.rect = ui::RectDef::Centered({0, -300}, {520, 170});
//   play.label.text = "Play";
//   play.onClick = [] { ... };
//   ui::CreateButton(canvas, "Play", play);   // "Play" with an Image, a Button and a "Label" child
//
// Defaults: rectangles are centred in their parent (anchors and pivot at the middle), 100 x 100
// units; labels use the default face at 56 units, white, centred, no wrap, no raycasts (taps go
// through them to the button or panel behind); images are white and hit pointers; buttons use
// the "button_green" sprite nine-sliced, with a white label of 64 units and a soft shadow.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace wg::ui {

struct RectDef {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;        // anchoredPosition
    Vec2 size{100, 100};  // sizeDelta

    // Centred in the parent, moved by `position`.
    static RectDef Centered(Vec2 position, Vec2 size);
    // Anchored at one point of the parent (0..1 each way), which is also the pivot.
    static RectDef Anchored(Vec2 anchor, Vec2 position, Vec2 size);
    // Filling the parent, inset by margins.
    static RectDef Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void ApplyTo(Transform& t) const;
};

// The least a button's hit area measures each way, in canvas units: 48 dp of a phone at the
// 1080 x 1920 layout. Its art may be drawn smaller.
inline constexpr float kMinimumHitSize = 144;

struct CanvasDef {
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 1;  // follow the height (see CanvasScaler.h)
    int sortingOrder = 0;
};

struct ImageDef {
    RectDef rect;
    std::string sprite;  // a name in `atlas`; "" for a solid rectangle
    std::string atlas = "Sprites/UI";
    std::optional<Sprite> spriteValue;  // or a sprite in hand (wins over the name)
    Color color = Color::White();
    std::shared_ptr<Material> material;
    // Sprites with a nine-slice border draw sliced unless this is false.
    bool sliced = true;
    float borderScale = 1;
    bool preserveAspect = false;
    bool raycastTarget = true;
};

struct LabelDef {
    RectDef rect;
    std::string text;
    std::string font;  // "" is the default face
    float fontSize = 56;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0, -6};
    Color outlineColor = Color::Clear();
    float outlineWidth = 4;
    bool raycastTarget = false;
};

struct ButtonDef {
    RectDef rect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 160}};
    ImageDef image = DefaultImage();
    LabelDef label = DefaultLabel();  // no label child when its text is empty
    std::function<void()> onClick;
    bool interactable = true;

    static ImageDef DefaultImage();
    static LabelDef DefaultLabel();
};

struct SliderDef {
    RectDef rect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 60}};
    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    std::string background = "loading_bar_bg";
    std::string fill = "loading_bar_fill";
    std::string handle = "button_round";  // "" for none
    float handleSize = 90;
    std::function<void(float)> onValueChanged;
};

// A root object with a Canvas and a CanvasScaler.
GameObject& CreateCanvas(std::string name, const CanvasDef& def = {}, GameObject* parent = nullptr);
// An empty element (a panel or group to hang children on).
GameObject& CreateRect(GameObject& parent, std::string name, const RectDef& rect);
Image& CreateImage(GameObject& parent, std::string name, const ImageDef& def);
Label& CreateLabel(GameObject& parent, std::string name, const LabelDef& def);
// An object with an Image and a Button, and a child "Label" when the label has text.
Button& CreateButton(GameObject& parent, std::string name, const ButtonDef& def);
// An object with a background Image, a "Fill" child and a "Handle" child, and the Slider.
Slider& CreateSlider(GameObject& parent, std::string name, const SliderDef& def);

// Fills an Image from a def (the sprite looked up by name).
void Apply(Image& image, const ImageDef& def);
void Apply(Label& label, const LabelDef& def);

}  // namespace wg::ui
