#pragma once
// One installed service of type `Service`, the way the clock and the random source are
// installed: a lower layer declares the service with a default, a higher one (or a test)
// installs its own. `Service` must be constructible with no arguments: that copy is the default.
//
//   auto previous = Installed<AdvertService>::Install(std::make_shared<MyAdverts>());
//   Installed<AdvertService>::Get().ShowBestFullscreenAd();
//   Installed<AdvertService>::Install(previous);  // nullptr restores the default
#include <memory>

template <class Service>
class Installed {
public:
    static Service& Get() {
        if (!current_) current_ = std::make_shared<Service>();
        return *current_;
    }
    // Installs `service` (nullptr restores the default) and returns the previous one.
    static std::shared_ptr<Service> Install(std::shared_ptr<Service> service) {
        std::shared_ptr<Service> previous = std::move(current_);
        current_ = std::move(service);
        return previous;
    }

private:
    static inline std::shared_ptr<Service> current_;
};
