/*
 * Keeps one counter per kind of modal: taking a hold raises its counter, releasing the hold lowers
 * it, and a kind is up while its counter is above zero. Moving a hold hands over the layer
 * pointer, so each Take is given back once.
 */
#include "game/core/ModalLayer.h"

#include <cassert>
#include <utility>

ModalLayer::Hold::Hold(ModalLayer& layer, Modal kind) : layer_(&layer), kind_(kind) {
    ++layer_->counts_[Slot(kind_)];
}

ModalLayer::Hold::Hold(Hold&& other) noexcept
    : layer_(std::exchange(other.layer_, nullptr)), kind_(other.kind_) {}

ModalLayer::Hold& ModalLayer::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        // The hold this object already has goes back first; overwritten instead, its count would
        // never come down.
        Release();
        layer_ = std::exchange(other.layer_, nullptr);
        kind_ = other.kind_;
    }
    return *this;
}

void ModalLayer::Hold::Release() {
    if (!layer_) return;
    --layer_->counts_[Slot(kind_)];
    layer_ = nullptr;
}

ModalLayer& ModalLayer::Session() {
    static ModalLayer session;
    return session;
}

int ModalLayer::Slot(Modal kind) {
    switch (kind) {
        case Modal::Menu:
            return 0;
        case Modal::Popup:
            return 1;
        case Modal::Reward:
            return 2;
        case Modal::Advert:
            return 3;
        case Modal::Any:
            break;
    }
    assert(false && "a hold is of one kind: take one hold per kind");
    return 0;
}

ModalLayer::Hold ModalLayer::Take(Modal kind) {
    return Hold(*this, kind);
}

bool ModalLayer::IsUp(Modal kinds) const {
    // The shift must agree with Slot(): slot 2 tests 1 << 2 = 4, which is Modal::Reward.
    for (int slot = 0; slot < kKinds; ++slot)
        if (counts_[slot] > 0 && Includes(kinds, static_cast<Modal>(1 << slot))) return true;
    return false;
}

wg::ConditionAwaiter ModalLayer::WaitUntilClear(Modal kinds) const {
    return wg::WaitUntil([this, kinds] { return !IsUp(kinds); });
}
