// Scenes by name and index, background loads, the active-scene-changed notification.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"

using namespace wg;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"loader", "title", "levelselect"}) {
            // Registration order gives the build index: loader is 0, title 1 and levelselect 2.
            // Each builder makes one object named "In-" plus the scene name, so finding that
            // object shows whose content is present.
            app.Scenes().Register(
                name, [name](Scene&) { GameObject::Create(std::string("In-") + name); });
        }
        app.Scenes().SubscribeActiveSceneChanged([this](const Scene& from, const Scene& to) {
            changes.push_back(from.Name() + ">" + to.Name());
        });
    }
    harness::HeadlessApp app;
    std::vector<std::string> changes;
};

TEST_F(SceneManagerTest, LoadsByNameAndIndexAtTheEndOfTheFrame) {
    app.Scenes().LoadScene("title");
    // LoadScene only queues the change, so the unnamed starting scene is still active until the
    // step ends the frame. That is also why the first recorded change is ">title".
    EXPECT_EQ(app.Scenes().ActiveScene().Name(), "");
    app.Step();
    EXPECT_EQ(app.Scenes().ActiveScene().Name(), "title");
    EXPECT_EQ(app.Scenes().ActiveScene().BuildIndex(), 1);
    // Title has index 1, so this asks for index 2, levelselect.
    app.Scenes().LoadScene(app.Scenes().ActiveScene().BuildIndex() + 1);
    app.Step();
    EXPECT_NE(app.Find("In-levelselect"), nullptr);
    EXPECT_EQ(app.Find("In-title"), nullptr);
    EXPECT_EQ(changes, (std::vector<std::string>{">title", "title>levelselect"}));
}

TEST_F(SceneManagerTest, UnknownScenesAreReportedAndIgnored) {
    app.Scenes().LoadScene("nowhere");
    // Valid indices are 0 to 2, so this request fails like the unknown name before it, and each
    // logs one error.
    app.Scenes().LoadScene(7);
    app.Step();
    EXPECT_EQ(app.Logs().Errors(), 2u);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(app.Scenes().IndexOf("levelselect"), 2);
    EXPECT_EQ(app.Scenes().NameAt(0), "loader");
    EXPECT_EQ(app.Scenes().NameAt(3), "");
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivation) {
    app.LoadScene("loader");
    auto load = app.Scenes().LoadSceneAsync("title");
    // Must be cleared before the first step, or the load could activate title while the frames
    // run. While it is false, progress is held at 0.9 and isDone stays false.
    load->allowSceneActivation = false;
    app.StepFrames(10);
    EXPECT_EQ(app.Scenes().ActiveScene().Name(), "loader");
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    load->allowSceneActivation = true;
    app.Step();
    EXPECT_EQ(app.Scenes().ActiveScene().Name(), "title");
    EXPECT_TRUE(load->isDone);
}
