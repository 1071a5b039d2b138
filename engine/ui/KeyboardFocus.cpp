#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyLayer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiMath.h"

namespace wg::ui {
namespace {

// A fade that has not reached its end leaves alpha a hair under 1 at most by rounding.
constexpr float kFullyShown = 0.999f;

// The element's rectangle in output pixels (top-left origin, y down).
Rect ScreenRect(const Canvas& canvas, const GameObject& element) {
    return MapBounds(canvas.ElementToScreen(element), element.GetTransform().rect);
}

Vec2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

bool InLayer(const GameObject& object, const FocusLayer& layer) {
    switch (layer.kind) {
        case FocusLayer::Kind::Everything:
            return true;
        case FocusLayer::Kind::Within:
            return layer.root && IsUnder(object, *layer.root);
        case FocusLayer::Kind::Nothing:
            return false;
    }
    return false;
}

struct Stop {
    Component* element;
    Rect rect;
};

// What a tap on `hit` works: the nearest button or slider from it up the tree.
const Component* Pressable(const GameObject& hit) {
    for (const GameObject* o = &hit; o; o = o->Parent()) {
        if (const Component* button = o->GetComponent<Button>()) return button;
        if (const Component* slider = o->GetComponent<Slider>()) return slider;
    }
    return nullptr;
}

bool WillingAndAble(const Component& element) {
    if (const auto* button = dynamic_cast<const Button*>(&element))
        return button->keyboardFocusable && button->IsInteractable();
    const auto* slider = dynamic_cast<const Slider*>(&element);
    return slider && slider->IsInteractable();
}

// A focused slider's step for an arrow key: a tenth of the range, or one for whole numbers.
void StepSlider(Slider& slider, bool up) {
    const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) / 10;
    slider.SetValue(slider.Value() + (up ? step : -step));
}

// Rows first: stops whose centres lie within half a height of a row's first stop join that
// row (buttons of one row rarely line up to the pixel); each row reads left to right.
void SortInReadingOrder(std::vector<Stop>& stops) {
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return Centre(a.rect).y < Centre(b.rect).y;
    });
    auto rowStart = stops.begin();
    while (rowStart != stops.end()) {
        const float top = Centre(rowStart->rect).y;
        auto rowEnd = std::find_if(rowStart, stops.end(), [&](const Stop& s) {
            const float tolerance = std::min(rowStart->rect.height, s.rect.height) / 2;
            return Centre(s.rect).y - top > tolerance;
        });
        std::stable_sort(rowStart, rowEnd,
                         [](const Stop& a, const Stop& b) { return a.rect.x < b.rect.x; });
        rowStart = rowEnd;
    }
}

// A band round a rounded rectangle (corner radius `radius`) from `inner` to `outer` pixels
// outside its edge, coloured `innerColor` on its inner edge and `outerColor` on its outer one.
void AddRoundedBand(DrawList& list, const Rect& r, float radius, float inner, float outer,
                    Rgba8 innerColor, Rgba8 outerColor) {
    constexpr int kArcSegments = 10;
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    // Corner centres clockwise from the top right (y down), each arc a quarter turn onward.
    const Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius},
                             {r.x + radius, r.y + radius}};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kArcSegments; ++step) {
            const float angle = kQuarter * (static_cast<float>(corner) - 1 +
                                            static_cast<float>(step) / kArcSegments);
            const Vec2 normal{std::cos(angle), std::sin(angle)};
            const Vec2 c = centres[corner];
            vertices.push_back({c + normal * (radius + inner), innerColor, {}});
            vertices.push_back({c + normal * (radius + outer), outerColor, {}});
        }
    }
    const int points = static_cast<int>(vertices.size()) / 2;
    for (int i = 0; i < points; ++i) {
        const int a = 2 * i, b = 2 * ((i + 1) % points);
        indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    list.AddTriangles(nullptr, vertices, indices);
}

// The ring follows the element's outline: a sliced face rounds its corners by its border (as
// drawn), a plain picture on a round button (or none) is a circle or an oval.
float CornerRadius(const Component& element, const Rect& screenRect, float pixelsPerUnit) {
    const float round = std::min(screenRect.width, screenRect.height) / 2;
    const auto* face = element.GetGameObject().GetComponent<Image>();
    if (!face || face->type != Image::Type::Sliced) return round;
    const auto& border = face->sprite.border;
    const int corner = *std::min_element(border.begin(), border.end());
    if (corner <= 0) return round;
    return std::min(round, static_cast<float>(corner) * face->borderScale * pixelsPerUnit);
}

}  // namespace

Component* KeyboardFocus::Focused() const {
    return focused_.Get();
}

FocusLayer KeyboardFocus::CurrentLayer() const {
    FocusLayer layer = frontLayer ? frontLayer() : FocusLayer::Everything();
    if (layer.kind == FocusLayer::Kind::Nothing) return layer;
    if (KeyLayer* front = KeyLayer::Front()) return FocusLayer::Within(front->GetGameObject());
    return layer;
}

bool KeyboardFocus::CanFocus(const Component& element) const {
    return CanFocusIn(element, CurrentLayer());
}

