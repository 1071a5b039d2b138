#pragma once
// What stands over the game, as counted holds. Whatever covers the game (a menu, a popup, a
// reward popup, an advert) takes a hold of its kind as it opens and lets it go by scope, so a
// hold can neither be released twice nor released by someone who never took it. Askers name
// the kinds they must stay out of the way of (the board's keys: all of them; the end panel:
// rewards; the daily reward: popups; the buttons that follow an advert: adverts).
//
// The layer is the session's, not a scene's: a hold taken in one scene keeps the answer true in
// the next until its owner lets it go.
#include <array>
#include <cstdint>

#include "engine/core/Sequence.h"

// What can stand over the game; combine with |.
enum class Modal : uint8_t {
    Menu = 1,    // a full-screen menu open, opening or closing
    Popup = 2,   // a popup waiting in the queue or showing
    Reward = 4,  // a reward popup (daily reward, level-up, item unlocked) until it has paid out
    Advert = 8,  // an interstitial advert on screen
    Any = 15,
};
constexpr Modal operator|(Modal a, Modal b) {
    return static_cast<Modal>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Includes(Modal set, Modal kind) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(kind)) != 0;
}

class ModalLayer {
public:
    // One thing of one kind over the game, for as long as the hold lives. Moving passes it on;
    // an empty hold (default, moved from, or released) counts for nothing.
    class [[nodiscard]] Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { Release(); }

        bool Held() const { return layer_ != nullptr; }
        explicit operator bool() const { return Held(); }
        // Lets go now rather than at the end of the scope; a second call does nothing.
        void Release();

    private:
        friend class ModalLayer;
        Hold(ModalLayer& layer, Modal kind);
        ModalLayer* layer_ = nullptr;
        Modal kind_ = Modal::Any;
    };

    // The game session's layer.
    static ModalLayer& Session();

    // `kind` names one kind (not a combination).
    Hold Take(Modal kind);
    // Whether anything of `kinds` is held now.
    bool IsUp(Modal kinds = Modal::Any) const;
    // A wait that ends in the first frame nothing of `kinds` is held; at once when nothing is.
    wg::ConditionAwaiter WaitUntilClear(Modal kinds = Modal::Any) const;

private:
    static constexpr int kKinds = 4;
    static int Slot(Modal kind);
    std::array<int, kKinds> counts_{};
};

// The session's layer, asked or held in one call.
inline ModalLayer::Hold HoldModal(Modal kind) {
    return ModalLayer::Session().Take(kind);
}
inline bool IsModalUp(Modal kinds = Modal::Any) {
    return ModalLayer::Session().IsUp(kinds);
}
inline wg::ConditionAwaiter WaitUntilNothingModal(Modal kinds = Modal::Any) {
    return ModalLayer::Session().WaitUntilClear(kinds);
}
