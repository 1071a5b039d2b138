#pragma once
// The mode carousel of the scene "levelselect": a title and a description of the shown mode,
// arrows that step through Normal, Combos and Rapid Fire, and a start button. It opens on the
// mode of the last round: after a Daily Word round on Normal, as the rules turn it, and after a
// practice round (which has its own button) on the carousel mode of the round before.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Modes.h"
#include "game/core/StaticData.h"

namespace wg::ui {
class Button;
class Label;
}  // namespace wg::ui

class GameSelectController : public wg::Component {
public:
    wg::Ref<wg::ui::Button> startGameBtn;
    wg::Ref<wg::ui::Button> nextArrow;
    wg::Ref<wg::ui::Button> prevArrow;
    wg::Ref<wg::ui::Label> textType;
    wg::Ref<wg::ui::Label> textDesc;
    // Starts the scene change to "game"; the scene controller's LoadGame when set.
    std::function<void()> loadGame;

    // The carousel mode of the session's last timed round from the carousel.
    static inline StaticData::GAMETYPE LAST_CAROUSEL_MODE = StaticData::GAMETYPE::Normal;

    int32_t Index() const { return index; }
    StaticData::GAMETYPE Type() const { return type; }

    void NextArrow();
    void PrevArrow();
    void StartGame();

protected:
    void OnStart() override;

private:
    void LoadDataByIndex();

    int32_t numOfTypes = static_cast<int32_t>(CarouselModes().size());
    int32_t index = 0;
    StaticData::GAMETYPE type = StaticData::GAMETYPE::Normal;
};
