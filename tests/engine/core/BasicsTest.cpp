// Easing, springs, randomness, wall clock and resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"

using namespace wg;

TEST(Math, SmoothstepClampsAndPingPongTurnsEveryTwoUnits) {
    // The third argument is the position between the first two, clamped to 0..1. Halfway the curve
    // gives 0.25 * (3 - 1) = 0.5, hence 5 of 10. In the last case 2 clamps to 1 and yields the end
    // value 0, so the end may lie below the start.
    EXPECT_FLOAT_EQ(Smoothstep(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Smoothstep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Smoothstep(1, 0, 2), 0);
    // With length 1 the value climbs for one unit and falls back for the next. 1.5 is half a unit
    // past the turn, hence 0.5, and 3.0 is one whole period after 1.0, hence 1 again.
    EXPECT_FLOAT_EQ(PingPong(0.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(PingPong(1.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(PingPong(2.0f, 1), 0);
    EXPECT_FLOAT_EQ(PingPong(3.0f, 1), 1);
}

TEST(Math, SmoothDampApproachesWithoutOvershooting) {
    for (float smoothTime : {0.05f, 0.5f, 3.0f}) {
        float x = 0, velocity = 0, previous = 0;
        // 2000 steps of 1/60 s are about 33 s, some eleven times the longest smooth time, so even
        // the slowest run has time to settle within the tolerance below.
        for (int i = 0; i < 2000; ++i) {
            x = SmoothDamp(x, 490.68f, velocity, smoothTime, 1.0f / 60);
            ASSERT_LE(x, 490.68f);
            // Together with the upper bound this asks for a steady climb: neither an overshoot nor
            // a swing back passes.
            ASSERT_GE(x, previous);
            previous = x;
        }
        EXPECT_NEAR(x, 490.68f, 0.01f) << smoothTime;
    }
}

TEST(Random, RangesAndTheScriptedSource) {
    SeededRandom random(7);
    for (int i = 0; i < 2000; ++i) {
        // The whole-number range leaves out its upper end, while the float range below may return
        // it; the two pairs of assertions differ for that reason.
        const int n = random.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        const float f = random.Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    // With the upper end left out, nothing lies between 5 and 5; an empty range answers its lower
    // bound instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    auto scripted = std::make_shared<ScriptedRandom>();
    scripted->PushFloat(0.66f).PushInt(2);
    // SetSource hands back the source it displaces. The source is shared state, so each test that
    // installs one must put the earlier one back at its end.
    auto previous = Random::SetSource(scripted);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.66f);
    EXPECT_EQ(Random::Range(0, 10), 2);
    Random::SetSource(previous);
}

TEST(Random, APurposeStreamLeavesTheSharedSequenceAndRepeatsForTheSameSeed) {
    // The shared sequence and the "shuffle" stream's, from a source of `seed` installed afresh.
    const auto draws = [](uint64_t seed, bool useStream) {
        // A new source for each call starts the shared sequence and its streams from the
        // beginning, which makes the calls comparable.
        Random::SetSource(std::make_shared<SeededRandom>(seed));
        std::vector<int> shared, own;
        for (int i = 0; i < 20; ++i) {
            shared.push_back(Random::Range(0, 1000));
            // Drawing from the stream between two shared draws would shift the shared sequence if
            // the stream took its numbers from there.
            if (useStream) own.push_back(Random::Stream("shuffle").Range(0, 1000));
        }
        return std::pair(shared, own);
    };
    // This call serves to get hold of the source in use, for restoring at the end; draws()
    // installs its own over the null one.
    auto previous = Random::SetSource(nullptr);
    const auto [plain, unused] = draws(42, false);
    const auto [shared, own] = draws(42, true);
    EXPECT_EQ(shared, plain);
    // The stream must not simply replay the shared numbers, though both derive from seed 42.
    EXPECT_NE(own, plain);
    EXPECT_EQ(draws(42, true).second, own);
    EXPECT_NE(draws(43, true).second, own);
    Random::SetSource(previous);
}

TEST(Clock, CalendarFieldsInUtcAndALocalZone) {
    using namespace std::chrono;
    // The instant is chosen so that an offset of 3600 s crosses midnight: 23:30 in UTC becomes
    // 00:30 local, and day, month and year all roll over.
    const SystemTime instant = sys_days{2026y / December / 31} + 23h + 30min;
    auto previous = Clock::SetSource(std::make_shared<ManualClockSource>(instant, 3600));
    const DateTime utc = Clock::UtcNow();
    EXPECT_EQ(utc.ToIso8601(), "2026-12-31T23:30:00Z");
    EXPECT_EQ(utc.dayOfYear, 365);
    const DateTime local = Clock::Now();
    EXPECT_EQ(local.ToIso8601(), "2027-01-01T00:30:00+01:00");
    EXPECT_EQ(local.dayOfWeek, 5);  // a Friday
    Clock::SetSource(previous);
}

TEST(Resources, TextFromTheFirstRootThatHasIt) {
    harness::HeadlessApp app;
    const auto a = app.DataFolder() / "a", b = app.DataFolder() / "b";
    std::filesystem::create_directories(a / "Text");
    std::filesystem::create_directories(b / "Text");
    std::ofstream(a / "Text" / "words.txt") << "from a";
    std::ofstream(b / "Text" / "words.txt") << "from b";
    std::ofstream(b / "Text" / "more.txt") << "only b";
    // Order matters here: both folders hold words.txt, and the earlier root wins.
    Resources::SetRoots({a, b});
    EXPECT_EQ(Resources::LoadText("Text/words"), "from a");
    EXPECT_EQ(Resources::LoadText("Text/more"), "only b");
    EXPECT_FALSE(Resources::LoadText("Text/none"));
    // The listing merges the roots: "Text/words" appears once though both have it, and names come
    // sorted and without their extension, as LoadText takes them.
    EXPECT_EQ(Resources::ListFiles("Text", {".txt"}),
              (std::vector<std::string>{"Text/more", "Text/words"}));
    Resources::SetRoots({});
}

// An installed copy keeps its word lists compressed by gzip: they read as the plain text, and a
// damaged one says so and reads as missing.
TEST(Resources, TextCompressedByGzipReadsAsThePlainText) {
    harness::HeadlessApp app;
    harness::LogCapture log;
    const auto root = app.DataFolder() / "packed";
    std::filesystem::create_directories(root / "Text");
    std::string words;
    for (int i = 0; i < 40000; ++i)  // inflates to several chunks
        words += "word" + std::to_string(i) + "\n";
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // gzip reads the file.
    std::ofstream(root / "Text" / "long.txt") << words;
    std::ofstream(root / "Text" / "cut.txt") << words;
    const std::string dir = (root / "Text").string();
    // gzip replaces each .txt by a .txt.gz, so no plain copy is left for LoadText to find. The
    // quotes keep a folder name with spaces in one piece.
    const std::string gzip = "gzip -9 -n '" + dir + "/long.txt' '" + dir + "/cut.txt'";
    ASSERT_EQ(std::system(gzip.c_str()), 0);
    const auto cut = root / "Text" / "cut.txt.gz";
    // Half a file still begins with a valid gzip header and fails later, while junk.txt.gz below
    // fails at its first bytes.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    std::ofstream(root / "Text" / "junk.txt.gz") << "not gzip at all";
    Resources::SetRoots({root});
    EXPECT_EQ(Resources::LoadText("Text/long"), words);
    for (const char* damaged : {"Text/cut", "Text/junk"}) {
        EXPECT_FALSE(Resources::LoadText(damaged)) << damaged;
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 std::string(damaged) + ".txt.gz is damaged: it does not inflate"))
            << damaged;
    }
    Resources::SetRoots({});
}
