#pragma once
// Told each time a prize has become the player's (written to the profile, before the caller's
// save), so that whatever shows what is owned (the store's items, the creator's buttons) can
// catch up. Listeners run in the order added and may add or remove listeners as they run.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/ui/UiEvent.h"
#include "game/core/Equipment.h"

struct GrantedPrize {
    std::optional<Equipment> type;  // a piece of clothing: its type and index
    int index = -1;
    std::optional<std::string> skin;  // an animal skin
    int coins = 0;
};

inline wg::ui::UiEvent<const GrantedPrize&> PRIZE_GRANTED;

// A PRIZE_GRANTED listener removed with its owner: a member of the component that listens.
class PrizeGrantedListener {
public:
    PrizeGrantedListener() = default;
    explicit PrizeGrantedListener(std::function<void(const GrantedPrize&)> listener)
        : token_(PRIZE_GRANTED.AddListener(std::move(listener))) {}
    PrizeGrantedListener(PrizeGrantedListener&& other) noexcept
        : token_(std::exchange(other.token_, 0)) {}
    PrizeGrantedListener& operator=(PrizeGrantedListener&& other) noexcept {
        if (this != &other) {
            Remove();
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    PrizeGrantedListener(const PrizeGrantedListener&) = delete;
    PrizeGrantedListener& operator=(const PrizeGrantedListener&) = delete;
    ~PrizeGrantedListener() { Remove(); }

private:
    void Remove() {
        if (token_) PRIZE_GRANTED.RemoveListener(std::exchange(token_, 0));
    }
    int token_ = 0;  // UiEvent tokens start at 1
};
