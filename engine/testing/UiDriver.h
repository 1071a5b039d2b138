#pragma once
// Drives the UI of a headless app the way a player would: taps and drags by object path or by
// window pixel (each taking real frames), reading what labels show, and drawing the screen to a
// PNG with the software renderer.
//
//   wg::harness::HeadlessApp app;
//   wg::harness::UiDriver ui(app);          // installs the UI event system
//   app.LoadScene("title");
//   ASSERT_TRUE(ui.Click("Canvas/Play"));   // false, with a log line, when it cannot be tapped
//   EXPECT_EQ(ui.LabelText("Canvas/Title"), "WORD GARDEN");
//   ui.Screenshot("title.png");
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessApp.h"

namespace wg::harness {

class UiDriver {
public:
    explicit UiDriver(HeadlessApp& app);

    // The centre of the object's rectangle in window pixels (top-left origin), or nothing when
    // there is no such object or it is not on a canvas.
    std::optional<Vec2> Center(std::string_view path) const;
    std::optional<Vec2> Center(const GameObject& object) const;

    // A tap: pointer down in one frame, up in the next. Tapping an object checks first that it
    // (or a child of it) is what the pointer would hit at its centre.
    bool Click(std::string_view path, int pointerId = 0);
    // The same for one object, where siblings share its path (pooled list lines).
    bool Click(const GameObject& object, int pointerId = 0);
    void ClickAt(Vec2 windowPixel, int pointerId = 0);
    // Down at `from`, `steps` moves to `to`, up: each event its own frame.
    void Drag(Vec2 from, Vec2 to, int steps = 10, int pointerId = 0);
    bool DragObject(std::string_view path, Vec2 by, int steps = 10, int pointerId = 0);
    // Single pointer events, each followed by one frame.
    void PointerDown(Vec2 windowPixel, int pointerId = 0);
    void PointerMove(Vec2 windowPixel, int pointerId = 0);
    void PointerUp(Vec2 windowPixel, int pointerId = 0);
    // A wheel turn of `notches` (positive: away from the user) over a point, then one frame.
    void Wheel(Vec2 windowPixel, float notches);
    // A key press, delivered with the next frame's platform keys, then that frame.
    void Key(KeyEvent key);

    // What the label on the object shows: markup applied, tags removed. Nothing when the object
    // or its label is missing.
    std::optional<std::string> LabelText(std::string_view path) const;

    // The scenes drawn off-screen at the app's screen size.
    wg::Image Render() const;
    bool Screenshot(const std::filesystem::path& file) const;

private:
    void Send(int type, Vec2 windowPixel, int pointerId);
    HeadlessApp& app_;
};

}  // namespace wg::harness
