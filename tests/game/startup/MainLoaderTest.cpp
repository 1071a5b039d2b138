/*
 * Runs the real loader on word lists written into a private folder and checks what reaches
 * StaticData, the log, the loading bar and the recorded profile calls. Apart from the parser test,
 * a test writes its lists, opens the loader scene and steps frames, either one by one or until the
 * title opens. The loader starts in the frame after the scene is loaded, which leaves room to put
 * the recording profile in place first. The batch and estimate tests count frames exactly, so they
 * hold only for batches of 337 lines.
 */
#include "game/startup/MainLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/startup/LoaderFixture.h"

namespace {

using wg::LogLevel;
using Words = std::vector<std::string>;

// Gives w0, w1, w2 and so on, each ended by a line feed. The words are distinct, so the size of a
// word set filled from them equals the number of lines read so far.
std::string NumberedWords(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += 'w';
        text += std::to_string(i);
        text += '\n';
    }
    return text;
}

class MainLoaderTest : public LoaderFixture {};

TEST_F(MainLoaderTest, LoadsTheFourListsAndOpensTitle) {
    WriteSmallLists();
    OpenLoaderRecordingProfile();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));

    // The two sets compare without regard to order, but start words and counts must keep their
    // file order: the count at an index belongs to the start word at the same index, here 2 to
    // "stone" and 3 to "notes".
    EXPECT_EQ(*StaticData::WORD_HASH, (WordSet{"tree", "stone", "tone", "note"}));
    EXPECT_EQ(StaticData::BLOCKED_WORDS(), (WordSet{"rude"}));
    EXPECT_EQ(StaticData::START_WORDS(), (Words{"stone", "notes"}));
    EXPECT_EQ(StaticData::START_WORDS_COMBOS(), (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(StaticData::IS_HASH_SETUP);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "All Data Established! Total Time: "));
    EXPECT_EQ(app.Logs().Errors(), 0u);
    EXPECT_NE(app.Find("TitleMarker"), nullptr);
}

TEST_F(MainLoaderTest, CarriageReturnsByteOrderMarkAndWhiteSpaceDoNotChangeTheWords) {
    // The byte-order mark, the spaces and the tab around the first "tree" go, as does the no-break
    // space after "stone". A lone carriage return ends the second "tree", which the set absorbs,
    // and the last word needs no line end.
    WriteList("endWords",
              "\xEF\xBB\xBF  tree\t\r\nstone\xC2\xA0\r\n\r\nStone\r\ntree\rcaf\xC3\xA9");
    WriteList("blockedWords", "\xEF\xBB\xBF rude \r\n");
    WriteList("startWords", " stone\r\n\r\nstone\r\n");
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // after it: joined to the "2", its last byte would become one oversized escape.
    WriteList("combinations",
              "\xEF\xBB\xBF"
              "2\r\n+3\r\n -4 \r\n");
    OpenLoaderRecordingProfile();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));

    // A blank line is the empty word; capitals are kept, so "Stone" is a word of its own.
    EXPECT_EQ(*StaticData::WORD_HASH, (WordSet{"tree", "stone", "", "Stone", "caf\xC3\xA9"}));
    EXPECT_EQ(StaticData::BLOCKED_WORDS(), (WordSet{"rude"}));
    // Duplicates and blank lines of the start words are entries too.
    EXPECT_EQ(StaticData::START_WORDS(), (Words{"stone", "", "stone"}));
    EXPECT_EQ(StaticData::START_WORDS_COMBOS(), (std::vector<int32_t>{2, 3, -4}));
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

TEST_F(MainLoaderTest, UnparsableCountIsLoggedAndSkipped) {
    WriteList("endWords", "stone\n");
    WriteList("blockedWords", "");
    WriteList("startWords", "stone\ntones\nnotes\nonset\n");
    WriteList("combinations", "1\n\n2\nthree\n2147483648\n4\n");
    OpenLoaderRecordingProfile();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));

    // Each later count moves up one place against its start word.
    EXPECT_EQ(StaticData::START_WORDS_COMBOS(), (std::vector<int32_t>{1, 2, 4}));
    // The blank line, "three" and 2147483648, one past the largest 32-bit value, fail. That leaves
    // 1, 2 and 4 for four start words, so the length check reports a mismatch as well.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error, "FAILED TO PARSE STRING TO INT!"), 3u);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Text/combinations has 3 counts for the 4"));
}

