#pragma once
// Keeps the profile safe for the whole run: saves it at the quit moment, however the run
// ends, and tells the player once, on screen, when progress cannot be saved and why (an
// unwritable data folder, another copy of the game holding the profile). Play goes on.
#include <string>

#include "engine/core/Component.h"

class PrefsKeeper : public wg::Component {
public:
    static constexpr const char* kNoticeTitle = "Progress Not Saved";

    // Creates the keeper on an object that survives scene loads, once per engine.
    static void Install();

    // The notice's text for a problem that Prefs reported.
    static std::string NoticeText(const std::string& problem);

protected:
    void OnFrame() override;
    void OnQuit() override;

private:
    bool noticeShown_ = false;
};
