#include "game/core/DeviceSettings.h"

#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "game/core/PlayerData.h"

namespace {

const char* const kSettingKeys[] = {PlayerData::MUSIC_VOLUME_KEY, PlayerData::SOUND_VOLUME_KEY};

// A setting changed since the file was last written.
bool UNSAVED = false;

// The settings store, with what an earlier version left in the device's store taken over: the
// old entry goes only once the settings file holds it, so a failed write loses nothing.
wg::PlainPrefs& Store() {
    wg::PlainPrefs& settings = wg::PlainPrefs::Settings();
    wg::PlainPrefs& device = wg::PlainPrefs::Default();
    bool moved = false;
    for (const char* key : kSettingKeys) {
        if (!device.HasKey(key) || settings.HasKey(key)) continue;
        settings.SetFloat(key, device.GetFloat(key));
        moved = true;
    }
    if (moved && !settings.Save()) {
        wg::Log::Warning("Cannot move the settings to " + settings.File().string() + ": " +
                         settings.SaveError());
        return settings;
    }
    for (const char* key : kSettingKeys) {
        if (device.HasKey(key) && settings.HasKey(key)) device.DeleteKey(key);
    }
    return settings;
}

}  // namespace

float DeviceSettings::GetFloat(const std::string& key, float fallback) {
    return Store().GetFloat(key, fallback);
}

void DeviceSettings::SetFloat(const std::string& key, float value) {
    wg::PlainPrefs& settings = Store();
    if (settings.HasKey(key) && settings.GetFloat(key) == value) return;
    settings.SetFloat(key, value);
    UNSAVED = true;
}

bool DeviceSettings::Save() {
    if (!UNSAVED) return true;
    wg::PlainPrefs& settings = Store();
    if (settings.Save()) {
        UNSAVED = false;
        return true;
    }
    wg::Log::Warning("Cannot save the settings to " + settings.File().string() + ": " +
                     settings.SaveError());
    return false;
}
