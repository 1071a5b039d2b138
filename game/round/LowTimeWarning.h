#pragma once
// The countdown's last seconds told by more than its colour: the time's pill turns a deep
// warning red, its clock gives way to a warning sign, and the pill beats once a second as the
// seconds run out (unless the player asked for reduced motion). On the time's pill.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class LowTimeWarning : public wg::Component {
public:
    wg::Ref<wg::ui::Image> pill;
    wg::Ref<wg::ui::Image> icon;
    wg::Sprite warningIcon;

    // Called every frame of a running clock with the seconds left.
    void Show(bool low, float remaining);
    bool Showing() const { return showing_; }

protected:
    void OnStart() override;

private:
    bool showing_ = false;
    wg::Color pillColor_;
    wg::Sprite clockIcon_;
};
