// The bot through the whole program in Practice: from the title it presses the level select's
// Practice button, finds some words, ends each round with its End button and plays on from the
// end panel; the rounds leave the coins, the experience, the records and the advert pacing as
// they were.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/Modes.h"
#include "game/menus/AdController.h"
#include "game/menus/MenuController.h"
#include "game/progression/Records.h"
#include "tests/e2e/RoundWorld.h"

namespace {

using G = StaticData::GAMETYPE;

class AutoplayPractice : public RoundWorld {};

TEST_F(AutoplayPractice, TheBotPlaysPracticeRoundsAndEndsEachWithEnd) {
    wg::Random::SetSource(std::make_shared<wg::SeededRandom>(11));
    const int32_t coins = PlayerData::GetCoinTotal();
    const int32_t experience = PlayerData::GetXPTotal();
    auto& bot = wg::GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
    bot.mode = G::Practice;
    bot.roundsToPlay = 2;
    int gamesSinceAd = -1;
    // At the program's own headless step: the bot's pace is set in game seconds.
    ASSERT_TRUE(app.StepUntil(
        [&] {
            if (wg::Current<AdController>::Get())
                gamesSinceAd = wg::Current<AdController>::Get()->gamesSinceAd;
            return bot.Finished();
        },
        300))
        << "in " << app.Scenes().ActiveScene().Name();

    ASSERT_EQ(bot.Rounds().size(), 2u);
    for (const AutoPlayer::Summary& round : bot.Rounds()) {
        EXPECT_EQ(round.mode, G::Practice);
        EXPECT_GT(round.score, 0) << AutoPlayer::Describe(round);
        EXPECT_EQ(round.coins, 0);
        EXPECT_EQ(round.experience, 0);
    }
    EXPECT_EQ(PlayerData::GetCoinTotal(), coins);
    EXPECT_EQ(PlayerData::GetXPTotal(), experience);
    for (const ModeInfo& mode : kModes) {
        EXPECT_EQ(Records::ForMode(mode.name).games, 0) << mode.name;
    }
    EXPECT_EQ(gamesSinceAd, 0) << "a new practice game brings no advert nearer";
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Error), 0u) << ErrorLines();
}

// A notice up over the title when the bot arrives: it closes it, as a player would, and plays on.
TEST_F(AutoplayPractice, TheBotClosesANoticeOverTheTitle) {
    wg::Random::SetSource(std::make_shared<wg::SeededRandom>(5));
    ASSERT_TRUE(app.StepUntil(
        [&] {
            return app.Scenes().ActiveScene().Name() == "title" &&
                   wg::Current<MenuController>::Get();
        },
        30));
    wg::Current<MenuController>::Get()->OnPopupDefault("Sorry!", "Progress is not being saved.");
    auto& bot = wg::GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
    bot.mode = G::Practice;
    bot.roundsToPlay = 1;
    ASSERT_TRUE(app.StepUntil([&] { return bot.Finished(); }, 300))
        << "in " << app.Scenes().ActiveScene().Name();
    EXPECT_EQ(bot.Rounds().size(), 1u);
    EXPECT_FALSE(app.Logs().Contains(wg::LogLevel::Warning, "Autoplay: nothing to press"))
        << "the title's own button was pressed, not skipped past";
}

}  // namespace