TEST_F(MainLoaderTest, CountsAreSignedDecimal32BitIntegers) {
    EXPECT_EQ(MainLoader::ParseCount("0"), 0);
    EXPECT_EQ(MainLoader::ParseCount("-17"), -17);
    EXPECT_EQ(MainLoader::ParseCount("+17"), 17);
    EXPECT_EQ(MainLoader::ParseCount("2147483647"), 2147483647);
    EXPECT_EQ(MainLoader::ParseCount("-2147483648"), INT32_MIN);
    // A bad count gives no value at all instead of a partial one: "12a" is not 12, and a number
    // one past either end of the range neither wraps nor clamps. The last entry is a full-width
    // digit one, which does not count as a digit.
    for (const char* bad : {"", "+", "-", "+-1", "--1", "1.0", "1e3", "0x10", "12a", "2147483648",
                            "-2147483649", "1 2", "\xEF\xBC\x91"}) {
        EXPECT_EQ(MainLoader::ParseCount(bad), std::nullopt) << bad;
    }
}

TEST_F(MainLoaderTest, MissingListsAreLoggedAndLoadingGoesOn) {
    WriteList("endWords", "stone\ntone\n");
    OpenLoaderRecordingProfile();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));

    EXPECT_EQ(*StaticData::WORD_HASH, (WordSet{"stone", "tone"}));
    EXPECT_TRUE(StaticData::START_WORDS().empty());
    // A missing blocked list must still leave the set marked as established, and the empty start
    // words are reported a second time below, by the check on how many are usable.
    EXPECT_TRUE(StaticData::BLOCKED_WORDS_ESTABLISHED());
    for (const char* missing : {"Text/blockedWords", "Text/startWords", "Text/combinations"}) {
        EXPECT_TRUE(
            app.Logs().Contains(LogLevel::Error, std::string("Missing word list ") + missing))
            << missing;
    }
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Error, "Text/startWords has 0 words that are not blocked"));
}

TEST_F(MainLoaderTest, BlockedWordsAreReadOncePerProcess) {
    // Must come after the fixture's constructor, which resets the session, and before the loader
    // starts. The "rude" of the small lists may then neither replace nor join the set made here.
    StaticData::CreateBlockedWordsDict({"earlier"});
    WriteSmallLists();
    OpenLoaderRecordingProfile();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));
    EXPECT_EQ(StaticData::BLOCKED_WORDS(), (WordSet{"earlier"}));
}

// 337 lines a frame, the count shared by the readers: the start words' first batch is short by
// the lines the dictionary left over.
TEST_F(MainLoaderTest, BatchesOf337LinesShareOneCounterAcrossReaders) {
    WriteList("endWords", NumberedWords(700));
    // An empty list adds no lines to the shared counter, so the places the dictionary leaves in
    // its last batch all go to the start words.
    WriteList("blockedWords", "");
    WriteList("startWords", NumberedWords(400));
    WriteList("combinations", "");
    OpenLoaderRecordingProfile();

    app.Step();  // the loader starts and reads its first batch
    EXPECT_EQ(StaticData::WORD_HASH->size(), 337u);
    app.Step();
    EXPECT_EQ(StaticData::WORD_HASH->size(), 674u);
    app.Step();
    // The last 26 dictionary lines, then 311 start words fill the batch.
    EXPECT_EQ(StaticData::WORD_HASH->size(), 700u);
    EXPECT_EQ(StaticData::START_WORDS().size(), 311u);
    // The remaining 400 - 311 = 89 start words fit into the fourth frame.
    app.Step();
    EXPECT_EQ(StaticData::START_WORDS().size(), 400u);
}

