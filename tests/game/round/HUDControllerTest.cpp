#include <algorithm>
#include <cmath>

#include "engine/core/ObjectPool.h"
#include "engine/ui/Label.h"
#include "tests/game/round/GameSceneFixture.h"

namespace {

using G = StaticData::GAMETYPE;
constexpr const char* kTime = "Canvas/HUD/TopBar/Time/Label";
constexpr const char* kScore = "Canvas/HUD/TopBar/Score/Label";

wg::Color LabelColor(wg::harness::HeadlessApp& app, const char* path) {
    return app.Find(path)->GetComponent<wg::ui::Label>()->color;
}

TEST_F(GameSceneTest, TheClockTurnsRedWithItsLoopUnderTenSeconds) {
    OpenGame();
    wg::AudioSource* loop = Hud()->timerLowAudioSrc.Get();
    ASSERT_NE(loop, nullptr);
    const wg::Color normal = LabelColor(app, kTime);
    // Starts the clock afresh, so the frames spent opening the scene do not count against the 65 s
    // stepped next.
    Score()->Initialize();
    app.StepFrames(65, 1.0);  // 10 seconds left
    EXPECT_EQ(ui.LabelText(kTime), "10");
    EXPECT_EQ(LabelColor(app, kTime), normal);
    EXPECT_FALSE(loop->IsPlaying());
    // The colour and the loop follow the exact time and not the rounded text: at 9.6 the label
    // still reads 10, yet the warning is on.
    app.Step(0.4);  // 9.6 left: still shows 10, but low
    EXPECT_EQ(ui.LabelText(kTime), "10");
    EXPECT_EQ(LabelColor(app, kTime), Hud()->timeLowColor);
    EXPECT_TRUE(loop->IsPlaying());

    StaticData::IS_PAUSED = true;  // the clock stands and the label keeps its text
    app.StepFrames(30, 0.1);
    EXPECT_EQ(ui.LabelText(kTime), "10");
    // A pause must silence the loop even though the time is still low.
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(GameSceneTest, PointsFlyToTheScoreAndRapidFireSecondsToTheClock) {
    OpenGame(G::RapidFire);
    Submit("range");
    EXPECT_EQ(Score()->GameScore(), 18);
    EXPECT_EQ(ui.LabelText(kScore), "0");  // not before the points arrive
    EXPECT_EQ(FloatingTexts(HUDController::kPointsPrefab), 1);
    app.StepFrames(30);  // 0.5 s rise
    EXPECT_EQ(FloatingTexts(HUDController::kTimePrefab), 0);
    // 50 frames are about 0.83 s, just past the 0.8 s of rise and flight.
    app.StepFrames(20);  // and 0.3 s flight: arrived
    EXPECT_EQ(ui.LabelText(kScore), "18");
    EXPECT_EQ(FloatingTexts(HUDController::kPointsPrefab), 0);
    // The seconds start only once the points have landed, so the two texts never overlap at the
    // checked moments.
    EXPECT_EQ(FloatingTexts(HUDController::kTimePrefab), 1);
    app.StepFrames(60);
    EXPECT_EQ(FloatingTexts(HUDController::kTimePrefab), 0);
    // The finished text is parked for reuse and not destroyed.
    EXPECT_EQ(wg::ObjectPool::ParkedCount(HUDController::kTimePrefab), 1u);
}

TEST_F(GameSceneTest, ARejectionFloatsItsMessageForAboutASecond) {
    OpenGame();
    ClearPlays();
    Submit("dgr");
    EXPECT_TRUE(Played("WORD FAIL"));
    ASSERT_EQ(FloatingTexts(HUDController::kFailMessagePrefab), 1);
    wg::GameObject* text = nullptr;
    for (const auto& child : app.Find("Canvas/HUD")->Children()) {
        // The active check matters, as a parked object may bear the same name.
        if (child->Name() == "FailMessagePrefab" && child->ActiveSelf()) text = child.get();
    }
    ASSERT_NE(text, nullptr);
    const wg::ui::Label* label = text->GetComponentInChildren<wg::ui::Label>();
    EXPECT_EQ(label->VisibleText(), "\"DGR\" is Invalid!");
    app.StepFrames(60);  // risen and held
    EXPECT_NEAR(label->color.a, 1, 1e-3);
    // 76 frames are about 1.27 s: one second of rise and hold, then the 0.25 s fade.
    app.StepFrames(16);  // 0.25 s into the fade: gone
    EXPECT_NEAR(label->color.a, 0, 1e-3);
    app.StepFrames(20);
    EXPECT_EQ(FloatingTexts(HUDController::kFailMessagePrefab), 0);
}

// Texts on show together never print over each other: each starts in a lane of its own above
// the ones still up. A second rejection replaces the first instead of stacking on it.
TEST_F(GameSceneTest, FloatingTextsShownTogetherStandApartAndRejectionsReplaceEachOther) {
    OpenGame(G::RapidFire);
    constexpr float kLine = 60;  // the height of a floating text's capitals
    const auto shownHeights = [&] {
        std::vector<float> ys;
        for (const auto& child : app.Find("Canvas/HUD")->Children())
            if (child->ActiveSelf() && child->Name().find("Prefab") != std::string::npos)
                ys.push_back(child->GetTransform().anchoredPosition.y);
        return ys;
    };
    Submit("dgr");
    Board()->ResetAllTiles();  // a rejected word stays in the row
    app.StepFrames(35);        // the rejection has risen and holds
    Submit("range");
    app.StepFrames(10);
    Submit("anger");
    // Until the first points take off: all three rising or held, never within a line.
    for (int frame = 0; frame < 18; ++frame) {
        app.Step();
        std::vector<float> ys = shownHeights();
        ASSERT_EQ(ys.size(), 3u);
        std::sort(ys.begin(), ys.end());
        for (std::size_t i = 1; i < ys.size(); ++i)
            EXPECT_GE(ys[i] - ys[i - 1], kLine)
                << "texts " << i - 1 << " and " << i << " overlap at frame " << frame;
    }

    Submit("dgr");
    Board()->ResetAllTiles();
    Submit("dgrn");
    app.StepFrames(2);
    EXPECT_EQ(FloatingTexts(HUDController::kFailMessagePrefab), 1);
}

TEST_F(GameSceneTest, TheComboBadgeGrowsToItsLimitAndShrinksAtOnceAfterAnAbsence) {
    OpenGame(G::Combos);
    wg::GameObject* badge = Hud()->CombosRect();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_FLOAT_EQ(badge->GetTransform().localScale.x, 0.5f);
    EXPECT_EQ(ui.LabelText("Canvas/HUD/TopBar/Combo/Label"), "x1");
    // Each combo multiplies the scale by 1.075; the 30 frames let one growth finish before the
    // next begins.
    for (int i = 0; i < 9; ++i) {
        Hud()->UpdateChallengeCombos(true);
        app.StepFrames(30);
    }
    // Nine steps give 0.5 * 1.917, about 0.959. A tenth would give 1.03, so from there the limit
    // of 1 holds.
    EXPECT_NEAR(badge->GetTransform().localScale.x, 0.5f * std::pow(1.075f, 9.0f), 1e-4);
    for (int i = 0; i < 3; ++i) {
        Hud()->UpdateChallengeCombos(true);
        app.StepFrames(30);
    }
    EXPECT_FLOAT_EQ(badge->GetTransform().localScale.x, 1);
    Hud()->ForceUpdateChallengeCombos(3);
    // Checked without a step: the forced update sets the scale directly, 1 / 1.242 or about 0.805.
    EXPECT_NEAR(badge->GetTransform().localScale.x, 1 / std::pow(1.075f, 3.0f), 1e-4);
    Hud()->ForceUpdateChallengeCombos(0);
    // Zero missed combos must leave the badge as it is.
    EXPECT_NEAR(badge->GetTransform().localScale.x, 0.805f, 1e-3);

    ClearPlays();
    Hud()->UpdateChallengeCombos(false);
    EXPECT_TRUE(Played("REMOVE COMBO"));
}

TEST_F(GameSceneTest, TheBadgeStaysHiddenOutsideCombos) {
    OpenGame(G::Normal);
    EXPECT_FALSE(app.Find("Canvas/HUD/TopBar/Combo")->ActiveSelf());
}

}  // namespace
