// The whole program driven by Tab, Enter and Space the way a desktop player would: buttons
// reached in reading order, nothing behind a popup reachable, and the round's letters still
// spelling while a button holds the focus.
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/WordFinder.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/progression/ItemUnlocked.h"
#include "tests/e2e/RoundWorld.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::filesystem::path ShotPath(const char* name) {
    return wg::test::OutputFolder("screens") / name;
}

class KeyboardFocusFlow : public RoundWorld {
protected:
    wg::ui::KeyboardFocus& Focus() { return wg::ui::EventSystem::Current()->Focus(); }
    wg::GameObject* Focused() {
        wg::Component* focused = Focus().Focused();
        return focused ? &focused->GetGameObject() : nullptr;
    }
    // Tabs until the object at `path` has the focus; false when a whole round of Tabs missed it.
    bool TabTo(std::string_view path) {
        wg::GameObject* target = app.Find(path);
        for (int i = 0; i < 30 && target; ++i) {
            Press(wg::Key::Tab);
            if (Focused() == target) return true;
        }
        return false;
    }
    // Every object one lap of Tabs visits.
    std::vector<wg::GameObject*> TabLap() {
        std::vector<wg::GameObject*> visited;
        for (int i = 0; i < 30; ++i) {
            Press(wg::Key::Tab);
            wg::GameObject* now = Focused();
            if (!now || (!visited.empty() && now == visited.front())) break;
            visited.push_back(now);
        }
        return visited;
    }
    static bool IsUnder(const wg::GameObject* object, const wg::GameObject& root) {
        for (; object; object = object->Parent())
            if (object == &root) return true;
        return false;
    }
};

TEST_F(KeyboardFocusFlow, TabReachesPracticeOnTheLevelSelectAndEnterStartsIt) {
    app.LoadScene("levelselect");
    app.StepFrames(30);
    ASSERT_TRUE(TabTo("Canvas/Practice"));
    ui.Screenshot(ShotPath("focus-levelselect.png"));
    Press(wg::Key::Enter);
    ASSERT_TRUE(app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "game"; }, 10));
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::Practice);
    EXPECT_EQ(Focus().Focused(), nullptr) << "the focus went with its scene";
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

TEST_F(KeyboardFocusFlow, APopupsButtonsAloneAreReachedAndClosingItDropsTheFocus) {
    app.LoadScene("levelselect");
    app.StepFrames(30);
    ASSERT_TRUE(TabTo("Canvas/Settings"));
    Popup* question = wg::Current<MenuController>::Get()->OnPopupDecision("Leave?", "Really?");
    ASSERT_NE(question, nullptr);
    app.StepFrames(2);  // queued at its start, checked at the next frame's keys
    EXPECT_EQ(Focus().Focused(), nullptr) << "a popup over the focused button takes the focus";
    app.StepFrames(30);

    const wg::GameObject& popup = question->GetGameObject();
    const std::vector<wg::GameObject*> lap = TabLap();
    std::vector<std::string> names;
    for (const wg::GameObject* o : lap) {
        EXPECT_TRUE(IsUnder(o, popup)) << o->Path() << " lies behind the popup";
        names.push_back(o->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Close", "Yes", "No"}));

    ASSERT_TRUE(TabTo(popup.Path() + "/Panel/Buttons/No"));
    ui.Screenshot(ShotPath("focus-popup.png"));
    Press(wg::Key::Enter);
    EXPECT_TRUE(question->DecisionMade());
    EXPECT_FALSE(question->Decision());
    app.StepFrames(30);
    EXPECT_EQ(Focus().Focused(), nullptr);
    EXPECT_FALSE(IsModalUp());
    // With the popup gone the screen's buttons are reachable again.
    EXPECT_TRUE(TabTo("Canvas/Store"));
}

// A reward popup stands on its own canvas over everything: its buttons alone are reachable.
TEST_F(KeyboardFocusFlow, ARewardPopupsButtonsAreReachedAndLaterClosesIt) {
    app.LoadScene("title");  // its character names the skins a mystery draw picks from
    app.StepFrames(30);
    app.LoadScene("levelselect");
    app.StepFrames(30);
    ASSERT_TRUE(wg::Current<MenuController>::Get()->OpenMysterySkin());
    wg::GameObject* prize = nullptr;
    ASSERT_TRUE(app.StepUntil([&] {
        for (const auto& root : app.Scenes().ActiveScene().Roots())
            if (root->GetComponent<ItemUnlocked>()) prize = root.get();
        return prize && !TabLap().empty();
    }));
    Focus().Drop();
    std::vector<std::string> names;
    for (const wg::GameObject* o : TabLap()) {
        EXPECT_TRUE(IsUnder(o, *prize)) << o->Path() << " lies behind the prize";
        names.push_back(o->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Use", "Close"}));
    Press(wg::Key::Tab, 0, true);  // Shift+Tab from Use wraps round to the last: Close
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->Name(), "Close");
    ui.Screenshot(ShotPath("focus-reward.png"));
    Press(wg::Key::Enter);
    EXPECT_TRUE(app.StepUntil([&] { return !IsModalUp(Modal::Reward); }, 5));
    EXPECT_EQ(Focus().Focused(), nullptr);
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

TEST_F(KeyboardFocusFlow, TheBoardSpellsWhileAButtonHasTheFocus) {
    OpenGame();
    const std::string start = Board()->SelectedWord();
    const auto words = FindWordsIn(start, *StaticData::WORD_HASH);
    ASSERT_GE(words.size(), 2u);

    ASSERT_TRUE(TabTo("Canvas/Round/Controls/Clear"));
    for (char c : words[0])
        Press(wg::Key::Letter, c);
    EXPECT_EQ(EndRow().substr(0, words[0].size()), words[0]) << "letters keep spelling";
    Press(wg::Key::Enter);  // presses Clear, the focused button, instead of submitting
    EXPECT_TRUE(Board()->SubmittedWords().empty());
    EXPECT_EQ(EndRow(), std::string(start.size(), ' '));

    // Once the pointer is used, Enter submits again.
    for (char c : words[1])
        Press(wg::Key::Letter, c);
    ui.ClickAt({5, 5});
    EXPECT_EQ(Focus().Focused(), nullptr);
    Press(wg::Key::Enter);
    EXPECT_EQ(Board()->SubmittedWords(), std::vector<std::string>{words[1]});
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

}  // namespace
