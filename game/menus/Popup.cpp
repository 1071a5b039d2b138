#include "game/menus/Popup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/menus/PopupQueue.h"
#include "game/presentation/SoundController.h"

void Popup::OnStart() {
    if (!cg) cg = GetGameObject().GetComponent<wg::ui::CanvasGroup>();
    FitCardToText();
    if (PopupQueue* queue = wg::Current<PopupQueue>::Get()) {
        StartSequence(queue->Open(cg, modalHold));
    } else if (cg) {
        // No queue to wait in: show at once rather than stay invisible.
        cg->alpha = 1;
    }
}

void Popup::OnDecision(bool affirmative) {
    if (decisionMade) return;
    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->PlayLargeButtonClick();
    decisionMade = true;
    decision = affirmative;
    StartClose();
}

void Popup::ClosePopup() {
    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->PlaySmallButtonClick();
    if (!closingPopup.Valid()) StartClose();
}

void Popup::StartClose() {
    if (PopupQueue* queue = wg::Current<PopupQueue>::Get()) {
        StopAllSequences();  // a popup closed while still fading in stops its opening
        closingPopup = StartSequence(queue->Close(cg, modalHold));
    } else {
        GetGameObject().SetActive(false);
    }
}

void Popup::SetActiveButtons(bool show) {
    if (btnContainer) btnContainer->SetActive(show);
    if (btnOk) btnOk->SetActive(!show);
}

void Popup::FitCardToText() {
    if (!card || !text || minCardHeight <= 0) return;
    wg::Transform& t = card->GetTransform();
    // Laid out here against the card as built: the canvas lays the popup out only as it draws.
    const wg::Vec2 built = t.sizeDelta;
    wg::ui::LayoutRect(text->GetTransform(), {-built.x / 2, -built.y / 2, built.x, built.y});
    const float box = text->GetTransform().rect.height;
    // The message at its full size, wrapped to its box; the card takes its height plus the
    // margins around the box, between the two limits (past the upper one the words shrink).
    const wg::TextOverflow overflow = text->overflow;
    text->overflow = wg::TextOverflow::Overflow;
    text->ForceMeshUpdate();
    const float words = text->TextBounds().height;
    text->overflow = overflow;
    constexpr float kBreathingRoom = 40;
    t.sizeDelta.y =
        std::clamp(built.y - box + words + kBreathingRoom, minCardHeight, maxCardHeight);
}

wg::Sequence Popup::TimedClose(float timer) {
    // Runs on the menu controller; the popup may be gone by the time it fires.
    wg::Ref<Popup> self = this;
    co_await wg::WaitSeconds(timer);
    if (self) self->ClosePopup();
}

void Popup::OnDisable() {
    wg::Destroy(GetGameObject());
}

void Popup::OnQuit() {
    wg::Destroy(GetGameObject());
}
