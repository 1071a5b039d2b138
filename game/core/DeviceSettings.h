#pragma once
// The player's settings that stay with the device rather than the profile (the two volumes),
// kept in the settings store of the config folder. Earlier versions kept them in the device's
// preference store beside the profile; an entry found there is moved over on first use.
#include <string>

class DeviceSettings {
public:
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    // Writes the settings when one changed since the last save; false (with a log line) when
    // the file could not be written, and the next Save tries again.
    static bool Save();
};
