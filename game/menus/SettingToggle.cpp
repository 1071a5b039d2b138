/*
 * Each redraw records the settings revision it belongs to, and a frame that finds another revision
 * redraws, so polling costs one comparison otherwise.
 */
#include "game/menus/SettingToggle.h"

#include "engine/ui/Label.h"
#include "game/core/PlayerSettings.h"

void SettingToggle::Flip() {
    if (read && write) write(!read());
    Show();
}

void SettingToggle::OnStart() {
    Show();
}

void SettingToggle::OnFrame() {
    if (shownRevision_ != PlayerSettings::Revision()) Show();
}

void SettingToggle::Show() {
    shownRevision_ = PlayerSettings::Revision();
    if (label && read) label->SetText(title + (read() ? ": On" : ": Off"));
}
