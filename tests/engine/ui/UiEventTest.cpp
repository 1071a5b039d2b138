// Callbacks that change themselves while they run. Each closure carries a string big enough to
// live on the heap, so a closure freed mid-call is a use after free that the sanitizers catch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"

namespace wg::ui {
namespace {

const std::string kPayload(64, 'x');

TEST(UiHandler, AHandlerThatReplacesOrClearsItselfFinishesWithWhatItCaptured) {
    for (const bool clear : {false, true}) {
        UiHandler<> handler;
        std::vector<std::string> heard;
        handler = [&, payload = kPayload] {
            if (clear) {
                handler = nullptr;
            } else {
                handler = [&] { heard.push_back("replacement"); };
            }
            heard.push_back(payload);  // still the running closure's own
        };
        handler();
        handler();
        const std::vector<std::string> expected =
            clear ? std::vector<std::string>{kPayload}
                  : std::vector<std::string>{kPayload, "replacement"};
        EXPECT_EQ(heard, expected) << (clear ? "cleared" : "replaced");
        EXPECT_EQ(static_cast<bool>(handler), !clear);
    }
}

TEST(UiEvent, AListenerThatRemovesOrReplacesItselfFinishesAndTheOthersStillHear) {
    UiEvent<int> event;
    std::vector<std::string> heard;
    int self = 0;
    self = event.AddListener([&, payload = kPayload](int n) {
        event.RemoveListener(self);
        event.AddListener([&](int m) { heard.push_back("added " + std::to_string(m)); });
        heard.push_back(payload + std::to_string(n));
    });
    event.AddListener([&](int n) { heard.push_back("second " + std::to_string(n)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{kPayload + "1", "second 1", "second 2", "added 2"}));

    event.AddListener([&](int) { event.RemoveAllListeners(); });
    event.Invoke(3);  // the whole list goes while it is walked
    EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
}  // namespace wg::ui
