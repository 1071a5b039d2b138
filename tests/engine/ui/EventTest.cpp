/*
 * Drives pointer input through the event system and checks which objects hear it. Tests build a
 * scene with ShowButton, ShowList or their own Show call, then use the driver to click, drag or
 * scroll at window positions. Results come back through the fixture: listeners raise the click,
 * down and up counters, and Recorder components append to a shared log. Changes made to the scene
 * after Show need an app.Step before the pointer is tested against them. Driver positions are
 * y-down window pixels on a 1080 by 1920 screen, while handlers receive y-up ones.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

namespace wg::ui {
namespace {

// Records every notification it hears, as "name:kind".
class Recorder final : public Component,
                       public PointerEnterHandler,
                       public PointerExitHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler,
                       public ScrollHandler {
public:
    // The log is borrowed, not owned. Several recorders can write to the same one, which is how a
    // test sees the order of notifications between objects.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(const PointerEventData& d) override {
        Add("begin"), positions.push_back(d.position);
    }
    void OnDrag(const PointerEventData& d) override {
        Add("drag"), positions.push_back(d.position);
    }
    void OnEndDrag(const PointerEventData& d) override {
        Add("end"), positions.push_back(d.position);
    }
    void OnScroll(const PointerEventData& d) override {
        // Stores the scroll amount, not the pointer position, in the same vector the drag handlers
        // use. A test that mixed drags and scrolls would have to tell the entries apart by the
        // log.
        Add("scroll"), positions.push_back(d.scrollDelta);
    }
    // Begin, drag, end and scroll each add one entry. Enter and exit add none, so this can be
    // shorter than the log.
    std::vector<Vec2> positions;

private:
    void Add(const char* kind) { log_->push_back(GetGameObject().Name() + ":" + kind); }
    std::vector<std::string>* log_;
};

class EventTest : public UiTest {
protected:
    // A button "Canvas/Panel/Play" in a panel, counting clicks and downs / ups.
    void ShowButton() {
        // The listeners capture the fixture, so the counters keep counting for as long as the
        // button lives.
        Show([this](GameObject& canvas) {
            ImageDef panel;
            panel.rect = RectDef::Centered({0, 0}, {800, 800});
            Image& p = CreateImage(canvas, "Panel", panel);
            ButtonDef def;
            def.label.text = "Play";
            def.onClick = [this] { ++clicks; };
            Button& b = CreateButton(p.GetGameObject(), "Play", def);
            b.onPointerDown.AddListener([this](const PointerEventData&) { ++downs; });
            b.onPointerUp.AddListener([this](const PointerEventData&) { ++ups; });
        });
    }
    // Looks the button up afresh on each call and dereferences without a check, so ShowButton must
    // have run and the button must still exist.
    Button& PlayButton() { return *Find("Canvas/Panel/Play").GetComponent<Button>(); }
    // A recording list "Canvas/List" holding a button "Item" that counts clicks.
    Recorder* ShowList() {
        // Filled in by the callback, so the returned pointer is only useful because Show runs the
        // callback before it returns. The recorder belongs to its game object, and the caller must
        // not delete it.
        Recorder* list = nullptr;
        Show([&](GameObject& canvas) {
            ImageDef area;
            area.rect = RectDef::Centered({0, 0}, {800, 1200});
            GameObject& content = CreateImage(canvas, "List", area).GetGameObject();
            list = &content.AddComponent<Recorder>(&log);
            ButtonDef def;
            def.onClick = [this] { ++clicks; };
            CreateButton(content, "Item", def);
        });
        return list;
    }

    // Counts add up over a whole test and are not reset between steps. Each test starts from zero
    // because GoogleTest builds a new fixture for it.
    int clicks = 0, downs = 0, ups = 0;
    std::vector<std::string> log;
};

TEST_F(EventTest, TapClicksThroughTheLabelAndReportsDownAndUp) {
    ShowButton();
    // The label lies on top of the button, so the press lands on the label first and has to be
    // passed up to the button.
    EXPECT_TRUE(driver.Click("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(driver.LabelText("Canvas/Panel/Play/Label"), "Play");
    // Down on the button, up outside it: no click.
    const Vec2 centre = *driver.Center("Canvas/Panel/Play");
    driver.PointerDown(centre);
    driver.PointerUp({10, 10});
    EXPECT_EQ(clicks, 1);
    // The release goes to the button that was pressed, even though the pointer is now outside it,
    // so ups reaches 2 while clicks stays at 1.
    EXPECT_EQ(ups, 2);
}

TEST_F(EventTest, NothingClicksWhenNotInteractableOrSwitchedOff) {
    ShowButton();
    PlayButton().interactable = false;
    // Click returns true because the pointer reached the button, not because the button acted on
    // it. Only the counter shows whether a click was delivered.
    EXPECT_TRUE(driver.Click("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);  // it still hears the pointer

    PlayButton().interactable = true;
    // The button itself is interactable again here. The group on its parent is what holds the
    // click back.
    Find("Canvas/Panel").AddComponent<CanvasGroup>().interactable = false;
    EXPECT_TRUE(driver.Click("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 0);

    Find("Canvas/Panel").GetComponent<CanvasGroup>()->interactable = true;
    EventSystem::Current()->SetEnabled(false);
    driver.Click("Canvas/Panel/Play");
    EXPECT_EQ(clicks, 0);
    // One down came from each of the two clicks above that were blocked by interactable. The click
    // made with the event system off adds none.
    EXPECT_EQ(downs, 2);
    EventSystem::Current()->SetEnabled(true);
    EXPECT_TRUE(driver.Click("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, SwitchingOffWhileHeldLetsGoWithoutAClick) {
    ShowButton();
    driver.PointerDown(*driver.Center("Canvas/Panel/Play"));
    EXPECT_TRUE(PlayButton().IsPressed());
    // Disabling clears the pressed state at once, with no app.Step in between, and the release
    // that follows finds nothing to click.
    EventSystem::Current()->SetEnabled(false);
    EXPECT_FALSE(PlayButton().IsPressed());
    driver.PointerUp(*driver.Center("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventTest, WhatPointersHitFollowsDrawOrderGroupsAndMasks) {
    ShowButton();
    // A cover over the button blocks it ...
    ImageDef cover;
    // Stretch fills the canvas, and the cover is created after the panel, so it is drawn over the
    // button and is hit first.
    cover.rect = RectDef::Stretch();
    GameObject& coverObject = CreateImage(Find("Canvas"), "Cover", cover).GetGameObject();
    app.Step();
    EXPECT_FALSE(driver.Click("Canvas/Panel/Play"));
    // ... unless its group lets raycasts through.
    coverObject.AddComponent<CanvasGroup>().blocksRaycasts = false;
    app.Step();
    EXPECT_TRUE(driver.Click("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);

    // A canvas sorted above covers every lower canvas.
    GameObject& popup = CreateCanvas("Popup", {.sortingOrder = 5});
    CreateImage(popup, "Dim", cover);
    app.Step();
    EXPECT_FALSE(driver.Click("Canvas/Panel/Play"));
    // The popup has to go before the mask checks, or it would swallow their clicks as well.
    popup.SetActive(false);
    app.Step();

    // Inside a mask, only the part within the mask's rectangle can be hit.
    Find("Canvas/Panel").AddComponent<RectMask>();
    Transform& play = Find("Canvas/Panel/Play").GetTransform();
    // The panel spans x 140 to 940 on screen, so this puts the button's centre on its right edge.
    // A click 100 to the right, at 1040, is on the button but outside the mask; 100 to the left,
    // at 840, is inside both.
    play.anchoredPosition = {400, 0};  // half of it hangs outside the 800-wide panel
    app.Step();
    const Vec2 centre = *driver.Center("Canvas/Panel/Play");
    driver.ClickAt(centre + Vec2(100, 0));
    EXPECT_EQ(clicks, 1);
    driver.ClickAt(centre - Vec2(100, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, DragGoesToTheNearestDragHandlerAndCancelsTheClick) {
    Recorder* list = ShowList();
    const Vec2 start = *driver.Center("Canvas/List/Item");
    // Four moves of 25 pixels each. The button has no drag handler, so the drag goes to the list
    // above it, and once it has begun the release no longer counts as a click.
    driver.Drag(start, start + Vec2(0, -100), 4);  // finger up the screen
    EXPECT_EQ(clicks, 0);
    const std::vector<std::string> expected = {"List:enter", "List:begin", "List:drag", "List:drag",
                                               "List:drag",  "List:drag",  "List:end"};
    EXPECT_EQ(log, expected);  // the mouse stays over the list: no exit
    // Positions are y-up screen pixels: moving up the window raises y.
    ASSERT_EQ(list->positions.size(), 6u);
    // The screen is 1920 high, so window y becomes 1920 - y. The first move of 25 pixels already
    // starts the drag, and begin reports that position rather than the place of the press.
    EXPECT_EQ(list->positions.front(), Vec2(start.x, 1920 - start.y + 25));  // at the first move
    EXPECT_EQ(list->positions.back(), Vec2(start.x, 1920 - start.y + 100));
    // A short wobble under the threshold is still a tap.
    driver.PointerDown(start);
    // Three across and four down is a distance of 5 pixels, too short to start a drag.
    driver.PointerMove(start + Vec2(3, 4));
    driver.PointerUp(start + Vec2(3, 4));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, WheelGoesToTheNearestScrollHandlerUnderThePointer) {
    Recorder* list = ShowList();
    driver.Wheel(*driver.Center("Canvas/List/Item"), -2);  // over a button inside the list
    driver.Wheel({5, 5}, 1);                               // outside it: nobody hears
    // The button does not handle scrolling, so the list hears it. There is no enter in the log
    // either: turning the wheel does not make the pointer enter what is under it.
    EXPECT_EQ(log, std::vector<std::string>{"List:scroll"});
    ASSERT_EQ(list->positions.size(), 1u);
    EXPECT_EQ(list->positions[0], Vec2(0, -2));
}

TEST_F(EventTest, TouchesEnterOnDownAndExitOnUpFromTheInnermostOut) {
    Show([&](GameObject& canvas) {
        ImageDef def;
        def.rect = RectDef::Centered({0, 0}, {600, 600});
        Image& outer = CreateImage(canvas, "Outer", def);
        outer.GetGameObject().AddComponent<Recorder>(&log);
        // The same def is reused with a smaller rectangle, and Inner is made a child of Outer, so
        // a press in the middle is inside both.
        def.rect = RectDef::Centered({0, 0}, {200, 200});
        CreateImage(outer.GetGameObject(), "Inner", def)
            .GetGameObject()
            .AddComponent<Recorder>(&log);
    });
    // A touch is over things only while it is down, so the release brings exits, unlike the mouse,
    // which goes on hovering. Enters run from the parent inwards and exits run back out.
    driver.ClickAt(*driver.Center("Canvas/Outer/Inner"), 1);
    const std::vector<std::string> expected = {"Outer:enter", "Inner:enter", "Inner:exit",
                                               "Outer:exit"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventTest, AClickThatDestroysItsButtonIsSafe) {
    Show([&](GameObject& canvas) {
        ButtonDef def;
        Button& b = CreateButton(canvas, "Close", def);
        GameObject* object = &b.GetGameObject();
        // Destroys the button in the middle of its own click. The listener added after it must
        // still run, which the count of 1 below confirms.
        b.onClick.AddListener([object] { Destroy(*object); });
        b.onClick.AddListener([this] { ++clicks; });
    });
    EXPECT_TRUE(driver.Click("Canvas/Close"));
    EXPECT_EQ(clicks, 1);
    // Destruction takes effect by the end of a step, so the object is looked up only after one.
    app.Step();
    EXPECT_EQ(app.Find("Canvas/Close"), nullptr);
    driver.ClickAt({540, 960});  // where it was
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, SliderFollowsThePointerAndTellsListeners) {
    std::vector<float> values;
    Show([&](GameObject& canvas) {
        SliderDef def;
        def.rect = RectDef::Centered({0, 0}, {1000, 80});
        def.minValue = 0;
        def.maxValue = 10;
        def.wholeNumbers = true;
        def.onValueChanged = [&](float v) { values.push_back(v); };
        CreateSlider(canvas, "Volume", def);
    });
    Slider& slider = *Find("Canvas/Volume").GetComponent<Slider>();
    // The slider runs from x 40 to 1040. At 790 the pointer is 750 of 1000 along, which is 7.5 on
    // the 0 to 10 range.
    driver.ClickAt({540 + 250, 960});  // three quarters along
    EXPECT_EQ(slider.Value(), 8);      // 7.5 rounds to a whole number
    // The drag ends at x 0, left of the slider's start at 40, so the value must stop at the
    // minimum instead of going negative.
    driver.Drag({540 + 250, 960}, {0, 960}, 5);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(values.front(), 8);
    EXPECT_EQ(values.back(), 0);
    // The fill's right anchor is the value as a fraction of the range: 0 here, and 1 for the
    // handle once the value is 10.
    EXPECT_FLOAT_EQ(Find("Canvas/Volume/Fill").GetTransform().anchorMax.x, 0);
    slider.SetValue(42);
    EXPECT_EQ(slider.Value(), 10);  // clamped
    EXPECT_FLOAT_EQ(Find("Canvas/Volume/Handle").GetTransform().anchorMin.x, 1);
    // Taken after SetValue, so a notification from that call is already included and only one from
    // the silent setter could change the count.
    const size_t heard = values.size();
    slider.SetValueWithoutNotify(3);
    EXPECT_EQ(values.size(), heard);
}

}  // namespace
}  // namespace wg::ui
