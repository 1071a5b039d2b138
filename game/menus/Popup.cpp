#include "game/menus/Popup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuController.h"
#include "game/presentation/SoundController.h"

void Popup::OnStart() {
    if (!cg) cg = GetGameObject().GetComponent<wg::ui::CanvasGroup>();
    FitCardToText();
    if (MenuController::Instance) {
        StartSequence(MenuController::Instance->OpenPopup(cg));
    } else if (cg) {
        // No queue to wait in: show at once rather than stay invisible.
        cg->alpha = 1;
    }
}

void Popup::OnDecision(bool affirmative) {
    if (decisionMade) return;
    if (SoundController::Instance) SoundController::Instance->PlayLargeButtonClick();
    decisionMade = true;
    decision = affirmative;
    StartClose();
}

void Popup::ClosePopup() {
    if (SoundController::Instance) SoundController::Instance->PlaySmallButtonClick();
    if (!closingPopup.Valid()) StartClose();
}

void Popup::StartClose() {
    if (MenuController::Instance) {
        StopAllSequences();  // a popup closed while still fading in stops its opening
        closingPopup = StartSequence(MenuController::Instance->ClosePopup(cg));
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
    // The message's box keeps its margins to the card; only the slack below the words goes.
    const float maxHeight = t.sizeDelta.y;
    text->ForceMeshUpdate();
    const float slack = text->GetTransform().rect.height - text->TextBounds().height;
    t.sizeDelta.y = std::clamp(maxHeight - std::max(0.0f, slack), minCardHeight, maxHeight);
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
