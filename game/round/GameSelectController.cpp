/*
 * Steps a wrap-around index through the modes that CarouselModes() returns and shows the title and
 * description of the one it stands on. OnStart picks the opening index from static session state;
 * the arrows move the index and LoadDataByIndex then copies that mode into type and the labels.
 * StartGame stores type as the global selection just before the scene change, so stepping alone
 * never alters that selection.
 */
#include "game/round/GameSelectController.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/Modes.h"
#include "game/core/SceneNames.h"
#include "game/presentation/SoundController.h"

void GameSelectController::OnStart() {
    const auto modes = CarouselModes();
    const auto inCarousel = [&](StaticData::GAMETYPE mode) {
        return std::any_of(modes.begin(), modes.end(),
                           [mode](const ModeInfo& m) { return m.type == mode; });
    };
    type = StaticData::GAMETYPE_SELECTED;
    // A Daily Word round counts as Normal, as its end panel turns it.
    if (type == StaticData::GAMETYPE::DailyWord) type = StaticData::GAMETYPE::Normal;
    // A mode outside the carousel leaves LAST_CAROUSEL_MODE as it was, which is what the fallback
    // branch reads.
    if (inCarousel(type)) {
        LAST_CAROUSEL_MODE = type;
    } else if (inCarousel(LAST_CAROUSEL_MODE)) {
        type = LAST_CAROUSEL_MODE;
    }
    // Stays 0 when no entry matches; LoadDataByIndex then overwrites type with the first mode.
    index = 0;
    for (size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].type == type) index = static_cast<int32_t>(i);
    }
    LoadDataByIndex();
    wg::Ref<GameSelectController> self = this;
    if (startGameBtn)
        startGameBtn->onClick.AddListener([self] {
            if (self) self->StartGame();
        });
    if (nextArrow)
        nextArrow->onClick.AddListener([self] {
            if (self) self->NextArrow();
        });
    if (prevArrow)
        prevArrow->onClick.AddListener([self] {
            if (self) self->PrevArrow();
        });
}

void GameSelectController::LoadDataByIndex() {
    if (index < 0 || index >= numOfTypes) return;
    const ModeInfo& mode = CarouselModes()[static_cast<size_t>(index)];
    type = mode.type;
    if (textType) textType->SetText(mode.title);
    if (textDesc) textDesc->SetText(mode.description);
}

void GameSelectController::NextArrow() {
    if (SoundController* s = wg::Current<SoundController>::Get()) s->PlayDefaultButtonClick();
    // With three modes, index 2 steps to 0 here, and PrevArrow takes 0 back to 2.
    index = index + 1 >= numOfTypes ? 0 : index + 1;
    LoadDataByIndex();
}

void GameSelectController::PrevArrow() {
    if (SoundController* s = wg::Current<SoundController>::Get()) s->PlayDefaultButtonClick();
    index = index <= 0 ? numOfTypes - 1 : index - 1;
    LoadDataByIndex();
}

void GameSelectController::StartGame() {
    if (SoundController* s = wg::Current<SoundController>::Get()) s->PlayLargeButtonClick();
    // Must come before either branch: the HUD reads GAMETYPE_SELECTED when the game scene starts.
    StaticData::GAMETYPE_SELECTED = type;
    if (loadGame) {
        loadGame();
    } else {
        wg::SceneManager::Current().LoadScene(kGameScene);
    }
}