bool KeyboardFocus::CanFocusIn(const Component& element, const FocusLayer& layer) const {
    if (!element.IsActiveAndEnabled() || !WillingAndAble(element)) return false;
    const GameObject& object = element.GetGameObject();
    if (!InLayer(object, layer)) return false;
    if (CanvasGroup::EffectiveAlpha(object) < kFullyShown) return false;
    const Canvas* canvas = Canvas::Of(object);
    if (!canvas || !canvas->IsActiveAndEnabled()) return false;
    // Off screen, covered or clipped away: a tap at its centre would reach something else.
    const Vec2 centre = Centre(ScreenRect(*canvas, object));
    const ScreenSize screen = canvas->Output();
    if (!Rect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)}.Contains(centre))
        return false;
    const GameObject* hit = EventSystem::Raycast(centre);
    return hit && Pressable(*hit) == &element;
}

std::vector<Component*> KeyboardFocus::Reachable() const {
    std::vector<Stop> stops;
    const FocusLayer layer = CurrentLayer();
    const auto add = [&](Canvas& canvas, Component& element) {
        // A nested canvas lists its own elements.
        if (Canvas::Of(element.GetGameObject()) != &canvas || !CanFocusIn(element, layer)) return;
        stops.push_back({&element, ScreenRect(canvas, element.GetGameObject())});
    };
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        for (Button* button : canvas->GetGameObject().GetComponentsInChildren<Button>())
            add(*canvas, *button);
        for (Slider* slider : canvas->GetGameObject().GetComponentsInChildren<Slider>())
            add(*canvas, *slider);
    }
    SortInReadingOrder(stops);
    std::vector<Component*> elements;
    for (const Stop& s : stops)
        elements.push_back(s.element);
    return elements;
}

void KeyboardFocus::Step(bool backwards) {
    const std::vector<Component*> elements = Reachable();
    if (elements.empty()) {
        Drop();
        return;
    }
    const auto at = std::find(elements.begin(), elements.end(), focused_.Get());
    const auto count = static_cast<std::ptrdiff_t>(elements.size());
    std::ptrdiff_t index = 0;
    if (at == elements.end()) {
        index = backwards ? count - 1 : 0;
    } else {
        index = (at - elements.begin() + (backwards ? count - 1 : 1)) % count;
    }
    focused_ = elements[static_cast<size_t>(index)];
}

bool KeyboardFocus::HandleForLayer(const KeyEvent& key) {
    if (key.key != Key::Escape && key.key != Key::Enter && key.key != Key::Space) return false;
    KeyLayer* front = KeyLayer::Front();
    if (!front) return false;
    if (key.key == Key::Escape) {
        if (Button* cancel = KeyLayer::FirstUsable(front->cancel)) cancel->PressWithFeedback();
        return true;
    }
    Button* confirm = KeyLayer::FirstUsable(front->confirm);
    if (!confirm) {
        // A layer with one button: that one is the default.
        const std::vector<Component*> reachable = Reachable();
        if (reachable.size() == 1) confirm = dynamic_cast<Button*>(reachable.front());
    }
    if (!confirm) return false;
    confirm->PressWithFeedback();
    return true;
}

bool KeyboardFocus::Handle(const KeyEvent& key) {
    if (key.key == Key::Tab) {
        Step(key.shift);
        return true;
    }
    Component* element = focused_.Get();
    if (key.key == Key::Escape || !element || !CanFocus(*element)) return HandleForLayer(key);
    if (auto* button = dynamic_cast<Button*>(element)) {
        if (key.key != Key::Enter && key.key != Key::Space) return false;
        button->PressWithFeedback();
        return true;
    }
    auto* slider = dynamic_cast<Slider*>(element);
    if (!slider || (key.key != Key::Left && key.key != Key::Right)) return false;
    StepSlider(*slider, key.key == Key::Right);
    return true;
}

void KeyboardFocus::Dispatch(Input& input, bool pointerUsed) {
    if (pointerUsed) Drop();
    if (focused_ && !CanFocus(*focused_)) Drop();
    std::vector<KeyEvent>& keys = input.MutableKeyEvents();
    // A press may build or destroy UI; the key list itself stays as it is until the end.
    std::vector<KeyEvent> left;
    for (const KeyEvent& key : keys)
        if (!Handle(key)) left.push_back(key);
    keys = std::move(left);
}

void KeyboardFocus::DrawOver(const Canvas& canvas, DrawList& list) const {
    const Component* element = focused_.Get();
    if (!element || Canvas::Of(element->GetGameObject()) != &canvas || !CanFocus(*element)) return;
    const Rect r = ScreenRect(canvas, element->GetGameObject());
    const float px = canvas.ScaleFactor();
    const float radius = CornerRadius(*element, r, px);
    const float gap = ringGap * px, line = gap + ringWidth * px, rim = line + rimWidth * px;
    const float glow = rim + glowWidth * px;
    // A slow breath in the glow draws the eye without flashing.
    const float breath = 0.5f + 0.5f * std::sin(static_cast<float>(Time::UnscaledTime()) * 4.5f);
    const Color glowNow = glowColor.WithAlpha(glowColor.a * (0.6f + 0.4f * breath));
    const float soft = std::max(1.0f, px * 1.5f);  // a soft edge instead of a jagged one
    const Rgba8 ring = ToRgba8(ringColor), edge = ToRgba8(rimColor);
    AddRoundedBand(list, r, radius, gap - soft, gap, ToRgba8(ringColor.WithAlpha(0)), ring);
    AddRoundedBand(list, r, radius, gap, line, ring, ring);
    AddRoundedBand(list, r, radius, line, rim, edge, edge);
    AddRoundedBand(list, r, radius, rim, glow, ToRgba8(glowNow), ToRgba8(glowNow.WithAlpha(0)));
}

}  // namespace wg::ui
