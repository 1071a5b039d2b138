#pragma once
// One advert opening or closing, waiting to be reported to the analytics service.
#include <mutex>
#include <optional>
#include <queue>

// The networks as the analytics service names them.
enum class AdvertisingNetwork { AdMob, Chartboost, CirrusAds };

const char* ToString(AdvertisingNetwork network);

struct AdInfo {
    AdInfo(AdvertisingNetwork network, bool isOpen) : Network(network), IsOpen(isOpen) {}
    AdvertisingNetwork Network;
    bool IsOpen;  // true: the ad opened; false: it closed
};

// First in, first out; additions are safe from any thread while the main thread drains it.
class AdInfoQueue {
public:
    void Enqueue(AdInfo info) {
        std::lock_guard lock(mutex_);
        entries_.push(info);
    }
    std::optional<AdInfo> Dequeue() {
        std::lock_guard lock(mutex_);
        if (entries_.empty()) return std::nullopt;
        AdInfo oldest = entries_.front();
        entries_.pop();
        return oldest;
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    mutable std::mutex mutex_;
    std::queue<AdInfo> entries_;
};
