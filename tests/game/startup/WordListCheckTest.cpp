// The loader's checks of the word lists, and the round that is not dealt from damaged ones.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/menus/Popup.h"
#include "game/startup/WordListCheck.h"
#include "tests/game/startup/FlowFixture.h"
#include "tests/game/startup/LoaderFixture.h"

namespace {

TEST(WordListCheck, WhatCanBeAWord) {
    // Letters outside ASCII, an apostrophe and a hyphen are allowed inside a word. The last
    // literal is broken before "ber" because "b" and "e" are hex digits and would run into the
    // escape.
    for (const char* word : {"tree", "Stone", "caf\xC3\xA9", "o'clock", "well-known",
                             "\xC3\x9C"
                             "ber"}) {
        EXPECT_TRUE(WordListCheck::IsWordLike(word)) << word;
    }
    // Refused are the empty line, digits, spaces, control characters and a euro sign, which is
    // valid UTF-8 but no letter. So are bytes that are not valid UTF-8: a sequence cut short, a
    // stray byte after good letters, an overlong form.
    for (const char* line : {"", "ab1", "a b", "\x01\x02", "\xff\xfe", "\xC3", "tr\xC3\xA9\xff",
                             "\xE2\x82\xAC"
                             "uro",
                             "\xC0\xAF"}) {
        EXPECT_FALSE(WordListCheck::IsWordLike(line)) << line;
    }
    // The limit counts bytes, not characters; this is one byte past it.
    EXPECT_FALSE(WordListCheck::IsWordLike(std::string(WordListCheck::kMaxWordBytes + 1, 'a')));
}

// The standard fixes the output of this generator for a given seed, so the damaged lists are the
// same on every run and platform.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xff);
    return bytes;
}

using WordListLoadTest = LoaderFixture;

TEST_F(WordListLoadTest, DamagedListsAreNamedAndLoadingGoesOn) {
    struct Case {
        const char* list;
        std::string content;  // nullptr-like: empty name means "leave it out"
        bool leaveOut;
        const char* damaged;
    };
    // The start words open with two good lines, so the damage must be found although part of the
    // list is fine. The lone "2" is one count for the two start words "stone" and "notes".
    const Case cases[] = {
        {"endWords", "", false, "Text/endWords (it has no words)"},
        {"endWords", RandomBytes(20000, 1), false, "Text/endWords ("},
        {"startWords", "stone\nnotes\n" + RandomBytes(4000, 2), false, "Text/startWords ("},
        {"blockedWords", RandomBytes(3000, 3), false, "Text/blockedWords ("},
        {"combinations", "2\n", false, "Text/combinations (fewer counts than start words)"},
        {"combinations", "", true, "Text/combinations (it is missing)"},
    };
    for (const Case& c : cases) {
        // Without the reset, a blocked set from the case before would be kept and the new list
        // never read.
        StaticData::ResetSession();
        WriteSmallLists();
        if (c.leaveOut) {
            // The small lists have just been written in full, so the one to leave out is taken
            // away again.
            std::filesystem::remove(resources / "Text" / (std::string(c.list) + ".txt"));
        } else {
            WriteList(c.list, c.content);
        }
        OpenLoaderRecordingProfile();
        ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 30)) << c.list;
        ASSERT_FALSE(StaticData::DAMAGED_WORD_LISTS.empty()) << c.damaged;
        // Just the start of the first entry is compared: the reason in brackets depends on the
        // random bytes, and damage to one list can bring further entries, as extra start words can
        // leave too few counts.
        EXPECT_TRUE(StaticData::DAMAGED_WORD_LISTS[0].starts_with(c.damaged))
            << StaticData::DAMAGED_WORD_LISTS[0];
    }
    // After all the damaged loads, four good lists must give no entry.
    StaticData::ResetSession();
    WriteSmallLists();
    OpenLoaderRecordingProfile();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 30));
    EXPECT_TRUE(StaticData::DAMAGED_WORD_LISTS.empty());
}

using DamagedListsFlowTest = FlowTest;

TEST_F(DamagedListsFlowTest, NoRoundIsDealtAndTheNoticeNamesTheList) {
    // Set directly, as the loader would leave it, so the refusal is tested without loading any
    // lists.
    StaticData::DAMAGED_WORD_LISTS = {"Text/endWords (it has no words)"};
    Open("levelselect");
    Wait(0.5);
    Controller().LoadGame("Normal");
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
    Popup* popup = Menus().GetGameObject().GetComponentInChildren<Popup>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, WordListCheck::kNoticeTitle);
    EXPECT_NE(popup->text->text.find("Text/endWords (it has no words)"), std::string::npos);

    // The same request now goes through, so the refusal depends on the current entries and is not
    // remembered.
    StaticData::DAMAGED_WORD_LISTS.clear();
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Close"));
    Wait(0.5);
    Controller().LoadGame("Normal");
    WaitForChange();
    EXPECT_EQ(Scene(), "game");
}

}  // namespace
