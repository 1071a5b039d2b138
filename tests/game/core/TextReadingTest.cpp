/*
 * Checks the reading of plain text: splitting it into lines, trimming white space and updating
 * key-value pairs from optional values. Lines come as views into the text, so the helper copies
 * them into strings before they are compared. Splitting and trimming each run over a table of
 * cases, and a case's name becomes part of its test's name.
 */
#include "game/core/TextReading.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

std::vector<std::string> Lines(std::optional<std::string_view> text) {
    std::vector<std::string> lines;
    for (std::string_view line : TextReading::SplitToLines(text)) {
        lines.emplace_back(line);
    }
    return lines;
}

using L = std::vector<std::string>;

// GoogleTest needs each name to be unique within the table and free of spaces and punctuation.
struct SplitCase {
    const char* name;
    std::string_view text;
    L lines;
};

class SplitToLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitToLinesTest, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(Lines(GetParam().text), GetParam().lines);
}

// A carriage return followed by a line feed is one end; in the other order they are two. In the
// mixed text the pair ends a, the next line feed ends an empty line, the lone carriage return ends
// b, and c needs no end. U+0085 and the form feed stay in the line, though Trim removes both. That
// literal is split before b so that the letter is not read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitToLinesTest,
    ::testing::Values(SplitCase{"LineFeeds", "a\nb\nc", L{"a", "b", "c"}},
                      SplitCase{"CarriageReturnLineFeeds", "a\r\nb\r\nc\r\n", L{"a", "b", "c"}},
                      SplitCase{"CarriageReturns", "a\rb\r", L{"a", "b"}},
                      SplitCase{"Mixed", "a\r\n\nb\rc", L{"a", "", "b", "c"}},
                      SplitCase{"LineFeedThenCarriageReturnIsTwoEnds", "a\n\rb", L{"a", "", "b"}},
                      SplitCase{"TwoCarriageReturns", "a\r\rb", L{"a", "", "b"}},
                      SplitCase{"FinalTerminatorAddsNoLine", "a\n", L{"a"}},
                      SplitCase{"LoneTerminatorIsOneEmptyLine", "\n", L{""}},
                      SplitCase{"BlankLinesCount", "\r\n\r\n", L{"", ""}},
                      SplitCase{"Empty", "", L{}},
                      SplitCase{"NothingIsTrimmed", " a \t\n", L{" a \t"}},
                      SplitCase{"OtherBreaksAreNotLineEnds",
                                "a\xC2\x85"
                                "b\f",
                                L{"a\xC2\x85"
                                  "b\f"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(SplitToLinesTest, KeepsATemporaryTextAliveForTheLoop) {
    std::vector<std::string> lines;
    // The loop keeps the returned range alive but, before C++23, not the optional passed in, so
    // the range must own the text for the views to stay valid.
    for (std::string_view line :
         TextReading::SplitToLines(std::optional<std::string>(std::string(40, 'x') + "\nend"))) {
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines, (L{std::string(40, 'x'), "end"}));
}

TEST(SplitToLinesTest, MissingTextHasNoLines) {
    // Both forms of absence, the second converted from an optional string, must give no lines.
    EXPECT_TRUE(Lines(std::nullopt).empty());
    EXPECT_TRUE(Lines(std::optional<std::string>()).empty());
}

struct TrimCase {
    const char* name;
    std::string_view text;
    std::string_view trimmed;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesUnicodeWhiteSpaceAtBothEnds) {
    EXPECT_EQ(TextReading::Trim(GetParam().text), GetParam().trimmed);
}

// Whole UTF-8 characters are removed, not bytes: the three bytes of U+3000 go together, while a
// lone A0 stays although it is also the second byte of the no-break space.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrimTest,
    ::testing::Values(
        TrimCase{"SpacesAndTabs", " \t word \t ", "word"},
        TrimCase{"LineBreaks", "\r\nword\v\f\r", "word"},
        TrimCase{"NoBreakSpace", "\xC2\xA0word\xC2\xA0", "word"},
        TrimCase{"NextLine", "\xC2\x85word", "word"},
        TrimCase{"TypographicSpaces", "\xE2\x80\x83\xE2\x80\x8Aword\xE2\x80\xAF\xE2\x81\x9F",
                 "word"},
        TrimCase{"IdeographicSpaceAndOgham", "\xE3\x80\x80\xE1\x9A\x80word\xE3\x80\x80", "word"},
        TrimCase{"LineAndParagraphSeparators", "word\xE2\x80\xA8\xE2\x80\xA9", "word"},
        TrimCase{"InteriorSpaceStays", " two words ", "two words"},
        TrimCase{"AllWhiteSpace", " \t\xC2\xA0 ", ""}, TrimCase{"Empty", "", ""},
        // Not white space: the byte-order mark, the zero-width space, a letter with a
        // combining accent, a broken sequence, an overlong encoding of a space.
        TrimCase{"ByteOrderMarkStays", "\xEF\xBB\xBFword", "\xEF\xBB\xBFword"},
        TrimCase{"ZeroWidthSpaceStays", "word\xE2\x80\x8B", "word\xE2\x80\x8B"},
        TrimCase{"AccentedLetterStays", " caf\xC3\xA9 ", "caf\xC3\xA9"},
        TrimCase{"BrokenSequenceStays", " \xC2", "\xC2"},
        TrimCase{"LoneContinuationStays", "\xA0 ", "\xA0"},
        TrimCase{"OverlongSpaceStays", "\xC0\xA0word", "\xC0\xA0word"}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

TEST(AddOrReplaceKeyValuePairTest, AddsReplacesAndIgnoresMissingValues) {
    std::map<std::string, std::string> values{{"coins", "10"}};
    TextReading::AddOrReplaceKeyValuePair(values, "coins", std::optional<std::string>("25"));
    TextReading::AddOrReplaceKeyValuePair(values, "level", std::optional<std::string>("2"));
    // An absent value neither clears the 25 set above nor, below, adds a skin key.
    TextReading::AddOrReplaceKeyValuePair(values, "coins", std::optional<std::string>());
    TextReading::AddOrReplaceKeyValuePair(values, "skin", std::optional<std::string>());
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"coins", "25"}, {"level", "2"}}));
}

}  // namespace
