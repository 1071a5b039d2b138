/*
 * Builds the clothing pages over many frames, then handles tab changes, the shared blink and
 * unlocks. OnStart starts a sequence that loads the templates, fills each page with buttons, lets
 * the pages size themselves, and only then shows the current page and enables the tabs. Buttons
 * are also recorded by type and index in cBtnDict, through which a granted prize finds the one to
 * unlock.
 */
#include "game/characters/CustomizerController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSprites.h"
#include "game/characters/CustomizerButton.h"
#include "game/characters/EquipmentPage.h"
#include "game/characters/SkeletonTools.h"
#include "game/presentation/SoundController.h"

namespace {

std::string CheckedTemplate(const char* path) {
    if (wg::Templates::Has(path)) return path;
    wg::Log::Error(std::string("Creator: no template ") + path);
    return {};
}

}  // namespace

std::string CustomizerController::ButtonKey(Equipment type, int index) {
    return std::string(EquipmentName(type)) + std::to_string(index);
}

void CustomizerController::OnCreate() {
    wg::Current<CustomizerController>::Replace(*this);
}

void CustomizerController::OnDestroy() {
    wg::Current<CustomizerController>::Uninstall(*this);
}

void CustomizerController::LoadTemplates() {
    btnPrefab_ = CheckedTemplate(kButtonPrefab);
    buttonLook_.imagePrefab = CheckedTemplate(kImagePrefab);
    buttonLook_.newTextPrefab = CheckedTemplate(kNewTextPrefab);
    // The lock picture is the one sprite of its own atlas.
    buttonLook_.lockedSprite = wg::ui::FindSprite("LockedCustomizerButton", kLockedButtonSprite);
}

void CustomizerController::OnStart() {
    wg::Ref<CustomizerController> self = this;
    // Prizes without a clothing type are ignored here.
    prizeListener_ = PrizeGrantedListener([self](const GrantedPrize& prize) {
        if (self && prize.type) self->UnlockEquipment(static_cast<int>(*prize.type), prize.index);
    });
    StartSequence(Start());
}

wg::Sequence CustomizerController::Start() {
    LoadTemplates();
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        wg::Ref<EquipmentPage> page = equipmentPages[i];
        if (!page) continue;
        page->GetGameObject().SetName(std::string(kEquipmentNames[i]));
        co_await CreateButtons(static_cast<Equipment>(i), page);
    }
    // Pages size themselves by their children, so this waits until the buttons are in.
    for (auto& page : equipmentPages)
        if (page) page->Init();
    if (spinner) wg::Destroy(*spinner);
    // Opens the page already current; noSoundFirstRun keeps this first call silent.
    ChangeEqPage(curPage);
    for (auto& tab : pageBtnRects)
        if (tab)
            if (auto* button = tab->GetComponent<wg::ui::Button>()) button->interactable = true;
    pagesBuilt = true;
}

wg::Sequence CustomizerController::CreateButtons(Equipment eqPage, wg::Ref<EquipmentPage> parent) {
    if (btnPrefab_.empty()) co_return;
    auto items = SkeletonTools::sortedEquipment.find(eqPage);
    if (items == SkeletonTools::sortedEquipment.end()) co_return;
    // Items are numbered 0 to count - 1; a gap in the catalogue ends the page.
    for (int i = 0; items->second.count(i) > 0; ++i) {
        // The page may have been destroyed during the frame wait, so it is tested again before
        // each button.
        if (!parent) co_return;
        wg::GameObject* copy = wg::Instantiate(btnPrefab_, &parent->GetGameObject());
        auto* button = copy ? copy->GetComponent<CustomizerButton>() : nullptr;
        if (button) {
            // Init reads both the pieces and the look, so they are assigned first.
            button->cData = items->second.at(i);
            button->look = buttonLook_;
            button->Init();
            // With no pieces Init leaves type and index at their defaults, and the button would be
            // filed under the first shirt's key.
            if (!button->cData.empty()) cBtnDict[ButtonKey(button->type, button->index)] = button;
        }
        co_await wg::NextFrame();
    }
}

void CustomizerController::OnFrame() {
    // The timer starts at 0, so the first frame with a positive delta already turns flashing off;
    // after that it flips about once a second.
    timer -= wg::Time::DeltaTime();
    if (timer < 0) {
        timer = 1;
        flashing = !flashing;
    }
}

void CustomizerController::SetTab(int page, bool highlighted) {
    if (page < 0 || page >= kEquipmentTypeCount) return;
    if (pageBtnRects[page])
        pageBtnRects[page]->GetTransform().sizeDelta = {0, highlighted ? 155.0f : 125.0f};
    if (pageBtnHighlightImgs[page]) pageBtnHighlightImgs[page]->SetActive(highlighted);
    if (pageBtnImgs[page]) pageBtnImgs[page]->SetActive(!highlighted);
}

void CustomizerController::ChangeEqPage(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= kEquipmentTypeCount) return;
    if (!noSoundFirstRun && wg::Current<SoundController>::Get())
        wg::Current<SoundController>::Get()->PlayDefaultButtonClick();
    // Old page off before new page on: when both are the same page, the last call must leave it
    // shown.
    SetTab(curPage, false);
    SetTab(pageIndex, true);
    if (equipmentPages[curPage]) equipmentPages[curPage]->GetGameObject().SetActive(false);
    if (equipmentPages[pageIndex]) equipmentPages[pageIndex]->GetGameObject().SetActive(true);
    curPage = pageIndex;
    noSoundFirstRun = false;
}

// An item whose button is not built yet only logs a warning here; that button's Init asks
// PlayerData for its state when it is made.
void CustomizerController::UnlockEquipment(int typeInt, int index) {
    if (typeInt < 0 || typeInt >= kEquipmentTypeCount) return;
    auto found = cBtnDict.find(ButtonKey(static_cast<Equipment>(typeInt), index));
    if (found == cBtnDict.end() || !found->second) {
        wg::Log::Warning("Creator: no button for " +
                         ButtonKey(static_cast<Equipment>(typeInt), index));
        return;
    }
    found->second->UnlockCustomizerButton();
}
