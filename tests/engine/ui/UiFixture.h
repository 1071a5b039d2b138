#pragma once
// A headless app with the UI installed and one canvas at the reference size.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/UiBuild.h"

namespace wg::ui {

class UiTest : public ::testing::Test {
protected:
    // Builds `build(canvas)` as the scene "ui" and lays it out.
    template <class Build>
    void Show(Build build, ScreenSize screen = {1080, 1920}) {
        app.Platform().SetSize(screen);
        app.Scenes().Register("ui", [build](Scene&) {
            GameObject& canvas = CreateCanvas("Canvas");
            build(canvas);
        });
        app.LoadScene("ui");
        app.Step();
    }
    GameObject& Find(std::string_view path) {
        GameObject* o = app.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    harness::HeadlessApp app;
    harness::UiDriver driver{app};
};

}  // namespace wg::ui
