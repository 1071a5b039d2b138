#pragma once
// The ribbon under the top bar naming the mode being played; it follows the selected mode, so
// a Daily Word round's banner turns to Normal when its end panel has closed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/StaticData.h"

namespace wg::ui {
class Label;
}  // namespace wg::ui

class ModeBanner : public wg::Component {
public:
    wg::Ref<wg::ui::Label> label;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    StaticData::GAMETYPE shown = StaticData::GAMETYPE::Normal;
};
