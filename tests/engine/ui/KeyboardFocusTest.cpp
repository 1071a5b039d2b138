#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace wg::ui {
namespace {

// Records the keys that reach the scene's components after the UI's dispatch.
class KeyWitness final : public Component {
public:
    explicit KeyWitness(std::vector<Key>* seen) : seen_(seen) {}

protected:
    void OnFrame() override {
        for (const KeyEvent& key : Input::Current().KeyEvents())
            seen_->push_back(key.key);
    }

private:
    std::vector<Key>* seen_;
};

class KeyboardFocusTest : public UiTest {
protected:
    // A button `name` at `position` (canvas units from the centre, y up) counting its clicks.
    Button& AddButton(GameObject& parent, const std::string& name, Vec2 position,
                      Vec2 size = {200, 120}) {
        ButtonDef def;
        def.rect = RectDef::Centered(position, size);
        def.label.text = name;
        def.onClick = [this, name] { ++clicks[name]; };
        return CreateButton(parent, name, def);
    }
    KeyboardFocus& Focus() { return EventSystem::Current()->Focus(); }
    std::string FocusedName() {
        Component* focused = Focus().Focused();
        return focused ? focused->GetGameObject().Name() : "";
    }
    void Press(Key key, bool shift = false) { driver.Key({key, 0, shift}); }
    // The names Tab visits from no focus until it comes back round to the first; no focus
    // after.
    std::vector<std::string> TabCycle(bool backwards = false) {
        Focus().Drop();
        std::vector<std::string> names;
        for (int i = 0; i < 20; ++i) {
            Press(Key::Tab, backwards);
            if (!names.empty() && FocusedName() == names.front()) break;
            names.push_back(FocusedName());
        }
        Focus().Drop();
        return names;
    }

    std::map<std::string, int> clicks;
    std::vector<Key> seen;
};

// Reading order over the canvas, and every kind of button that must be skipped.
TEST_F(KeyboardFocusTest, TabVisitsReachableButtonsInReadingOrder) {
    Show([this](GameObject& canvas) {
        canvas.AddComponent<KeyWitness>(&seen);
        // A row whose buttons do not line up to the pixel, built right to left.
        AddButton(canvas, "RowRight", {300, 395});
        AddButton(canvas, "RowMiddle", {0, 410});
        AddButton(canvas, "RowLeft", {-300, 400});
        AddButton(canvas, "Top", {300, 800});
        AddButton(canvas, "Bottom", {-400, -700});
        AddButton(canvas, "Hidden", {0, 0}).GetGameObject().SetActive(false);
        AddButton(canvas, "Disabled", {0, -100}).interactable = false;
        AddButton(canvas, "Unfocusable", {0, -200}).keyboardFocusable = false;
        AddButton(canvas, "OffScreen", {0, -1200});
        GameObject& locked = CreateRect(canvas, "Locked", RectDef::Stretch());
        locked.AddComponent<CanvasGroup>().interactable = false;
        AddButton(locked, "InLockedGroup", {-300, 0});
        GameObject& fading = CreateRect(canvas, "Fading", RectDef::Stretch());
        fading.AddComponent<CanvasGroup>().alpha = 0.6f;
        AddButton(fading, "InFadingGroup", {300, 0});
        AddButton(canvas, "Covered", {0, 200});
        ImageDef cover;
        cover.rect = RectDef::Centered({0, 200}, {400, 300});
        CreateImage(canvas, "Cover", cover);
    });

    const std::vector<std::string> forward{"Top", "RowLeft", "RowMiddle", "RowRight", "Bottom"};
    EXPECT_EQ(TabCycle(), forward);
    const std::vector<std::string> backward(forward.rbegin(), forward.rend());
    EXPECT_EQ(TabCycle(true), backward);
    // Tab belongs to the focus; nothing else in the scene hears it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Key::Tab), 0);
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressTheFocusedButtonOnlyAndAreTaken) {
    Show([this](GameObject& canvas) {
        canvas.AddComponent<KeyWitness>(&seen);
        AddButton(canvas, "First", {0, 300});
        AddButton(canvas, "Second", {0, -300});
    });
    // No focus yet: the keys are the program's.
    Press(Key::Enter);
    Press(Key::Space);
    EXPECT_EQ(seen, (std::vector<Key>{Key::Enter, Key::Space}));
    EXPECT_TRUE(clicks.empty());

    seen.clear();
    Press(Key::Tab);
    Press(Key::Tab);
    Press(Key::Enter);
    Press(Key::Space);
    EXPECT_EQ(clicks["Second"], 2);
    EXPECT_EQ(clicks["First"], 0);
    EXPECT_TRUE(seen.empty()) << "keys the focus used reach nobody else";
    // The press looks like a tap for a moment, then the button is itself again.
    Button& second = *Find("Canvas/Second").GetComponent<Button>();
    Press(Key::Enter);
    EXPECT_NE(second.GetGameObject().GetComponent<Image>()->color, Color::White());
    app.StepFrames(10);
    EXPECT_EQ(second.GetGameObject().GetComponent<Image>()->color, Color::White());

    // A tap drops the focus: Enter goes back to the program.
    driver.ClickAt({10, 10});
    EXPECT_EQ(Focus().Focused(), nullptr);
    Press(Key::Enter);
    EXPECT_EQ(clicks["Second"], 3);
    EXPECT_EQ(seen.back(), Key::Enter);
}

// A slider takes focus in its place in the order; the arrows move it while it has the focus,
// and are the program's otherwise.
TEST_F(KeyboardFocusTest, ArrowsStepAFocusedSlider) {
    Show([this](GameObject& canvas) {
        canvas.AddComponent<KeyWitness>(&seen);
        AddButton(canvas, "Above", {0, 300});
        SliderDef volume;
        volume.maxValue = 5;
        volume.value = 2;
        volume.wholeNumbers = true;
        CreateSlider(canvas, "Volume", volume);
        SliderDef fine;
        fine.rect.position = {0, -300};
        fine.value = 0.5f;
        CreateSlider(canvas, "Fine", fine);
    });
    EXPECT_EQ(TabCycle(), (std::vector<std::string>{"Above", "Volume", "Fine"}));
    Press(Key::Tab);
    Press(Key::Right);  // a button has the focus: the arrow is the program's
    EXPECT_EQ(seen, std::vector<Key>{Key::Right});
    Press(Key::Enter);
    EXPECT_EQ(clicks["Above"], 1);

    seen.clear();
    Slider& volume = *Find("Canvas/Volume").GetComponent<Slider>();
    Press(Key::Tab);
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_EQ(volume.Value(), 4);
    Press(Key::Left);
    EXPECT_EQ(volume.Value(), 3);
    Press(Key::Enter);  // nothing to press on a slider: left to the program
    EXPECT_EQ(seen, std::vector<Key>{Key::Enter});
    Slider& fine = *Find("Canvas/Fine").GetComponent<Slider>();
    Press(Key::Tab);
    for (int i = 0; i < 8; ++i)
        Press(Key::Right);
    EXPECT_FLOAT_EQ(fine.Value(), 1) << "a step at a time, up to the end";
    Press(Key::Left);
    EXPECT_FLOAT_EQ(fine.Value(), 0.9f);
}

// The focused button going away, or the front layer changing, drops or confines the focus.
TEST_F(KeyboardFocusTest, FocusFollowsTheFrontLayerAndDropsWhatGoes) {
    Show([this](GameObject& canvas) {
        AddButton(canvas, "Behind", {0, 600});
        GameObject& popup = CreateRect(canvas, "Popup", RectDef::Centered({0, -300}, {800, 600}));
        AddButton(popup, "Yes", {-200, 0});
        AddButton(popup, "No", {200, 0});
    });
    GameObject& popup = Find("Canvas/Popup");
    Focus().frontLayer = [&popup] { return FocusLayer::Within(popup); };
    EXPECT_EQ(TabCycle(), (std::vector<std::string>{"Yes", "No"}));

    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "Yes");
    popup.SetActive(false);
    app.Step();
    EXPECT_EQ(Focus().Focused(), nullptr);
    Press(Key::Tab);
    EXPECT_EQ(Focus().Focused(), nullptr) << "nothing behind the layer is reachable";

