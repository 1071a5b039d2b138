#pragma once
// A waiting indicator: an icon that turns 1.25 times a second (real time) and a text whose
// opacity rises and falls over four seconds, for as long as the component is enabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg::ui {
class Label;
}

class LoadingSpinner : public wg::Component {
public:
    static constexpr float kDegreesPerSecond = -450;

    wg::Ref<wg::GameObject> spinRect;
    wg::Ref<wg::ui::Label> loaderTxt;

    wg::Sequence SpinAndFadeText();

protected:
    void OnStart() override;
};
