#pragma once
// The daily-reward popup: darkens the screen, shows five days with their amounts, ticks off the
// days reached with a rising run of notes, shows the total, and on close shows the coins
// arriving at the status bar. It only presents: the cloud synchronisation credited and saved
// the coins before it opened, so a kill with the popup up loses nothing. While it is open it
// holds the modal layer as a reward, which the end-of-round panel waits out.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/ModalLayer.h"

namespace wg {
class Animator;
class AudioSource;
class ParticleEmitter;
}  // namespace wg
namespace wg::ui {
class Image;
class Label;
}  // namespace wg::ui

class DailyReward : public wg::Component {
public:
    static constexpr int COIN_REWARD = 50;
    static constexpr int kDays = 5;
    // Semitone steps of the days' notes: a rising major-seventh arpeggio ending on the octave.
    static constexpr std::array<int, kDays> kNoteSteps{0, 4, 7, 11, 12};
    static constexpr float kDaySpacing = 0.8f;

    wg::Ref<wg::ParticleEmitter> emitter;
    wg::Ref<wg::Animator> animator;
    wg::Ref<wg::ui::Image> blackFade;
    std::vector<wg::Ref<wg::GameObject>> dayGOs;  // five, left to right
    wg::Ref<wg::ui::Label> totCoinsText;
    wg::Ref<wg::AudioSource> pitchedSource;

    int coinReward = 0;
    bool animationsFinished = false;

    // The pitch of day i's note.
    static float NotePitch(int day);

    void Init(int dayCount);
    void OnClose();
    void PlayLoadSounds();

    wg::Sequence WaitForAnimations(float delay);
    wg::Sequence Fade(float targetAlpha);
    wg::Sequence ExitAndDestroy();
    void ChooseReward();

protected:
    void OnStart() override;

private:
    ModalLayer::Hold rewardHold_;  // released with the popup if its scene goes first
};
