/*
 * Keeps two on/off choices as encrypted profile integers, where a stored value other than 1 reads
 * as off. Each setter writes the value before raising the revision, so whoever notices the new
 * count reads the new value.
 */
#include "game/core/PlayerSettings.h"

#include "engine/core/Log.h"
#include "game/core/Prefs.h"

namespace {

void Set(const char* key, bool on) {
    Prefs::SetEncryptedInt(key, on ? 1 : 0);
    Prefs::Save();
    wg::Log::Info(std::string(key) + (on ? " on" : " off"));
}

}  // namespace

bool PlayerSettings::RelaxedTiming() {
    return Prefs::GetEncryptedInt(RELAXED_TIMING_KEY) == 1;
}

void PlayerSettings::SetRelaxedTiming(bool on) {
    Set(RELAXED_TIMING_KEY, on);
    ++revision_;
}

bool PlayerSettings::SpokenMode() {
    return Prefs::GetEncryptedInt(SPOKEN_MODE_KEY) == 1;
}

void PlayerSettings::SetSpokenMode(bool on) {
    Set(SPOKEN_MODE_KEY, on);
    ++revision_;
}
