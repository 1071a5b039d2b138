#pragma once
// The hint button of the round: for kHintPriceCoins a hint moves the next letter of a word not
// found yet into the row (TileController::NextHintStep / ApplyHint). The first hint of each
// round asks for confirmation through the menu controller's question popup; a balance below the
// price gets the "Sorry!" notice and is left as it was. The coins are taken and saved in one
// save (Prefs::SaveTogether), only once the hint is sure to be given, and the scorer counts the
// hint. A tap while a hint is being handled (a double tap, or a tap while the question is up) is
// ignored, so one tap takes one hint at most.
//
// The button shows greyed while no word is dealt, and once a look found nothing left to hint
// in this round.
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg::ui {
class Button;
class Image;
}  // namespace wg::ui
class ScoreController;
class TileController;

class HintController : public wg::Component {
public:
    static constexpr const char* kQuestionTitle = "Use a Hint?";
    static constexpr const char* kSorryTitle = "Sorry!";

    // Set by the scene builder.
    wg::Ref<TileController> board;
    wg::Ref<ScoreController> score;
    wg::Ref<wg::ui::Button> button;
    wg::Ref<wg::ui::Image> icon;

    // The button's click.
    void OnHint();
    bool Busy() const { return taking_.IsRunning(); }

protected:
    void OnFrame() override;

private:
    wg::Sequence TakeHint();
    // False, after the "Sorry!" notice, when the balance is below the price.
    bool CanAfford() const;
    // Whether the round as it stands can take a hint.
    bool RoundRunning() const;

    wg::SequenceHandle taking_;
    // The round (start word and words found) in which a look found nothing left to hint.
    std::string exhaustedWord_;
    std::size_t exhaustedAt_ = 0;
    bool exhausted_ = false;
};