TEST_F(MainLoaderTest, EstimateIsTakenOnceAtTheFirstBatchEndPast5000Words) {
    WriteList("endWords", NumberedWords(10000));
    WriteList("blockedWords", "");
    WriteList("startWords", "");
    WriteList("combinations", "");
    OpenLoaderRecordingProfile();

    app.Step();
    // Taken after the first step because the loader starts within that frame, so both clocks begin
    // at the same game time.
    const double start = wg::Time::GameTime();
    // After 14 batches 4718 words are in, still too few; the 15th brings 5055, the first batch end
    // past 5000. No estimate may show before that.
    for (int batch = 1; batch < 15; ++batch) {
        ASSERT_EQ(StaticData::WORD_HASH->size(), 337u * batch);
        EXPECT_FALSE(Bar().SlowFillTime()) << "batch " << batch;
        app.Step();
    }
    ASSERT_EQ(StaticData::WORD_HASH->size(), 5055u);
    ASSERT_TRUE(Bar().SlowFillTime());
    const float elapsed = static_cast<float>(wg::Time::GameTime() - start);
    const float estimate = *Bar().SlowFillTime();
    // Fourteen frames of a sixtieth are about 0.233 s; divided by 5055 / 56026, about 0.0902, and
    // times 0.75 that gives an estimate of about 1.94 s.
    EXPECT_NEAR(estimate, elapsed / (5055.0f / 56026.0f) * 0.75f, 1e-4f);

    // Ten more batches would change both the elapsed time and the word count, so an exactly equal
    // value shows that it was not worked out again.
    app.StepFrames(10);
    EXPECT_EQ(*Bar().SlowFillTime(), estimate) << "the estimate is sent once";
}

TEST_F(MainLoaderTest, NoEstimateFor5000WordsOrFewerButTheBarStillFinishes) {
    WriteList("endWords", NumberedWords(5000));
    WriteList("blockedWords", "");
    WriteList("startWords", "");
    WriteList("combinations", "");
    OpenLoaderRecordingProfile();
    // Waits for the word set and not for the title, so that the loader scene, where Bar() looks,
    // is still open for the next check.
    ASSERT_TRUE(app.StepUntil([&] { return StaticData::IS_HASH_SETUP; }, 5));
    EXPECT_FALSE(Bar().SlowFillTime());
    EXPECT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 2));
}

TEST_F(MainLoaderTest, ProfileStageRunsInOrderWithFrameBreaks) {
    WriteSmallLists();
    OpenLoaderRecordingProfile(false);
    const int64_t start = wg::Time::FrameCount() + 1;  // the frame in which the loader starts
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));

    // The small lists fit one batch, so the profile stage begins in the loader's first frame.
    auto at = [&](int64_t frame, const std::string& call) {
        return std::to_string(start + frame) + ": " + call;
    };
    // The first three calls share the loader's first frame, and a frame break precedes both
    // "setup" and the atlas. The recorded atlas waits three frames, from 2 to 5, and "skins"
    // follows in the frame it ends, which shows that the loader waits for the atlas to finish.
    EXPECT_EQ(profileCalls,
              (Words{at(0, "prepare Rm2Tq8LpVw4NzHc7 Gt5JhY3uPa9KeX2d"), at(0, "types"),
                     at(0, "store Rm2Tq8LpVw4NzHc7 Gt5JhY3uPa9KeX2d"), at(1, "setup"),
                     at(2, "atlas begins"), at(5, "atlas ends"), at(5, "skins")}));
}

TEST_F(MainLoaderTest, InitializedProfileIsLeftAloneAndLoadingStillSettles) {
    WriteSmallLists();
    OpenLoaderRecordingProfile();
    // This one step reads all four small lists, so the time measured from here is the settle
    // alone: nine frames of a sixtieth. The tolerance is far below one frame, so a single extra
    // frame would fail the test.
    app.Step();
    const double start = wg::Time::GameTime();
    ASSERT_TRUE(app.StepUntil([&] { return StaticData::IS_HASH_SETUP; }, 5));
    EXPECT_TRUE(profileCalls.empty());
    // The 0.15 s settle still runs before the loader finishes.
    EXPECT_NEAR(wg::Time::GameTime() - start, 0.15, 1e-4);
}

}  // namespace
