#pragma once
// Marks what stands in front of the screen for the keyboard: a popup, a menu, an advert. The
// front layer (the last one shown in draw order) keeps Tab's focus inside it, so nothing hidden
// beneath can be reached; Escape presses its `cancel` (its ✕, "No" or "Close") and Enter or
// Space, while nothing has the focus, its `confirm` (its only or default button). Each list is
// tried in order and the first button that can be pressed now acts, so a popup that shows other
// buttons at other times names them all. A layer in front keeps Escape from what lies beneath
// even while it has nothing to press (an advert before its ✕ shows).
//
// A layer whose groups hide it (alpha 0: a popup waiting its turn) is not in front. A layer may
// sit on the root above a canvas of its own; it then stands where that canvas draws.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {

class Button;

class KeyLayer final : public Component {
public:
    using KindClass = KeyLayer;
    static inline const ComponentKindBit kKind = NewComponentKind();
    KeyLayer() { AddKind(kKind); }

    std::vector<Ref<Button>> cancel;
    std::vector<Ref<Button>> confirm;

    // The front layer now, or none.
    static KeyLayer* Front();
    // The first of `buttons` that can be pressed now, or none.
    static Button* FirstUsable(const std::vector<Ref<Button>>& buttons);
};

}  // namespace wg::ui