    popup.SetActive(true);
    app.Step();  // on screen from the next layout
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "Yes");
    Destroy(Find("Canvas/Popup/Yes"));
    app.Step();
    EXPECT_EQ(Focus().Focused(), nullptr);
    Press(Key::Enter);
    EXPECT_TRUE(clicks.empty());

    Focus().frontLayer = [] { return FocusLayer::Nothing(); };
    Press(Key::Tab);
    EXPECT_EQ(Focus().Focused(), nullptr);
    Focus().frontLayer = nullptr;
    EXPECT_EQ(TabCycle(), (std::vector<std::string>{"Behind", "No"}));

    // A switched-off event system lets no key reach a button either.
    Press(Key::Tab);
    EventSystem::Current()->SetEnabled(false);
    EXPECT_EQ(Focus().Focused(), nullptr);
    Press(Key::Tab);
    Press(Key::Enter);
    EXPECT_EQ(Focus().Focused(), nullptr);
    EXPECT_TRUE(clicks.empty());
}

// The ring shows round the focused button only, on a wide screen and a tall one alike.
TEST_F(KeyboardFocusTest, TheRingShowsOnlyRoundTheFocusedButton) {
    Show([this](GameObject& canvas) {
        AddButton(canvas, "Play", {0, 0}, {400, 160});
        AddButton(canvas, "Other", {0, 500}, {400, 160});
    });
    Focus().ringColor = Color(1, 0, 1);
    Focus().glowColor = Color(1, 0, 1, 0);
    for (const ScreenSize screen : {ScreenSize{1080, 1920}, ScreenSize{1600, 1200}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        app.Platform().SetSize(screen);
        app.Step();
        const Vec2 centre = *driver.Center("Canvas/Play");
        const GameObject& canvas = Find("Canvas");
        const float px = canvas.GetComponent<Canvas>()->ScaleFactor();
        // Just under the button's bottom edge, in the middle of the ring's line.
        const float below = (80 + Focus().ringGap + Focus().ringWidth / 2) * px;
        const auto ringPixel = [&] {
            const wg::Image frame = driver.Render();
            return frame.At(static_cast<int>(centre.x), static_cast<int>(centre.y + below));
        };
        const Rgba8 magenta{255, 0, 255, 255};
        EXPECT_NE(ringPixel(), magenta) << "no ring before a Tab";
        Press(Key::Tab);
        Press(Key::Tab);
        ASSERT_EQ(FocusedName(), "Play");
        const Rgba8 ring = ringPixel();
        EXPECT_EQ((std::array<int, 3>{ring.r, ring.g, ring.b}), (std::array<int, 3>{255, 0, 255}));
        driver.ClickAt({1, 1});
        EXPECT_NE(ringPixel(), magenta) << "a pointer press takes the ring away";
    }
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

}  // namespace
}  // namespace wg::ui
