#pragma once
// The modal popups' queue: popups show one at a time, oldest first. Each popup runs Open on
// itself as it starts (it joins the queue, holding the modal layer as a Popup from then on,
// waits for its turn and fades in) and Close as it goes (it fades out, leaves the queue, lets
// go of its hold and hides, which destroys it). It lives beside the menu controller, which
// makes the popups; the popups reach it as wg::Current<PopupQueue>, the newest started.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/ModalLayer.h"

namespace wg::ui {
class CanvasGroup;
}

class PopupQueue : public wg::Component {
public:
    // Oldest first; the first one shows. Entries of popups destroyed unclosed read empty.
    const std::vector<wg::Ref<wg::GameObject>>& Entries() const { return entries_; }
    // The first live entry, or none.
    wg::GameObject* Front() const;

    // Run on the popup that owns `cg` and `hold`, which outlive the sequence.
    wg::Sequence Open(wg::Ref<wg::ui::CanvasGroup> cg, ModalLayer::Hold& hold);
    wg::Sequence Close(wg::Ref<wg::ui::CanvasGroup> cg, ModalLayer::Hold& hold);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<wg::Ref<wg::GameObject>> entries_;
};
