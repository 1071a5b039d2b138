// Escape and Enter meet what stands in front, and only that, across the whole program: an
// advert over a menu over the round, a notice over the store, a question in the creator, a
// reward's Collect, and the end panel's lines.
#include <filesystem>

#include "engine/core/Current.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyLayer.h"
#include "engine/ui/Label.h"
#include "game/menus/HouseAdverts.h"
#include "game/menus/Interstitial.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/progression/LevelUp.h"
#include "game/round/Tile.h"
#include "game/round/WinWord.h"
#include "tests/e2e/RoundWorld.h"

namespace {

using G = StaticData::GAMETYPE;

class KeyboardLayers : public RoundWorld {
protected:
    wg::ui::KeyboardFocus& Focus() { return wg::ui::EventSystem::Current()->Focus(); }
    std::string FocusedName() {
        wg::Component* focused = Focus().Focused();
        return focused ? focused->GetGameObject().Name() : std::string();
    }
    MenuController& Menus() { return *wg::Current<MenuController>::Get(); }
    void OpenMenu(const char* name) {
        Menus().OnMenu(name, true);
        app.StepFrames(60);
    }
    bool MenuOpen() { return Menus().CurOpenMenu() != nullptr; }
    // Every object one lap of Tabs visits.
    std::vector<wg::GameObject*> TabLap() {
        std::vector<wg::GameObject*> visited;
        for (int i = 0; i < 60; ++i) {
            Press(wg::Key::Tab);
            wg::Component* now = Focus().Focused();
            if (!now || (!visited.empty() && &now->GetGameObject() == visited.front())) break;
            visited.push_back(&now->GetGameObject());
        }
        return visited;
    }
};

// An advert over the settings menu over a round: the keyboard stays on the advert, reaches its
// close as soon as it shows, and Escape closes the advert alone, never the menu beneath.
TEST_F(KeyboardLayers, AnAdvertHoldsTheKeyboardAndEscapeClosesItAlone) {
    OpenGame(G::Normal);
    OpenMenu(MenuController::kSettingsMenu);
    bool closed = false;
    wg::services::ads::AdPresentation presentation;
    presentation.network = "CirrusAds";
    presentation.onClosed = [&](bool) { closed = true; };
    Interstitial::Show(std::move(presentation), NextHouseAdvert());
    app.StepFrames(30);
    const float clock = Score()->GameTimeRemaining();

    for (int i = 0; i < 10; ++i) {
        Press(wg::Key::Tab);
        EXPECT_EQ(FocusedName(), "Advert");
    }
    Press(wg::Key::Escape);
    EXPECT_TRUE(Interstitial::Current) << "no close offered yet";
    EXPECT_TRUE(MenuOpen()) << "Escape reached the menu under the advert";

    ASSERT_TRUE(app.StepUntil([] { return Interstitial::Current->CloseOffered(); }, 10));
    Press(wg::Key::Tab);
    EXPECT_EQ(FocusedName(), "AdClose");
    EXPECT_FLOAT_EQ(Score()->GameTimeRemaining(), clock) << "the clock ran behind the advert";
    Press(wg::Key::Escape);
    app.StepFrames(30);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Interstitial::Current);
    EXPECT_TRUE(MenuOpen());
    Press(wg::Key::Escape);
    app.StepFrames(60);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

// Escape closes the front popup and leaves the menu under it; a second Escape closes the menu.
// Enter presses a notice's only button without a Tab first.
TEST_F(KeyboardLayers, EscapeAndEnterActOnTheFrontPopupOverTheStore) {
    app.LoadScene("levelselect");
    app.StepFrames(30);
    for (const wg::Key key : {wg::Key::Escape, wg::Key::Enter}) {
        OpenMenu(MenuController::kStoreMenu);
        Menus().OnPopupDefault("Sorry!", "You don't have enough coins to purchase this item.");
        app.StepFrames(30);
        ASSERT_NE(Menus().FrontPopup(), nullptr);
        Press(key);
        app.StepFrames(30);
        EXPECT_EQ(Menus().FrontPopup(), nullptr);
        EXPECT_TRUE(MenuOpen()) << "the store closed behind the popup";
        Press(wg::Key::Escape);
        app.StepFrames(60);
        EXPECT_FALSE(MenuOpen());
    }
}

// A question is answered "no" by Escape on every screen, the creator's "Save Changes?" too;
// Enter alone does not pick an answer for the player.
TEST_F(KeyboardLayers, EscapeAnswersAQuestionNoOnEveryScreen) {
    for (const char* scene : {"levelselect", "chibicreator", "game"}) {
        SCOPED_TRACE(scene);
        app.LoadScene(scene);
        app.StepFrames(30);
        wg::Ref<Popup> question = Menus().OnPopupDecision(
            "Save Changes?", "Would you like to save the changes made to your character?");
        app.StepFrames(30);
        ASSERT_TRUE(question);
        Press(wg::Key::Enter);
        EXPECT_FALSE(question->DecisionMade());
        Press(wg::Key::Escape);
        ASSERT_TRUE(question);
        EXPECT_TRUE(question->DecisionMade());
        EXPECT_FALSE(question->Decision());
        app.StepFrames(30);
    }
}

// Enter collects a reward without a Tab to ring its button first.
TEST_F(KeyboardLayers, EnterPressesAPopupsDefaultButton) {
    app.LoadScene("levelselect");
    app.StepFrames(30);
    Menus().ShowLevelUp(2, LevelUp::GrantPrize());
    ASSERT_TRUE(IsModalUp(Modal::Reward));
    app.StepFrames(3 * 60);  // its entrance
    ASSERT_NE(wg::ui::KeyLayer::Front(), nullptr);
    EXPECT_EQ(Focus().Focused(), nullptr);
    wg::Ref<wg::ui::KeyLayer> levelUp = wg::ui::KeyLayer::Front();
    Press(wg::Key::Enter);
    // Closed (a prize it brings may follow in a popup of its own).
    EXPECT_TRUE(app.StepUntil([&] { return wg::ui::KeyLayer::Front() != levelUp.Get(); }, 5));
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

// The end panel's lines are reached by Tab; Enter on a word opens its meaning as a tap does,
// and on the fold it shows the rarer words.
TEST_F(KeyboardLayers, TheEndPanelsLinesOpenByEnter) {
    OpenGame(G::Practice);
    Score()->EndRound();
    ASSERT_TRUE(app.StepUntil([&] { return Hud()->EndPanelOpen(); }, 10));
    app.StepFrames(120);
    std::vector<std::string> lines;
    wg::GameObject* fold = nullptr;
    wg::GameObject* word = nullptr;
    for (wg::GameObject* stop : TabLap()) {
        if (!stop->GetComponent<WinWord>()) continue;
        const std::string right = stop->GetComponent<WinWord>()->score->VisibleText();
        if (right == "show") fold = stop;
        if (!word && right.empty() && stop->GetComponent<WinWord>()->onTap) word = stop;
        lines.push_back(stop->GetComponent<WinWord>()->word->VisibleText());
    }
    ASSERT_FALSE(lines.empty()) << "no line of the list is reachable";
    ASSERT_NE(word, nullptr);
    while (&Focus().Focused()->GetGameObject() != word)
        Press(wg::Key::Tab);
    const char* root = std::getenv("WG_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(root ? root : "/tmp") / "screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(ui.Screenshot(dir / "focus-end-panel-line.png"));
    Press(wg::Key::Enter);
    app.StepFrames(30);
    ASSERT_NE(Menus().FrontPopup(), nullptr) << "Enter opened no meaning";
    Press(wg::Key::Escape);
    app.StepFrames(30);
    EXPECT_EQ(Menus().FrontPopup(), nullptr);
    EXPECT_TRUE(Hud()->EndPanelOpen());
    if (fold) {
        const std::size_t before = Hud()->MissedWordSpawns().size();
        while (&Focus().Focused()->GetGameObject() != fold)
            Press(wg::Key::Tab);
        Press(wg::Key::Enter);
        app.StepFrames(30);
        EXPECT_GT(Hud()->MissedWordSpawns().size(), before);
    }
}

}  // namespace

namespace {

// On every screen, each button a tap could press now is on Tab's lap (the board's letter tiles
// excepted: typing presses them).
TEST_F(KeyboardLayers, EveryScreensButtonsAreOnTabsLap) {
    for (const char* scene : {"title", "levelselect", "game", "chibicreator"}) {
        SCOPED_TRACE(scene);
        app.LoadScene(scene);
        app.StepFrames(90);
        Focus().Drop();
        const std::vector<wg::GameObject*> lap = TabLap();
        int tappable = 0;
        std::vector<wg::ui::Button*> buttons;
        for (const wg::Scene* shown :
             {&app.Scenes().PersistentScene(), &app.Scenes().ActiveScene()})
            for (const auto& root : shown->Roots())
                for (wg::ui::Button* button : root->GetComponentsInChildren<wg::ui::Button>())
                    buttons.push_back(button);
        for (wg::ui::Button* button : buttons) {
            wg::GameObject& object = button->GetGameObject();
            if (!button->IsInteractable() || object.GetComponent<Tile>()) continue;
            wg::ui::Canvas* canvas = wg::ui::Canvas::Of(object);
            if (!canvas) continue;
            const wg::Rect& r = object.GetTransform().rect;
            const wg::Vec2 centre =
                canvas->ElementToScreen(object).Apply({r.x + r.width / 2, r.y + r.height / 2});
            const wg::GameObject* hit = wg::ui::EventSystem::Raycast(centre);
            while (hit && !hit->GetComponent<wg::ui::Button>())
                hit = hit->Parent();
            if (hit != &object) continue;  // covered or off screen: no tap reaches it
            ++tappable;
            EXPECT_NE(std::find(lap.begin(), lap.end(), &object), lap.end())
                << object.Path() << " is tappable but Tab never reaches it";
        }
        EXPECT_GT(tappable, 0);
    }
}

}  // namespace
