// Sign-in and cloud save against the real backend: the in-process server on SQLite and the
// HTTP client, each run of the game its own headless engine on a data folder. Two installs of
// one account share the profile; a guest's progress joins the account at the install's first
// sign-in; a server that dies mid-upload and a game that quits with changes not yet in the
// cloud lose nothing (the next sync merges them); the daily reward follows the server's days
// and is in the balance before its popup shows.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/persistence/Serialization.h"
#include "game/progression/DailyReward.h"
#include "game/scenes/LevelSelectScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TitleScene.h"
#include "game/signin/CirrusAuth.h"
#include "game/signin/LoginApple.h"
#include "game/startup/ProfileStartup.h"
#include "game/startup/SceneController.h"
#include "server/cloud/DailyReward.h"
#include "services/gameservices/DeviceAccount.h"
#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/FaultProxy.h"
#include "tests/support/GameSession.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using signin::CirrusAuth;
using wg::server::test::TestServer;

// One run of the game on `folder`, talking to the server at `url`, signed in as "e2e".
class GameRun {
public:
    GameRun(const fs::path& folder, const std::string& url) {
        wg::Paths::SetPersistentDataPath(folder);
        wg::PlainPrefs::ResetDefault();
        wg::harness::HeadlessOptions options;
        options.privateDataFolder = false;
        app = std::make_unique<wg::harness::HeadlessApp>(options);
        ui = std::make_unique<wg::harness::UiDriver>(*app);
        wg::test::StartGameSession();
        CirrusCloudSave::Install();
        PlayerData::SetupInitialDataValues();
        ProfileStartup().CreateUnlockedSkinListAndFinish();  // the loader's save
        wg::services::HttpTransportSettings transport;
        transport.baseUrl = url;
        transport.timeout = std::chrono::milliseconds(3000);
        wg::services::GameServices::SetClient(
            std::make_shared<wg::services::HttpGameServicesClient>(transport));
        wg::services::DeviceAccount::SetName("e2e");
        auto& scenes = app->Scenes();
        scenes.Register("loader", [](wg::Scene&) {});
        RegisterTitleScene(scenes);
        RegisterLevelSelectScene(scenes);
        scenes.Register("game", [](wg::Scene&) { BuildSceneBase(); });
    }
    // Quits the way the program does: the quit moment, then the client and the engine go.
    ~GameRun() {
        app->GetEngine().Quit();
        wg::services::GameServices::SetClient(nullptr);
        wg::MainThread::Drain();  // the closed client's last answers
        PlayerData::SetListeners({});
        app.reset();
        wg::test::ResetGameSession();
        wg::services::DeviceAccount::SetName("");
        wg::PlainPrefs::ResetDefault();
    }

    // Steps frames until `condition` holds; the server answers in real time.
    template <class Condition>
    bool Until(Condition condition, double realSeconds = 20) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(realSeconds * 1000));
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::string Scene() { return app->Scenes().ActiveScene().Name(); }
    bool Settled() {
        return !CirrusCloudSave::IsUploading() && CirrusCloudSave::currentSave.Empty();
    }
    // Opens the title and signs in, or plays as a guest; true once in the level select.
    bool SignIn() { return LeaveTheTitleWith("Canvas/GooglePlaySignIn"); }
    bool PlayAsGuest() { return LeaveTheTitleWith("Canvas/PlayAsGuest"); }
    bool LeaveTheTitleWith(const std::string& button) {
        app->LoadScene("title");
        app->Step();
        if (!ui->Click(button)) return false;
        return Until([&] {
            return Scene() == "levelselect" && wg::Current<SceneController>::Get() &&
                   !wg::Current<SceneController>::Get()->IsChangingScene();
        });
    }
    void Earn(int coins) {
        PlayerData::AddCoins(coins);
        Prefs::Save();
    }

    std::unique_ptr<wg::harness::HeadlessApp> app;
    std::unique_ptr<wg::harness::UiDriver> ui;
};

class RealServer : public ::testing::Test {
protected:
    RealServer() {
        database = "sqlite:" + (folder / "services.sqlite").string();
        StartServer();
    }
    ~RealServer() override {
        wg::Clock::SetSource(nullptr);  // a test that moved the device's clock
        server.reset();
    }
    void StartServer() {
        wg::server::ServerSettings settings;
        settings.logRequests = false;
        settings.developmentKeyFile = folder / "development.pem";
        server = std::make_unique<TestServer>(database, true, settings);
        server->now = now;
    }
    std::string Url() const { return server->Url(""); }
    fs::path Install(const std::string& name) { return folder / name; }

    wg::test::ScratchFolder folder{"cloud-e2e"};
    std::string database;
    // The server's clock decides the daily reward's days.
    int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    std::unique_ptr<TestServer> server;
};

