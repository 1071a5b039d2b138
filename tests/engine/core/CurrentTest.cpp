/*
 * Checks the shared slot that names the current instance of a type. Install fills an empty slot,
 * Replace takes over an occupied one, Scoped borrows it for a block, and Uninstall clears it just
 * for the instance that holds it. The tests use the slot of the same Service type, so each has to
 * leave it empty for the next.
 */
#include "engine/core/Current.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Service : wg::Object {};

TEST(Current, FirstInstanceWinsAndOnlyItCanLeave) {
    auto first = std::make_unique<Service>();
    Service duplicate;
    EXPECT_TRUE(wg::Current<Service>::Install(*first));
    EXPECT_FALSE(wg::Current<Service>::Install(duplicate)) << "a duplicate never takes over";
    EXPECT_TRUE(wg::Current<Service>::Install(*first)) << "installing again is harmless";
    wg::Current<Service>::Uninstall(duplicate);
    EXPECT_EQ(wg::Current<Service>::Get(), first.get());

    // The instance goes without Uninstall, so the slot itself has to notice; the duplicate refused
    // earlier can then move in.
    first.reset();
    EXPECT_EQ(wg::Current<Service>::Get(), nullptr) << "a destroyed instance reads as none";
    EXPECT_TRUE(wg::Current<Service>::Install(duplicate));
    wg::Current<Service>::Uninstall(duplicate);
    EXPECT_EQ(wg::Current<Service>::Get(), nullptr);
}

TEST(Current, ScopedInstallRestoresThePreviousInstance) {
    Service running, standIn;
    wg::Current<Service>::Install(running);
    {
        wg::Current<Service>::Scoped scoped(standIn);
        EXPECT_EQ(wg::Current<Service>::Get(), &standIn);
    }
    EXPECT_EQ(wg::Current<Service>::Get(), &running);
    wg::Current<Service>::Uninstall(running);
}

TEST(Current, ReplaceLetsTheNewestSceneObjectTakeOver) {
    Service older, newer;
    wg::Current<Service>::Replace(older);
    wg::Current<Service>::Replace(newer);
    EXPECT_EQ(wg::Current<Service>::Get(), &newer);
    wg::Current<Service>::Uninstall(older);
    EXPECT_EQ(wg::Current<Service>::Get(), &newer) << "the one taken over from cannot remove it";
    wg::Current<Service>::Uninstall(newer);
    EXPECT_EQ(wg::Current<Service>::Get(), nullptr);
}

}  // namespace
