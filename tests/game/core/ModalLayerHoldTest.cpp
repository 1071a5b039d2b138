// Holds on the modal layer: counted per kind, passed on by a move, let go exactly once.
#include "game/core/ModalLayer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(ModalLayerHold, EachKindIsCountedAndUpUntilItsLastHoldGoes) {
    ModalLayer layer;
    // Two holds of one kind bring Reward's count to two; the end of the scope takes it to one and
    // Release takes it to zero.
    ModalLayer::Hold first = layer.Take(Modal::Reward);
    {
        ModalLayer::Hold second = layer.Take(Modal::Reward);
        EXPECT_TRUE(layer.IsUp(Modal::Reward));
    }
    EXPECT_TRUE(layer.IsUp(Modal::Reward)) << "one of two released";
    // A mask is up if any kind in it is held, so Reward alone is enough here, and the next mask
    // leaves Reward out.
    EXPECT_TRUE(layer.IsUp(Modal::Popup | Modal::Reward));
    EXPECT_FALSE(layer.IsUp(Modal::Menu | Modal::Popup | Modal::Advert));
    first.Release();
    first.Release();  // a second release lets go of nothing more
    EXPECT_FALSE(layer.IsUp());

    ModalLayer::Hold other = layer.Take(Modal::Advert);
    first.Release();
    EXPECT_TRUE(layer.IsUp(Modal::Advert)) << "a released hold cannot release another's";
}

TEST(ModalLayerHold, AMovePassesTheHoldOnAndAnAssignmentLetsGoOfWhatWasHeld) {
    ModalLayer layer;
    ModalLayer::Hold menu = layer.Take(Modal::Menu);
    ModalLayer::Hold moved = std::move(menu);
    EXPECT_FALSE(menu.Held());
    menu.Release();
    EXPECT_TRUE(layer.IsUp(Modal::Menu)) << "the moved-from hold owns nothing";

    // The new hold is taken before the assignment lets go of Menu.
    moved = layer.Take(Modal::Popup);
    EXPECT_FALSE(layer.IsUp(Modal::Menu)) << "replaced, so released";
    EXPECT_TRUE(layer.IsUp(Modal::Popup));

    std::vector<ModalLayer::Hold> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(layer.Take(Modal::Advert));  // grows: moves
    // Erasing moves the twentieth hold into the first slot, releasing the one there, then destroys
    // the tail. The moved-from hold at its end releases nothing, so nineteen go and one stays.
    many.erase(many.begin(), many.begin() + 19);
    EXPECT_TRUE(layer.IsUp(Modal::Advert));
    many.clear();
    EXPECT_FALSE(layer.IsUp(Modal::Advert));
}

TEST(ModalLayerHold, TheWaitEndsTheFirstTimeNothingItNamesIsHeld) {
    ModalLayer layer;
    ModalLayer::Hold reward = layer.Take(Modal::Reward);
    // A wait that is ready lets a coroutine go on without suspending.
    EXPECT_TRUE(layer.WaitUntilClear(Modal::Advert).await_ready()) << "names another kind";
    EXPECT_FALSE(layer.WaitUntilClear(Modal::Any).await_ready());
}

}  // namespace
