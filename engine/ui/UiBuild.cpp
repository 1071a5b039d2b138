/*
 * Builds UI objects from settings structs. RectDef's factories express common placements as
 * anchors, pivot, position and size; CreateRect applies them to a new child, and CreateImage and
 * CreateLabel add a component to such a child and fill it through Apply. Buttons and sliders are
 * put together from those pieces, with the interactive component on the same object as the image
 * that takes the pointer. The returned references are to components or objects already attached to
 * the tree.
 */
#include "engine/ui/UiBuild.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSprites.h"

namespace wg::ui {

RectDef RectDef::Centered(Vec2 position, Vec2 size) {
    RectDef r;
    r.position = position;
    r.size = size;
    return r;
}

// The pivot moves with the anchor, so position is measured from the matching point of the element
// itself: anchor {0.5, 1} with position {0, -200} puts its top edge 200 units below the parent's
// top.
RectDef RectDef::Anchored(Vec2 anchor, Vec2 position, Vec2 size) {
    RectDef r;
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.position = position;
    r.size = size;
    return r;
}

// The anchors span the parent, so size is what to add to the parent's size, hence negative for
// margins. The pivot stays in the middle, so unequal margins shift the centre by half their
// difference. Stretch(24, 16, 24, 10) gives position {0, 3} and size {-48, -26}: inside 480 x 160
// that is 432 x 134, with 16 left below and 10 above.
RectDef RectDef::Stretch(float left, float bottom, float right, float top) {
    RectDef r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.position = {(left - right) / 2, (bottom - top) / 2};
    r.size = {-(left + right), -(bottom + top)};
    return r;
}

void RectDef::ApplyTo(Transform& t) const {
    t.SetRect(anchorMin, anchorMax, position, size, pivot);
}

ImageDef ButtonDef::DefaultImage() {
    ImageDef image;
    image.sprite = "button_green";
    return image;
}

LabelDef ButtonDef::DefaultLabel() {
    LabelDef label;
    label.rect = RectDef::Stretch(24, 16, 24, 10);
    label.fontSize = 64;
    label.overflow = TextOverflow::Shrink;
    label.shadowColor = Color(0, 0, 0, 0.25f);
    label.shadowOffset = {0, -5};
    return label;
}

GameObject& CreateCanvas(std::string name, const CanvasDef& def, GameObject* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    // Marked by hand, as no RectDef is applied to a canvas.
    object.GetTransform().isRect = true;
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.referenceResolution = def.referenceResolution;
    scaler.matchWidthOrHeight = def.matchWidthOrHeight;
    object.AddComponent<Canvas>().sortingOrder = def.sortingOrder;
    return object;
}

GameObject& CreateRect(GameObject& parent, std::string name, const RectDef& rect) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    rect.ApplyTo(object.GetTransform());
    return object;
}

void Apply(Image& image, const ImageDef& def) {
    // With neither a sprite value nor a name, the image keeps the sprite it has, which matters
    // when a def is applied to an image already in use.
    if (def.spriteValue) {
        image.sprite = *def.spriteValue;
    } else if (!def.sprite.empty()) {
        image.sprite = FindSprite(def.sprite, def.atlas);
    }
    // Read from the image, not the def, so this must follow the sprite assignment. A sprite
    // without a border is drawn simple even when the def asks for slicing.
    const auto& b = image.sprite.border;
    const bool hasBorder = b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0;
    image.type = def.sliced && hasBorder ? Image::Type::Sliced : Image::Type::Simple;
    image.color = def.color;
    image.material = def.material;
    image.borderScale = def.borderScale;
    image.preserveAspect = def.preserveAspect;
    image.raycastTarget = def.raycastTarget;
}

void Apply(Label& label, const LabelDef& def) {
    label.text = def.text;
    label.font = def.font;
    label.fontSize = def.fontSize;
    label.color = def.color;
    label.align = def.align;
    label.wrap = def.wrap;
    label.overflow = def.overflow;
    label.shadowColor = def.shadowColor;
    label.shadowOffset = def.shadowOffset;
    label.outlineColor = def.outlineColor;
    label.outlineWidth = def.outlineWidth;
    label.raycastTarget = def.raycastTarget;
}

Image& CreateImage(GameObject& parent, std::string name, const ImageDef& def) {
    GameObject& object = CreateRect(parent, std::move(name), def.rect);
    auto& image = object.AddComponent<Image>();
    Apply(image, def);
    return image;
}

Label& CreateLabel(GameObject& parent, std::string name, const LabelDef& def) {
    GameObject& object = CreateRect(parent, std::move(name), def.rect);
    auto& label = object.AddComponent<Label>();
    Apply(label, def);
    return label;
}

Button& CreateButton(GameObject& parent, std::string name, const ButtonDef& def) {
    // Copied so that the button's rect can replace the image's: a rect set in def.image has no
    // effect.
    ImageDef imageDef = def.image;
    imageDef.rect = def.rect;
    Image& image = CreateImage(parent, std::move(name), imageDef);
    image.hitMinimum = {kMinimumHitSize, kMinimumHitSize};
    GameObject& object = image.GetGameObject();
    auto& button = object.AddComponent<Button>();
    button.interactable = def.interactable;
    if (def.onClick) button.onClick.AddListener(def.onClick);
    if (!def.label.text.empty()) CreateLabel(object, "Label", def.label);
    return button;
}

Slider& CreateSlider(GameObject& parent, std::string name, const SliderDef& def) {
    ImageDef background;
    background.rect = def.rect;
    background.sprite = def.background;
    Image& image = CreateImage(parent, std::move(name), background);
    GameObject& object = image.GetGameObject();
    ImageDef fill;
    fill.rect = RectDef::Stretch();
    fill.sprite = def.fill;
    // Fill and handle let the pointer through to the background, whose object holds the Slider.
    fill.raycastTarget = false;
    Image& fillImage = CreateImage(object, "Fill", fill);
    auto& slider = object.AddComponent<Slider>();
    slider.fillRect = &fillImage.GetGameObject();
    if (!def.handle.empty()) {
        ImageDef handle;
        handle.rect = RectDef::Centered({0, 0}, {def.handleSize, def.handleSize});
        handle.sprite = def.handle;
        handle.sliced = false;
        handle.raycastTarget = false;
        slider.handleRect = &CreateImage(object, "Handle", handle).GetGameObject();
    }
    slider.minValue = def.minValue;
    slider.maxValue = def.maxValue;
    slider.wholeNumbers = def.wholeNumbers;
    // The range, rounding and child rectangles are set before the value, since the value is held
    // to the former and moves the latter.
    slider.SetValueWithoutNotify(def.value);
    // An empty std::function must not be added: Invoke calls every listener unchecked, and calling
    // an empty one throws.
    if (def.onValueChanged) slider.onValueChanged.AddListener(def.onValueChanged);
    return slider;
}

}  // namespace wg::ui
