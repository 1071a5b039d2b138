/*
 * Starts one endless sequence that turns the icon and pulses the text; either reference may be
 * unset, and its part is then skipped.
 */
#include "game/startup/LoadingSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"

void LoadingSpinner::OnStart() {
    StartSequence(SpinAndFadeText());
}

wg::Sequence LoadingSpinner::SpinAndFadeText() {
    for (;;) {
        if (spinRect)
            spinRect->GetTransform().localRotation +=
                kDegreesPerSecond * wg::Time::UnscaledDeltaTime();
        if (loaderTxt) {
            // At game times 0, 1, 2, 3 and 4 s the opacity is 0, 0.5, 1, 0.5 and 0.
            const float opacity = wg::PingPong(0.5f * static_cast<float>(wg::Time::GameTime()), 1);
            loaderTxt->color = loaderTxt->color.WithAlpha(opacity);
        }
        co_await wg::NextFrame();
    }
}
