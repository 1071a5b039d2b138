#pragma once
// The daily-reward popup: darkens the screen, shows five days with their amounts, ticks off the
// days reached with a rising run of notes, shows the total, and on close shows the coins
// arriving at the status bar. It only presents: the cloud synchronisation credited and saved
// the coins before it opened, so a kill with the popup up loses nothing. While it is open it
// holds the modal layer as a reward, which the end-of-round panel waits out.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/progression/RewardPopup.h"

namespace wg::ui {
class Label;
}

class DailyReward : public RewardPopup {
public:
    static constexpr int COIN_REWARD = 50;
    static constexpr int kDays = 5;
    // Semitone steps of the days' notes: a rising major-seventh arpeggio ending on the octave.
    static constexpr std::array<int, kDays> kNoteSteps{0, 4, 7, 11, 12};
    static constexpr float kDaySpacing = 0.8f;

    std::vector<wg::Ref<wg::GameObject>> dayGOs;  // five, left to right
    wg::Ref<wg::ui::Label> totCoinsText;

    int coinReward = 0;
    bool animationsFinished = false;

    // The pitch of day i's note.
    static float NotePitch(int day);

    void Init(int dayCount);
    void OnClose();

    wg::Sequence WaitForAnimations(float delay);
    wg::Sequence ExitAndDestroy();
    void ChooseReward();

protected:
    void PlayFanfare() override;
};