TEST_F(RealServer, ASecondInstallOfTheAccountFindsTheFirstOnesCoins) {
    int32_t coins = 0;
    {
        GameRun first(Install("a"), Url());
        ASSERT_TRUE(first.SignIn());
        first.Earn(120);
        first.Earn(35);
        ASSERT_TRUE(first.Until([&] { return first.Settled(); }));
        coins = PlayerData::GetCoinTotal();
        EXPECT_EQ(coins, 50 + 155) << "the first day's reward and two rounds";
        EXPECT_EQ(first.app->Logs().Errors(), 0u);
    }
    GameRun second(Install("b"), Url());
    ASSERT_TRUE(second.SignIn());
    EXPECT_EQ(PlayerData::GetCoinTotal(), coins);
    EXPECT_TRUE(second.app->Logs().Contains(wg::LogLevel::Info,
                                            "Cloud data found for ID. Syncing remaining data."));
    EXPECT_EQ(second.app->Logs().Errors(), 0u);
}

TEST_F(RealServer, AFreshInstallThatPlayedAsAGuestFirstSignsInToTheCloudsProgress) {
    {
        GameRun first(Install("a"), Url());
        ASSERT_TRUE(first.SignIn());
        first.Earn(155);
        ASSERT_TRUE(first.Until([&] { return first.Settled(); }));
    }
    {
        GameRun guest(Install("b"), Url());
        ASSERT_TRUE(guest.PlayAsGuest());
        guest.Earn(80);
    }
    {
        GameRun second(Install("b"), Url());
        ASSERT_TRUE(second.SignIn());
        EXPECT_EQ(PlayerData::GetCoinTotal(), 50 + 155 + 80) << "the guest's coins joined";
        EXPECT_TRUE(second.app->Logs().Contains(wg::LogLevel::Info,
                                                "Guest progress merged into the account"));
        ASSERT_TRUE(second.Until([&] { return second.Settled(); }));
    }
    GameRun elsewhere(Install("c"), Url());
    ASSERT_TRUE(elsewhere.SignIn());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 50 + 155 + 80) << "the cloud kept every coin";
}

TEST_F(RealServer, AServerThatDiesMidUploadAndAQuitWithValuesQueuedLoseNothing) {
    {
        wg::test::FaultProxy proxy(server->Port());
        GameRun run(Install("a"), proxy.Url());
        ASSERT_TRUE(run.SignIn());
        run.Earn(100);
        ASSERT_TRUE(run.Until([&] { return run.Settled(); }));
        // The next upload is held on its way and the server goes away before it answers; the
        // game plays on and quits.
        const int saves = proxy.Requests("/v1/cloud/save");
        proxy.SetFault("/v1/cloud/save", wg::test::ProxyFault::Hang);
        run.Earn(50);
        ASSERT_TRUE(run.Until([&] { return proxy.Requests("/v1/cloud/save") > saves; }));
        server.reset();
        ASSERT_TRUE(run.Until([] { return !CirrusCloudSave::IsUploading(); }));
        EXPECT_EQ(PlayerData::GetCoinTotal(), 200);
        ASSERT_NE(CirrusCloudSave::currentSave.Find("Coins"), nullptr);
    }
    const auto snapshot = Serialization::TryRestoreSave();
    ASSERT_TRUE(snapshot && snapshot->Find("Coins"));
    EXPECT_EQ(*snapshot->Find("Coins"), "200");

    StartServer();
    {
        GameRun again(Install("a"), Url());
        ASSERT_TRUE(again.SignIn());
        EXPECT_EQ(PlayerData::GetCoinTotal(), 200);
        ASSERT_TRUE(again.Until([&] { return again.Settled(); }));
    }
    GameRun elsewhere(Install("b"), Url());
    ASSERT_TRUE(elsewhere.SignIn());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 200) << "the coins not yet uploaded reached the cloud";
}

TEST_F(RealServer, TheDailyRewardComesWithTheFirstSignInOfADay) {
    auto rewardShown = [](GameRun& run) -> int {
        run.Until([&] { return run.app->Find("DailyRewardPrefab") != nullptr; }, 3);
        wg::GameObject* popup = run.app->Find("DailyRewardPrefab");
        return popup ? popup->GetComponentInChildren<DailyReward>()->coinReward : 0;
    };
    {
        GameRun run(Install("a"), Url());
        ASSERT_TRUE(run.SignIn());
        EXPECT_EQ(rewardShown(run), 50);
    }
    {
        GameRun run(Install("a"), Url());
        ASSERT_TRUE(run.SignIn());
        EXPECT_EQ(rewardShown(run), 0) << "claimed today already";
    }
    // The next day on both sides: the server decides the reward's day, the device makes a
    // claim id per day of its own clock.
    server->now = now + wg::server::MS_PER_DAY;
    wg::Clock::SetSource(std::make_shared<wg::ManualClockSource>(
        wg::SystemTime(std::chrono::milliseconds(now + wg::server::MS_PER_DAY))));
    GameRun run(Install("a"), Url());
    ASSERT_TRUE(run.SignIn());
    EXPECT_EQ(rewardShown(run), 100) << "the second day in a row";
}

}  // namespace
