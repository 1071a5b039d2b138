/*
 * Writes the version into the label once at start; an object without a label gets a logged warning
 * instead.
 */
#include "game/presentation/AppVersion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"

#ifndef WG_APP_VERSION
// Fallback for builds that define no version of their own.
#define WG_APP_VERSION "0.0.0"
#endif

std::string AppVersion::VersionString() {
    return WG_APP_VERSION;
}

void AppVersion::OnStart() {
    auto* label = GetGameObject().GetComponent<wg::ui::Label>();
    if (!label) {
        wg::Log::Warning("AppVersion has no label: " + GetGameObject().Path());
        return;
    }
    label->SetText("App Version: " + VersionString());
}
