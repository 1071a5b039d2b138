#pragma once
// A headless app whose one scene builds the advert controller (and so installs the house
// interstitial screen), with the networks answering at once unless a test says otherwise, and a
// services client that records the analytics it is sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "game/core/StaticData.h"
#include "game/menus/AdController.h"
#include "game/menus/AdPrefab.h"
#include "game/menus/Interstitial.h"
#include "services/ads/StandInSettings.h"
#include "services/gameservices/GameServicesClient.h"

// Every call fails as offline, except analytics, which are recorded and succeed unless `down`.
class AnalyticsRecorder final : public wg::services::GameServicesClient {
public:
    std::vector<std::string> sent;  // "ad_start AdMob"
    int calls = 0;
    bool down = false;

    wg::Task<void> SendAnalytics(std::vector<wg::services::AdEvent> events) override {
        ++calls;
        if (down) return Fail<void>();
        for (const auto& e : events)
            sent.push_back(e.name + " " + e.network + (e.rewarded ? " rewarded" : ""));
        return wg::Task<void>::Completed();
    }

    wg::services::InitState State() const override {
        return wg::services::InitState::Uninitialised;
    }
    wg::Task<void> Initialise() override { return Fail<void>(); }
    void SetListeners(wg::services::AccountListeners) override {}
    bool IsSignedIn() const override { return false; }
    std::string PlayerId() const override { return {}; }
    wg::Task<void> SignInWithGooglePlayCode(std::string) override { return Fail<void>(); }
    wg::Task<void> SignInWithAppleToken(std::string) override { return Fail<void>(); }
    wg::Task<void> SignOut() override { return wg::Task<void>::Completed(); }
    wg::Task<wg::services::CloudValues> LoadValues(std::vector<std::string>) override {
        return Fail<wg::services::CloudValues>();
    }
    wg::Task<wg::services::CloudValues> LoadAllValues() override {
        return Fail<wg::services::CloudValues>();
    }
    wg::Task<void> ForceSave(wg::services::CloudBatch) override { return Fail<void>(); }
    wg::Task<std::string> CallFunction(std::string) override { return Fail<std::string>(); }
    wg::Task<std::string> RequestDevelopmentCode(std::string) override {
        return Fail<std::string>();
    }
    wg::Task<std::string> RequestDevelopmentAppleToken(std::string) override {
        return Fail<std::string>();
    }

private:
    template <class T>
    static wg::Task<T> Fail() {
        wg::TaskSource<T> source;
        source.SetError(std::make_exception_ptr(wg::services::ServicesError(
            wg::services::ErrorKind::Request, "offline", "server unreachable")));
        return source.GetTask();
    }
};

class AdTest : public ::testing::Test {
public:
    AdTest() {
        StaticData::ResetSession();
        wg::services::ads::StandIns::Reset();
        for (const char* network : {"admob", "cirrusads", "chartboost"})
            Set(network, "latency:0");
        previousClient_ = wg::services::GameServices::SetClient(analytics);
        app.Scenes().Register("game", [](wg::Scene&) { BuildAdController(); });
        app.Scenes().Register("other", [](wg::Scene&) { BuildAdController(); });
    }
    ~AdTest() override {
        wg::services::GameServices::SetClient(previousClient_);
        wg::services::ads::StandIns::Reset();
        StaticData::ResetSession();
    }

    static void Set(const std::string& network, const std::string& flags) {
        std::string error;
        ASSERT_TRUE(wg::services::ads::StandIns::Configure(network + "=" + flags, error)) << error;
    }
    // Opens the scene and lets CacheEverything (3 s after start) and the loads it asks for run.
    void Start() {
        app.LoadScene("game");
        Wait(3.2);
    }
    void Wait(double seconds) { app.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    AdController& Ads() { return *wg::Current<AdController>::Get(); }
    // Asks for `n` adverts, a few frames apart.
    void Request(int n) {
        for (int i = 0; i < n; ++i) {
            Ads().ShowBestFullscreenAd();
            app.StepFrames(2);
        }
    }
    // Waits for the interstitial's close button and presses it as a player would.
    void CloseAdvert() {
        ASSERT_TRUE(Interstitial::Current);
        Wait(Interstitial::kCloseAfterSeconds + 0.1);
        ASSERT_TRUE(ui.Click("Interstitial/AdClose"));
        app.StepFrames(2);
        ASSERT_FALSE(Interstitial::Current);
    }
    size_t Lines(const char* text) {
        size_t n = 0;
        for (const auto& line : app.Logs().Lines())
            n += line.text == text;
        return n;
    }

    wg::harness::HeadlessApp app;
    wg::harness::UiDriver ui{app};
    std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();

private:
    std::shared_ptr<wg::services::GameServicesClient> previousClient_;
};
