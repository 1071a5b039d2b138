// The spoken mode played through the whole program with the recording voice: what a player who
// cannot see the screen hears from the settings menu, a round and a popup.
#include <algorithm>
#include <filesystem>

#include "engine/core/Current.h"
#include "engine/speech/SpeechSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/WordFinder.h"
#include "game/core/PlayerSettings.h"
#include "game/menus/MenuController.h"
#include "game/menus/Narrator.h"
#include "game/round/Submission.h"
#include "tests/e2e/RoundWorld.h"

namespace {

using G = StaticData::GAMETYPE;

class SpokenMode : public RoundWorld {
protected:
    const std::vector<std::string>& Said() {
        return wg::SpeechSystem::Of(app.GetEngine()).Recorder()->said;
    }
    bool Heard(const std::string& text) {
        const auto& said = Said();
        return std::find(said.begin(), said.end(), text) != said.end();
    }
    bool HeardStarting(const std::string& start) {
        const auto& said = Said();
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& s) { return s.rfind(start, 0) == 0; });
    }
    std::string AllSaid() {
        std::string all;
        for (const auto& s : Said())
            all += "  \"" + s + "\"\n";
        return all;
    }
    std::string FocusedName() {
        wg::Component* focused = wg::ui::EventSystem::Current()->Focus().Focused();
        return focused ? focused->GetGameObject().Name() : std::string();
    }
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 30; ++i) {
            Press(wg::Key::Tab);
            if (FocusedName() == name) return true;
        }
        return false;
    }
};

// The settings menu's rows turn the mode on by keyboard; from then on each control is named as
// the focus reaches it, with its state.
TEST_F(SpokenMode, TurnedOnFromTheSettingsMenuItNamesEachControl) {
    app.LoadScene("levelselect");
    app.StepFrames(30);
    wg::Current<MenuController>::Get()->OnMenu(MenuController::kSettingsMenu, true);
    app.StepFrames(60);
    EXPECT_TRUE(Said().empty()) << "silent while the mode is off:\n" << AllSaid();
    ASSERT_TRUE(TabTo("SpokenMode"));
    Press(wg::Key::Enter);
    app.StepFrames(2);
    EXPECT_TRUE(PlayerSettings::SpokenMode());
    EXPECT_TRUE(Heard("Spoken mode on")) << AllSaid();
    ASSERT_TRUE(TabTo("RelaxedTiming"));
    EXPECT_EQ(Said().back(), "Relaxed Timing: Off");
    Press(wg::Key::Enter);
    app.StepFrames(2);
    EXPECT_TRUE(PlayerSettings::RelaxedTiming());
    ASSERT_TRUE(TabTo("Slider"));
    EXPECT_TRUE(Said().back().rfind("Sound, ", 0) == 0 || Said().back().rfind("Music, ", 0) == 0)
        << Said().back();

    const char* root = std::getenv("WG_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(root ? root : "/tmp") / "screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(ui.Screenshot(dir / "settings-spoken.png"));
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

// A round spoken: its letters, the row as it is built, each word's points or the reason it was
// refused, the time left, and the figures at the end.
TEST_F(SpokenMode, ARoundIsPlayableByEar) {
    PlayerSettings::SetSpokenMode(true);
    OpenGame(G::Normal);
    app.StepFrames(2);
    EXPECT_TRUE(HeardStarting("New round. Letters: ")) << AllSaid();

    const std::string start = Board()->SelectedWord();
    const auto words = FindWordsIn(start, *StaticData::WORD_HASH);
    ASSERT_FALSE(words.empty());
    const std::string& word = words.front();
    Press(wg::Key::Letter, word[0]);
    app.StepFrames(2);
    EXPECT_EQ(Said().back(), Narrator::Spelled(word.substr(0, 1))) << AllSaid();
    for (std::size_t i = 1; i < word.size(); ++i)
        Press(wg::Key::Letter, word[i]);
    app.StepFrames(2);
    Press(wg::Key::Enter);
    app.StepFrames(2);
    EXPECT_TRUE(HeardStarting(word + ", ")) << AllSaid();

    Press(wg::Key::Letter, start[0]);
    Press(wg::Key::Enter);  // one letter: refused
    app.StepFrames(2);
    const std::string reason = Said().back();
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason, Narrator::Spelled(start.substr(0, 1))) << "the refusal was not said";
    Press(wg::Key::Escape);

    for (const char* warning : {"30 seconds left", "10 seconds left", "5 seconds left"}) {
        ASSERT_TRUE(app.StepUntil([&] { return Heard(warning); }, 90)) << warning << AllSaid();
    }
    ASSERT_TRUE(app.StepUntil([&] { return HeardStarting("Round over. Score "); }, 20))
        << AllSaid();
    // The list is read by Tab: the found word's line says its points.
    for (int i = 0; i < 40 && Said().back().find(ToUpperAscii(word)) == std::string::npos; ++i) {
        Press(wg::Key::Tab);
        app.StepFrames(1);
    }
    EXPECT_NE(Said().back().find(ToUpperAscii(word)), std::string::npos) << AllSaid();
    EXPECT_EQ(app.Logs().Errors(), 0u) << ErrorLines();
}

TEST_F(SpokenMode, APopupIsReadWhenItComesToTheFront) {
    PlayerSettings::SetSpokenMode(true);
    app.LoadScene("levelselect");
    app.StepFrames(30);
    wg::Current<MenuController>::Get()->OnPopupDefault("Sorry!", "Not enough coins.");
    app.StepFrames(30);
    EXPECT_TRUE(HeardStarting("Sorry!. Not enough coins.")) << AllSaid();
}

}  // namespace
