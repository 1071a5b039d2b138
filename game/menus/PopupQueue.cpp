#include "engine/core/Current.h"
#include "game/menus/PopupQueue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/SoundController.h"

namespace {

wg::Sequence Fade(wg::Ref<wg::ui::CanvasGroup> cg, float from, float to, float seconds) {
    return wg::ui::FadeGroup(std::move(cg), from, to, seconds, wg::TweenEnd::FrameAfterLast);
}

}  // namespace

void PopupQueue::OnStart() {
    // At start, not creation: a scene's copy of the flow is destroyed in the frame it is made,
    // before it starts, and must not take over from the surviving queue.
    wg::Current<PopupQueue>::Replace(*this);
}

void PopupQueue::OnDestroy() {
    wg::Current<PopupQueue>::Uninstall(*this);
}

wg::GameObject* PopupQueue::Front() const {
    for (const wg::Ref<wg::GameObject>& entry : entries_)
        if (entry) return entry.Get();
    return nullptr;
}

wg::Sequence PopupQueue::Open(wg::Ref<wg::ui::CanvasGroup> cg, ModalLayer::Hold& hold) {
    if (!cg) co_return;
    wg::Ref<wg::GameObject> self = &cg->GetGameObject();
    entries_.push_back(self);
    hold = HoldModal(Modal::Popup);
    cg->interactable = false;
    cg->blocksRaycasts = false;
    // Named, not written inside the co_await: g++ 12 destroys a capturing lambda written inside
    // a co_await twice when the sequence is stopped there, which releases the captured
    // reference twice.
    auto first = wg::WaitUntil([this, self] {
        // Entries whose popup went away without closing must not hold up the others.
        std::erase_if(entries_, [](const wg::Ref<wg::GameObject>& p) { return !p; });
        return !entries_.empty() && entries_.front() == self;
    });
    co_await first;
    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->PlayPopupFade(true);
    co_await Fade(cg, 0, 1, 0.18f);
    if (!cg) co_return;
    cg->interactable = true;
    cg->blocksRaycasts = true;
}

wg::Sequence PopupQueue::Close(wg::Ref<wg::ui::CanvasGroup> cg, ModalLayer::Hold& hold) {
    if (!cg) co_return;
    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->PlayPopupFade(false);
    cg->interactable = false;
    co_await Fade(cg, 1, 0, 0.11f);
    // The popup that owns the hold lives as long as its canvas group.
    if (!cg) co_return;
    wg::GameObject& popup = cg->GetGameObject();
    std::erase_if(entries_, [&](const wg::Ref<wg::GameObject>& p) { return !p || p == &popup; });
    hold.Release();
    // Hiding ends this sequence with its owner; nothing may follow it.
    popup.SetActive(false);
}
