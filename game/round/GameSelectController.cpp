#include "game/round/GameSelectController.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/presentation/SoundController.h"

namespace {

struct Position {
    StaticData::GAMETYPE type;
    const char* title;
    const char* description;
};

constexpr Position kPositions[] = {
    {StaticData::GAMETYPE::Normal, "Normal",
     "Face-off against the clock and find as many unique words as you can! Rare letters and "
     "long words are worth more points!"},
    {StaticData::GAMETYPE::Combos, "Combos",
     "Submitted words increase the combo counter by one. Maximize your score before the combos "
     "expire!"},
    {StaticData::GAMETYPE::RapidFire, "Rapid Fire",
     "Words not only increase your score but increase time as well. Be aware that the starting "
     "time limit is greatly shortened!"},
};

}  // namespace

void GameSelectController::OnStart() {
    type = StaticData::GAMETYPE_SELECTED;
    index = type == StaticData::GAMETYPE::RapidFire ? 2
            : type == StaticData::GAMETYPE::Combos  ? 1
                                                    : 0;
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
    if (index < 0 || index > 2) return;
    const Position& p = kPositions[index];
    type = p.type;
    if (textType) textType->SetText(p.title);
    if (textDesc) textDesc->SetText(p.description);
}

void GameSelectController::NextArrow() {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayDefaultButtonClick();
    index = index + 1 >= numOfTypes ? 0 : index + 1;
    LoadDataByIndex();
}

void GameSelectController::PrevArrow() {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayDefaultButtonClick();
    index = index <= 0 ? 2 : index - 1;
    LoadDataByIndex();
}

void GameSelectController::StartGame() {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayLargeButtonClick();
    StaticData::GAMETYPE_SELECTED = type;
    if (loadGame) {
        loadGame();
    } else {
        wg::SceneManager::Current().LoadScene("game");
    }
}
