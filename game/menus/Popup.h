#pragma once
// The generic modal popup: a title, a message and, for decisions, a yes / no pair; a notice
// has an OK button in their place. The card is fitted to its message before it first shows. It
// waits in the popup queue until it is first, fades in, and destroys itself once
// closed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/ModalLayer.h"

namespace wg::ui {
class CanvasGroup;
class Label;
}  // namespace wg::ui

class Popup : public wg::Component {
public:
    wg::Ref<wg::ui::Label> title;
    wg::Ref<wg::ui::Label> text;
    wg::Ref<wg::ui::CanvasGroup> cg;
    wg::Ref<wg::GameObject> btnContainer;
    wg::Ref<wg::GameObject> btnOk;  // a notice's own close, in the decision buttons' place
    // The card, whose height follows the message, between these two limits (0: as built).
    wg::Ref<wg::GameObject> card;
    float minCardHeight = 0, maxCardHeight = 0;
    bool decisionMade = false;
    bool decision = false;
    wg::SequenceHandle closingPopup;
    // Taken as the popup joins the popup queue, let go as it leaves it.
    ModalLayer::Hold modalHold;

    bool DecisionMade() const { return decisionMade; }
    bool Decision() const { return decision; }

    // Bound to the yes (true) and no (false) buttons.
    void OnDecision(bool affirmative);
    // Closes without an answer: the close control and timed closes.
    void ClosePopup();
    void SetActiveButtons(bool show);
    wg::Sequence TimedClose(float timer);

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnQuit() override;

private:
    void StartClose();
    void FitCardToText();
};
