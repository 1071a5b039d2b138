#include "game/core/PlayerComfort.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace PlayerComfort {
namespace {

// What was read from the open profile, for the profile it was read from: read every frame, the
// encrypted store is asked only once per profile.
struct Read {
    std::string profile;
    int textSize = 100;
    std::optional<bool> reducedMotion;  // none: the player has not chosen
};
std::optional<Read> READ;
bool DESKTOP_REDUCED_MOTION = false;
std::uint64_t CHANGES = 0;

const Read& Current() {
    // Before the loader has opened a profile there is nothing to read: the defaults hold.
    static const Read kDefaults;
    if (!PlayerData::IS_INITIALIZED) return READ ? *READ : kDefaults;
    const std::string profile = Prefs::ID();
    if (READ && READ->profile == profile) return *READ;
    Read read{profile};
    if (Prefs::HasEncryptedKey(PlayerData::TEXT_SIZE_KEY)) {
        const int stored = Prefs::GetEncryptedInt(PlayerData::TEXT_SIZE_KEY);
        if (std::find(std::begin(kTextSizes), std::end(kTextSizes), stored) != std::end(kTextSizes))
            read.textSize = stored;
    }
    if (Prefs::HasEncryptedKey(PlayerData::REDUCED_MOTION_KEY))
        read.reducedMotion = Prefs::GetEncryptedInt(PlayerData::REDUCED_MOTION_KEY) != 0;
    READ = read;
    ++CHANGES;
    return *READ;
}

}  // namespace

int TextSizePercent() {
    return Current().textSize;
}

void SetTextSizePercent(int percent) {
    if (std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) == std::end(kTextSizes))
        percent = 100;
    if (percent == TextSizePercent()) return;
    if (!READ) READ = Read{Prefs::ID()};
    Prefs::SetEncryptedInt(PlayerData::TEXT_SIZE_KEY, percent);
    Prefs::Save();
    READ->textSize = percent;
    ++CHANGES;
}

float TextScale() {
    return TextSizePercent() / 100.0f;
}

bool ReducedMotion() {
    return Current().reducedMotion.value_or(DESKTOP_REDUCED_MOTION);
}

void SetReducedMotion(bool reduced) {
    if (Current().reducedMotion == reduced) return;
    if (!READ) READ = Read{Prefs::ID()};
    Prefs::SetEncryptedInt(PlayerData::REDUCED_MOTION_KEY, reduced ? 1 : 0);
    Prefs::Save();
    READ->reducedMotion = reduced;
    ++CHANGES;
}

void SetDesktopPrefersReducedMotion(bool reduced) {
    DESKTOP_REDUCED_MOTION = reduced;
    ++CHANGES;
}

std::uint64_t Changed() {
    Current();
    return CHANGES;
}

void Reload() {
    READ.reset();
}

}  // namespace PlayerComfort
