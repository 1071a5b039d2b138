#pragma once
// The title and level select against the scripted backend, with the platform sign-in
// stand-ins answering for the device account "alice", whose cloud holds a profile.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/EventSystem.h"
#include "game/menus/Popup.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/signin/CirrusAuth.h"
#include "game/signin/LoginApple.h"
#include "services/gameservices/DeviceAccount.h"
#include "services/signin/SignInStandIns.h"
#include "tests/game/signin/FakeGameServices.h"
#include "tests/game/startup/FlowFixture.h"

class SignInTest : public FlowTest {
protected:
    using Answer = wg::services::SignInBehaviour::Answer;

    SignInTest() {
        CirrusCloudSave::ResetSession();
        CirrusCloudSave::Install();
        signin::CirrusAuth::ResetSession();
        signin::LoginApple::ResetSession();
        previousClient = wg::services::GameServices::SetClient(fake);
        wg::services::DeviceAccount::SetName("alice");
        previousBehaviour = wg::services::SignInStandIns::SetBehaviour(Behaviour(Answer::Accept));
        CirrusCloudSave::currentSave.Clear();
        fake->cloud = {
            {"playerDataId", "\"ap_\""}, {"timestamp", "1000"}, {"Coins", "500"}, {"XP", "250"}};
    }
    ~SignInTest() override {
        // Every flow ends before the engine does.
        fake->ReleaseAll();
        app.StepFrames(3);
        wg::services::SignInStandIns::SetBehaviour(previousBehaviour);
        wg::services::GameServices::SetClient(previousClient);
        wg::services::DeviceAccount::SetName("");
        signin::LoginApple::ResetSession();
        signin::CirrusAuth::ResetSession();
        CirrusCloudSave::ResetSession();
        Prefs::SetCloudSave({});
    }

    static wg::services::SignInBehaviour Behaviour(Answer answer) {
        wg::services::SignInBehaviour behaviour;
        behaviour.answer = answer;
        return behaviour;
    }
    void SetAnswer(Answer answer) { wg::services::SignInStandIns::SetBehaviour(Behaviour(answer)); }
    void PressSignIn() { ASSERT_TRUE(ui.Click("Canvas/GooglePlaySignIn")); }
    bool WaitForScene(const std::string& name, double seconds = 5) {
        return app.StepUntil([&] { return Scene() == name && !Controller().IsChangingScene(); },
                             seconds);
    }
    size_t CallsOf(const std::string& operation) const {
        return static_cast<size_t>(std::count(fake->calls.begin(), fake->calls.end(), operation));
    }
    bool InputBlocked() { return !wg::ui::EventSystem::Current()->Enabled(); }
    Popup* ShownPopup() { return Menus().GetGameObject().GetComponentInChildren<Popup>(); }
    std::string PopupTitle() {
        Popup* popup = ShownPopup();
        return popup && popup->title ? popup->title->text : "";
    }

    std::shared_ptr<FakeGameServices> fake = std::make_shared<FakeGameServices>();
    std::shared_ptr<wg::services::GameServicesClient> previousClient;
    wg::services::SignInBehaviour previousBehaviour;
};
