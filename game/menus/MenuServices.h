#pragma once
// The features outside the menus that the buttons' and menus' handlers call: interstitial
// adverts and the platform sign-in. They are installed the way the clock and the random source
// are: each has a default (adverts: the live AdController's pacing, nothing without one; sign-in:
// a log line that it is not available), a feature may install its own, and tests install fakes.
// The cloud copy of the profile comes in the same way, through Prefs::SetCloudSave.
//
//   auto previous = Installed<AdvertService>::Install(std::make_shared<MyAdverts>());
//   Installed<AdvertService>::Get().ShowBestFullscreenAd();
//   Installed<AdvertService>::Install(previous);  // nullptr restores the default
#include <memory>

// One installed service of type `Service`, which must be constructible with no arguments: that
// copy is the default.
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

class AdvertService {
public:
    virtual ~AdvertService() = default;
    // Counts one game toward the next interstitial and shows one when it is due; the caller
    // does not wait (the buttons wait on the modal layer's Advert kind instead).
    virtual void ShowBestFullscreenAd();
};

class SignInService {
public:
    virtual ~SignInService() = default;
    // Starts a sign-in with the platform's account and returns at once; the outcome arrives
    // through the profile and the menus' popups.
    virtual void SignIn();
};
