/*
 * Tests the command line parser by handing argument lists to ParseOptions through a small helper.
 * The cases cover the values it reads, the defaults it derives, the errors that make it return
 * nothing, and the notes it leaves about options that have no effect. No engine is started, so the
 * tests do not depend on each other's order.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

// Lets a test leave out the error text: the message is always collected, but handed on only when
// the caller passes a string.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string message;
    auto options = ParseOptions(args, message);
    if (error) *error = message;
    return options;
}

// The seed is 2^64 - 1, which does not fit a signed 64-bit integer, so a parser that went through
// one would fail here.
TEST(Options, ReadsEveryKindOfValue) {
    auto o = Parse({"--headless", "--frames", "120", "--seconds", "7.5", "--screen", "1080x2340",
                    "--scene", "showcase", "--autoplay", "3", "--mode", "Combos", "--seed",
                    "18446744073709551615", "--screenshot", "x.png"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->seconds, 7.5);
    EXPECT_EQ(o->screenWidth, 1080);
    EXPECT_EQ(o->screenHeight, 2340);
    EXPECT_EQ(o->scene, "showcase");
    EXPECT_EQ(o->autoplayRounds, 3);
    EXPECT_EQ(o->autoplayMode, "Combos");
    EXPECT_EQ(o->seed, 18446744073709551615ull);  // the whole 64-bit range, not clamped
    EXPECT_EQ(o->screenshot, "x.png");
    // No notes, because --mode comes with --autoplay and --screen comes with --headless; alone,
    // either would be noted.
    EXPECT_TRUE(o->notes.empty());
}

// --headless by itself means a step of 1/60 second. An explicit --fixed-step replaces that, and
// with --real-time or without --headless the step stays empty.
TEST(Options, HeadlessStepsAreFixedUnlessRealTime) {
    EXPECT_EQ(Parse({"--headless"})->fixedStep, 1.0 / 60);
    EXPECT_FALSE(Parse({"--headless", "--real-time"})->fixedStep);
    EXPECT_EQ(Parse({"--headless", "--fixed-step", "0.5"})->fixedStep, 0.5);
    EXPECT_FALSE(Parse({})->fixedStep);
}

// Whatever the spelling, the result is the member's name: "rapid fire" and "Rapid Fire" both
// become "RapidFire".
TEST(Options, ModeNamesInAnyCaseAndAsShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"Normal", "Normal"},        {"normal", "Normal"},        {"COMBOS", "Combos"},
        {"RapidFire", "RapidFire"},  {"Rapid Fire", "RapidFire"}, {"rapid fire", "RapidFire"},
        {"Daily Word", "DailyWord"}, {"dailyword", "DailyWord"},  {"practice", "Practice"},
    };
    for (auto [given, member] : cases) {
        auto o = Parse({"--autoplay", "1", "--mode", given});
        ASSERT_TRUE(o) << given;
        EXPECT_EQ(o->autoplayMode, member) << given;
    }
}

TEST(Options, BadInputExplainsItself) {
    struct Case {
        std::vector<std::string> args;
        // A fragment of the expected message, so the rest of the wording can change without
        // breaking the test.
        const char* mentions;
    };
    // The rows sit on different rules: "12x" has trailing text, 10 is under the lower screen limit
    // of 64, 9000 is over the upper one of 8192, and "-1" must not wrap round to the largest seed.
    // The error for "Blitz" has to list the modes as shown to the player, with the space in "Rapid
    // Fire".
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "-3"}, "bad --frames"},
        {{"--frames", "12x"}, "bad --frames"},
        {{"--seconds", "nan"}, "bad --seconds"},
        {{"--autoplay", "0"}, "1 to 1000000"},
        {{"--mode", "Blitz"}, "Rapid Fire"},
        {{"--screen", "10x10"}, "64 to 8192 pixels"},
        {{"--screen", "9000x100"}, "64 to 8192 pixels"},
        {{"--screen", "wide"}, "WIDTHxHEIGHT"},
        {{"--screen", "100x100x3"}, "WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "bad --seed"},
        {{"--ads", "Nowhere=ok"}, "bad --ads"},
        {{"--fly"}, "unknown option --fly"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(Options, OptionsWithoutEffectAreNoted) {
    // Tells whether some note contains the text. Arguments that fail to parse count as not noted.
    auto noted = [](std::vector<std::string> args, const char* what) {
        auto o = Parse(args);
        if (!o) return false;
        for (const auto& note : o->notes)
            if (note.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(noted({"--mode", "Combos"}, "--mode is ignored without --autoplay"));
    EXPECT_FALSE(noted({"--autoplay", "2", "--mode", "Combos"}, "--mode"));
    EXPECT_TRUE(noted({"--screen", "400x400"}, "--screen is ignored"));
    EXPECT_FALSE(noted({"--headless", "--screen", "400x400"}, "--screen"));
    // A value that happens to spell an option is not that option.
    EXPECT_FALSE(noted({"--scene", "--mode"}, "--mode"));
}

}  // namespace
