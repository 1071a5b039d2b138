// Sign-in with Apple through its stand-in: the remembered user's credential state, the quick
// login and the full sign-in, and callbacks that keep arriving after a scene change.
#include <gtest/gtest.h>

#include "game/signin/LoginApple.h"
#include "tests/game/signin/SignInFixture.h"

namespace {

using signin::LoginApple;
using wg::LogLevel;
using Answer = wg::services::SignInBehaviour::Answer;
using State = wg::services::SignInBehaviour::AppleCredentialState;

struct AppleCase {
    const char* name;
    bool storedUser;
    State state;
    Answer answer;
    bool token;
    const char* logLine;
};

class AppleLogin : public SignInTest, public ::testing::WithParamInterface<AppleCase> {};

TEST_P(AppleLogin, EndsWithATokenOrNothing) {
    const AppleCase& c = GetParam();
    auto behaviour = Behaviour(c.answer);
    // The behaviour is replaced as a whole, so the credential state has to be added to it before
    // it is installed.
    behaviour.appleCredentialState = c.state;
    wg::services::SignInStandIns::SetBehaviour(behaviour);
    // The remembered user is stored before the login starts, since its presence decides between
    // the credential check and the quick login.
    if (c.storedUser) Prefs::SetString(LoginApple::AppleUserIdKey, "dev.alice");
    Open("title");
    auto login = std::make_shared<LoginApple>();
    auto task = login->Login();
    // Result is read only once the task is done; the assertion ends the test if the login hangs.
    ASSERT_TRUE(app.StepUntil([&] { return task.IsDone(); }, 2));
    const std::optional<std::string> token = task.Result();
    EXPECT_EQ(token.has_value(), c.token);
    if (c.token) {
        EXPECT_EQ(*token, "jwt:alice");
        EXPECT_EQ(Prefs::GetString(LoginApple::AppleUserIdKey), "dev.alice");
    }
    // The table gives only the text, so a line logged as information or as a warning counts.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, c.logLine) ||
                app.Logs().Contains(LogLevel::Warning, c.logLine))
        << c.logLine;
}

// A cancelled quick login still ends with a token, because the full sign-in follows it, and so
// does a revoked credential. The transferred and otherCredential cases expect the same log line,
// so only the token tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Paths, AppleLogin,
    ::testing::Values(AppleCase{"quickLogin", false, State::Authorized, Answer::Accept, true,
                                "Do not have an stored Apple User Id, attempting a quick login."},
                      AppleCase{"quickLoginFails", false, State::Authorized, Answer::FailSilent,
                                true, "Quick Login Failed Canceled"},
                      AppleCase{"revoked", true, State::Revoked, Answer::Accept, true,
                                "Apple User Id available, getting the credential status for it."},
                      AppleCase{"transferred", true, State::Transferred, Answer::Accept, true,
                                "IdentityToken found for AppleId. Proceeding with authorization."},
                      AppleCase{"stateUnavailable", true, State::Authorized, Answer::Refuse, false,
                                "Error while trying to get credential state Failed"},
                      AppleCase{"otherCredential", false, State::Authorized, Answer::NoCode, false,
                                "IdentityToken found for AppleId. Proceeding with authorization."}),
    [](const auto& info) { return std::string(info.param.name); });

// The same login object is used in both scenes. If its callbacks depended on an object that died
// with the title, the second task would never finish and the wait would run out.
TEST_F(SignInTest, AppleAnswersStillArriveAfterASceneChange) {
    Open("title");
    auto login = std::make_shared<LoginApple>();
    auto first = login->Login();
    ASSERT_TRUE(app.StepUntil([&] { return first.IsDone(); }, 2));
    Open("levelselect");  // the update host went with the title
    auto second = login->Login();
    ASSERT_TRUE(app.StepUntil([&] { return second.IsDone(); }, 2));
    EXPECT_EQ(second.Result(), std::optional<std::string>("jwt:alice"));
}

TEST_F(SignInTest, ARevokedAppleCredentialIsForgotten) {
    Open("title");
    auto login = std::make_shared<LoginApple>();
    auto task = login->Login();
    ASSERT_TRUE(app.StepUntil([&] { return task.IsDone(); }, 2));
    // Checks that the login stored the user id, so its absence at the end proves that the
    // revocation removed it.
    ASSERT_TRUE(Prefs::HasKey(LoginApple::AppleUserIdKey));
    LoginApple::authManager->Revoke("by the user");
    // Frames are stepped so that the callback can be delivered before the checks.
    app.StepFrames(2);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Info, "Received revoked callback by the user"));
    EXPECT_FALSE(Prefs::HasKey(LoginApple::AppleUserIdKey));
}

}  // namespace
