// The stand-ins' setting: every word it knows, and clear refusals of what it does not.
#include <gtest/gtest.h>

#include "services/signin/SignInStandIns.h"

namespace {

using wg::services::SignInBehaviour;
using wg::services::SignInStandIns;

TEST(SignInSetting, ReadsEachWord) {
    std::string error;
    // Settings are separated by commas: a bare word picks the answer, and key=value pairs set the
    // rest.
    auto behaviour = SignInStandIns::Parse("fail-silent,slow=1.5,apple-state=transferred", error);
    ASSERT_TRUE(behaviour) << error;
    EXPECT_EQ(behaviour->answer, SignInBehaviour::Answer::FailSilent);
    EXPECT_FLOAT_EQ(behaviour->delaySeconds, 1.5f);
    EXPECT_EQ(behaviour->appleCredentialState, SignInBehaviour::AppleCredentialState::Transferred);
    // Writing std::pair out once fixes the element type, so the later entries can be plain braces.
    for (auto [text, answer] : {std::pair{"refuse", SignInBehaviour::Answer::Refuse},
                                {"no-code", SignInBehaviour::Answer::NoCode},
                                {"accept", SignInBehaviour::Answer::Accept},
                                {"", SignInBehaviour::Answer::Accept}}) {
        auto parsed = SignInStandIns::Parse(text, error);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->answer, answer) << text;
    }
}

TEST(SignInSetting, RefusesWhatItDoesNotKnow) {
    // Covers an unknown word, missing, negative and non-numeric delays, an account without a name
    // and an unknown state. In the last entry a valid word comes first, and the bad delay still
    // refuses the whole setting.
    for (const char* text : {"maybe", "slow=", "slow=-1", "slow=soon",
                             "account=", "apple-state=lost", "refuse,slow=99999"}) {
        // Declared inside the loop so that text left by an earlier refusal cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(SignInStandIns::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
