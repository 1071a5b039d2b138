/*
 * Runs one component that survives scene loads: each frame it asks Prefs for a save problem until
 * the player has been told of one, and at quit it writes the profile and the device settings.
 * InstalledKeeper holds the single instance that Install checks, and noticeShown_ ends the polling
 * after the first notice that was taken.
 */
#include "game/startup/PrefsKeeper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Ref.h"
#include "game/core/DeviceSettings.h"
#include "game/core/PlayerNotices.h"
#include "game/core/Prefs.h"

namespace {

wg::Ref<PrefsKeeper>& InstalledKeeper() {
    static wg::Ref<PrefsKeeper> keeper;
    return keeper;
}

}  // namespace

void PrefsKeeper::Install() {
    if (InstalledKeeper()) return;
    wg::GameObject& object = wg::GameObject::Create("PrefsKeeper");
    wg::MarkSurvivesSceneLoad(object);
    InstalledKeeper() = object.AddComponent<PrefsKeeper>();
}

std::string PrefsKeeper::NoticeText(const std::string& problem) {
    return "Your progress cannot be saved in " +
           wg::PlainPrefs::Default().File().parent_path().string() + ": " + problem +
           ". You can keep playing, but what you earn now will be lost when the game closes.";
}

// The notice waits for a scene with the menu manager (the loading screen has none), then
// shows once for the whole run, whatever fails afterwards.
void PrefsKeeper::OnFrame() {
    if (noticeShown_) return;
    const std::string problem = Prefs::SaveProblem();
    if (problem.empty()) return;
    // A refused notice leaves noticeShown_ false, so the next frame tries again with the problem
    // as it stands then.
    if (!Installed<PlayerNotices>::Get().Notify(kNoticeTitle, NoticeText(problem))) return;
    noticeShown_ = true;
    wg::Log::Error("Progress cannot be saved: " + problem);
}

void PrefsKeeper::OnQuit() {
    Prefs::SaveAtQuit();
    DeviceSettings::Save();
}
