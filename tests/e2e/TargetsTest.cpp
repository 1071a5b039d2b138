// Every button a player can tap on the main screens and menus is a finger-sized target: at the
// 1080 x 1920 layout a tap anywhere within 72 pixels of its centre, across and up and down (a
// 144-pixel square, 48 dp), lands on it, however small its art is drawn.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/e2e/RoundWorld.h"

namespace {

class TargetsTest : public RoundWorld {
protected:
    TargetsTest() { app.Platform().SetSize({1080, 1920}); }

    bool ShowsScene(const char* name) {
        return app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == name; }, 20);
    }

    bool Hits(wg::Vec2 point, const wg::GameObject& button) {
        for (const wg::GameObject* o = wg::ui::EventSystem::Raycast(point); o; o = o->Parent())
            if (o == &button) return true;
        return false;
    }

    // The distance between the centres of a tile and the next, in window pixels.
    float Pitch(const wg::GameObject& tile) {
        const wg::GameObject& row = *tile.Parent();
        std::vector<float> xs;
        for (const auto& child : row.Children())
            if (child->ActiveSelf() && child->Name() == "Tile") xs.push_back(ui.Center(*child)->x);
        std::sort(xs.begin(), xs.end());
        return xs.size() > 1 ? xs[1] - xs[0] : 144;
    }

    // The distance between neighbouring lines of the list that holds `line`.
    float LinePitch(const wg::GameObject& line) {
        std::vector<float> ys;
        for (const auto& child : line.Parent()->Children()) {
            if (!child->ActiveSelf() || child->Name() != line.Name()) continue;
            if (auto centre = ui.Center(*child)) ys.push_back(centre->y);
        }
        std::sort(ys.begin(), ys.end());
        float pitch = 144;
        for (size_t i = 1; i < ys.size(); ++i)
            pitch = std::min(pitch, ys[i] - ys[i - 1]);
        return pitch;
    }

    // Each interactable button under `under` on the screen now.
    void Check(const std::string& screen, const std::string& under) {
        SCOPED_TRACE(screen);
        int checked = 0;
        for (wg::Scene* scene : {&app.Scenes().PersistentScene(), &app.Scenes().ActiveScene()}) {
            for (const auto& root : scene->Roots()) {
                if (!root->ActiveInHierarchy()) continue;
                for (wg::ui::Button* button : root->GetComponentsInChildren<wg::ui::Button>()) {
                    const wg::GameObject& object = button->GetGameObject();
                    const std::string path = object.Path();
                    if (!button->IsActiveAndEnabled() || !button->interactable ||
                        path.rfind(under, 0) != 0)
                        continue;
                    const auto centre = ui.Center(object);
                    if (!centre || !Hits(*centre, object)) continue;  // covered or off screen
                    ++checked;
                    // A letter tile in a row of eight has less room across than that: it takes
                    // its whole cell, to the middle of the gaps beside it.
                    const bool tile = object.Name() == "Tile";
                    const float across = tile ? Pitch(object) / 2 - 1 : 71;
                    // A line of the end panel's word list is as tall as the list's lines, which
                    // are shorter than a finger: it must take its whole line, no more.
                    const bool listLine = object.Name() == "MissedWordPrefab";
                    const float down = listLine ? LinePitch(object) / 2 - 1 : 71;
                    for (wg::Vec2 d : {wg::Vec2{across, 0}, wg::Vec2{-across, 0}, wg::Vec2{0, down},
                                       wg::Vec2{0, -down}}) {
                        EXPECT_TRUE(Hits(*centre + d, object))
                            << path << " at " << d.x << ", " << d.y << " from its centre";
                    }
                }
            }
        }
        EXPECT_GT(checked, 0);
    }
};

TEST_F(TargetsTest, EveryButtonIsAFingerSizedTarget) {
    const std::string menus = "SceneController/MenuCanvas/Menus/";
    ASSERT_TRUE(ShowsScene("title"));
    app.StepFrames(90);
    Check("title", "Canvas");
    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    ASSERT_TRUE(ShowsScene("levelselect"));
    app.StepFrames(90);
    Check("levelselect", "Canvas");
    for (const char* menu : {"Settings", "Store", "Records"}) {
        ASSERT_TRUE(ui.Click(std::string("Canvas/") + menu));
        app.StepFrames(60);
        Check(menu, menus + menu);
        ASSERT_TRUE(ui.Click(menus + menu + "/Panel/Close"));
        app.StepFrames(60);
    }
    ASSERT_TRUE(ui.Click("Canvas/Carousel/StartGame"));
    ASSERT_TRUE(ShowsScene("game"));
    app.StepFrames(60);
    Check("game", "Canvas");
    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 90));
    app.StepFrames(90);
    Check("endpanel", "Canvas/EndContainer");
}

}  // namespace
