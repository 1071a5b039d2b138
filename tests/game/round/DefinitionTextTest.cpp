/*
 * Checks the text built for a definition popup from a word, its senses and a flag that picks the
 * message when there are no senses.
 */
#include "game/round/DefinitionText.h"

#include <gtest/gtest.h>

namespace {

TEST(DefinitionTextTest, SaysPlainlyWhenNothingIsKnown) {
    EXPECT_EQ(DefinitionText::Body("zzz", {}, true), DefinitionText::kNoDefinition);
    EXPECT_EQ(DefinitionText::Body("zzz", {}, false), DefinitionText::kUnavailable);
}

TEST(DefinitionTextTest, ListsSensesWithTheirPartOfSpeechAndBaseForm) {
    // The first sense has three glosses but only two are expected. Its base form "cat" is named
    // because it differs from "cats".
    const std::vector<WordSense> senses = {
        {"noun", "cat", {"feline mammal", "a spiteful woman", "a third gloss"}},
        {"verb", "cat", {"beat with a whip"}},
    };
    const std::string body = DefinitionText::Body("cats", senses, true);
    EXPECT_EQ(body,
              "<color=#8a5cd0>noun</color> (<uppercase>cat</uppercase>): feline mammal; a spiteful "
              "woman\n<color=#8a5cd0>verb</color> (<uppercase>cat</uppercase>): beat with a whip");
    // The word's own senses name no base form.
    EXPECT_EQ(DefinitionText::Body("cat", {senses[1]}, true),
              "<color=#8a5cd0>verb</color>: beat with a whip");
}

TEST(DefinitionTextTest, KeepsToTheFirstFewSenses) {
    // Of nine equal senses four remain: three line breaks separate four lines.
    const std::vector<WordSense> senses(9, WordSense{"noun", "set", {"a group"}});
    const std::string body = DefinitionText::Body("set", senses, true);
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 3);
}

}  // namespace
