#pragma once
// One player's devices against one cloud, through any mix of failures, and the check that
// nothing earned and nothing bought was lost: the cloud's experience is the sum of every
// round's, its coins every round's and reward's minus every hint and purchase, on every device;
// each device that ends a run holds what the cloud holds then; every item a device ever owned
// is in the cloud. Each scenario prints its figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "tests/e2e/devices/Devices.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/FaultProxy.h"

namespace wg::devices {

class Scenario {
public:
    // On a fresh SQLite file, or on `database` with one process per entry of `processes`.
    explicit Scenario(std::string name, std::string database = "", int processes = 1)
        : name_(std::move(name)), root_(server::test::MakeTempFolder("devices")) {
        database_ = database.empty() ? "sqlite:" + (root_ / "cloud.sqlite").string() : database;
        for (int i = 0; i < processes; ++i)
            servers_.push_back(std::make_unique<server::test::ServerProcess>(database_));
    }
    ~Scenario() {
        if (!::testing::Test::HasFailure()) fs::remove_all(root_);
    }

    std::string Url(size_t process = 0) const { return servers_.at(process)->Url(""); }
    int Port(size_t process = 0) const {
        return std::stoi(Url(process).substr(Url(process).rfind(':') + 1));
    }
    const fs::path& Root() const { return root_; }

    Device& AddDevice(const std::string& name, const std::string& account) {
        devices_.push_back(std::make_unique<Device>(name, root_, account));
        return *devices_.back();
    }

    // A run that counts: what it earned and spent is the player's. `compare`: its profile must
    // equal the cloud at its end (off while other devices still run).
    RunOutcome Play(Device& device, RunOptions options, bool compare = true) {
        if (options.url.empty()) options.url = Url();
        {
            std::lock_guard lock(mutex_);
            options.seed = ++seed_;
        }
        RunOutcome outcome = device.Run(options);
        EXPECT_TRUE(outcome.killed || outcome.totals)
            << name_ << ": " << device.Name() << " did not finish its run:\n"
            << Tail(outcome.log);
        if (compare && outcome.totals) {
            CloudState cloud = ReadCloud(Url(), database_, outcome.account);
            const json& profile = (*outcome.totals)["profile"];
            EXPECT_EQ(profile["coins"].get<int64_t>(), cloud.coins)
                << name_ << ": " << device.Name() << "'s coins differ from the cloud's";
            EXPECT_EQ(profile["experience"].get<int64_t>(), cloud.experience)
                << name_ << ": " << device.Name() << "'s experience differs from the cloud's";
        }
        std::lock_guard lock(mutex_);
        runs_.push_back(outcome);
        return outcome;
    }

    // After all devices have synced: the sums of the runs made as `runsOf` (by default
    // `account`) against the cloud of `account`. A killed run may have earned one round more
    // than it printed (its experience and coins saved, the line not yet out): where its log
    // shows that round's words, the cloud holds it whole or not at all. Beyond that, scenarios
    // that kill blind allow up to `killedRoundSlack` experience and `killedCoinSlack` coins
    // per killed run (a round whose words never showed, a level-up's reward).
    // Every spend is logged before it is saved, so none may be missing.
    void ExpectNothingLost(const std::string& account, int64_t killedRoundSlack = 0,
                           std::optional<std::string> runsOf = std::nullopt,
                           int64_t killedCoinSlack = 0) {
        const std::string runAccount = runsOf.value_or(account);
        int64_t experience = 0, ownCoins = 0, roundCoins = 0, rewards = 0, hints = 0, store = 0,
                botDaily = 0, spends = 0, unprintedExperience = 0, unprintedCoins = 0;
        int killed = 0, clean = 0;
        std::set<std::string> skins, equipment;
        std::string devices;
        for (const auto& run : runs_) {
            if (run.account != runAccount) continue;
            experience += run.RoundExperience();
            ownCoins += run.OwnCoins();
            if (run.killed) ++killed;
            if (run.unprinted) {
                unprintedExperience += run.unprinted->experience;
                unprintedCoins += run.unprinted->coins;
            }
            spends += run.spentCoins;
            if (!run.totals) {
                for (const auto& round : run.rounds)
                    roundCoins += round.coins;
                continue;
            }
            ++clean;
            const json& t = *run.totals;
            roundCoins += t["roundCoins"].get<int64_t>();
            rewards += t["rewardCoins"].get<int64_t>();
            hints += t["hintCoins"].get<int64_t>();
            store += t["storeCoins"].get<int64_t>();
            botDaily += t["dailyCoins"].get<int64_t>();
            for (const auto& s : t["profile"]["skins"])
                skins.insert(s.get<std::string>());
            for (const auto& e : t["profile"]["equipment"])
                equipment.insert(e.get<std::string>());
        }
        for (const auto& run : runs_)
            if (run.account == runAccount) devices += " " + run.device + ": " + run.Figures() + ";";
        CloudState cloud = ReadCloud(Url(), database_, account);
        // The unprinted rounds count when the cloud's experience says they were saved.
        const bool unprintedSaved =
            unprintedExperience > 0 && cloud.experience == experience + unprintedExperience;
        if (unprintedSaved) {
            experience += unprintedExperience;
            ownCoins += unprintedCoins;
        }
        const int64_t expectedCoins = ownCoins + cloud.dailyCoins;
        std::printf(
            "[%s] account %s: %d runs (%d killed); unprinted round saved: xp %lld, coins %lld; "
            "earned xp %lld, coins: rounds %lld + "
            "level rewards %lld + daily %lld (the bot saw %lld) - spends %lld (the bot saw hints "
            "%lld, store %lld) = expected %lld; cloud xp %lld, coins %lld; last figures per "
            "run:%s\n",
            name_.c_str(), account.c_str(), clean + killed, killed,
            static_cast<long long>(unprintedSaved ? unprintedExperience : 0),
            static_cast<long long>(unprintedSaved ? unprintedCoins : 0),
            static_cast<long long>(experience), static_cast<long long>(roundCoins),
            static_cast<long long>(rewards), static_cast<long long>(cloud.dailyCoins),
            static_cast<long long>(botDaily), static_cast<long long>(spends),
            static_cast<long long>(hints), static_cast<long long>(store),
            static_cast<long long>(expectedCoins), static_cast<long long>(cloud.experience),
            static_cast<long long>(cloud.coins), devices.c_str());
        std::fflush(stdout);
        if (killed == 0) {
            EXPECT_EQ(cloud.experience, experience) << name_ << ": experience lost or doubled";
            EXPECT_EQ(cloud.coins, expectedCoins) << name_ << ": coins lost or doubled";
        } else {
            EXPECT_GE(cloud.experience, experience) << name_ << ": experience lost";
            EXPECT_LE(cloud.experience, experience + killed * killedRoundSlack)
                << name_ << ": experience doubled";
            EXPECT_GE(cloud.coins, expectedCoins) << name_ << ": coins lost";
            EXPECT_LE(cloud.coins, expectedCoins + killed * killedCoinSlack)
                << name_ << ": coins doubled";
        }
        for (const auto& skin : skins)
            EXPECT_TRUE(cloud.skins.count(skin)) << name_ << ": skin " << skin << " lost";
        for (const auto& item : equipment)
            EXPECT_TRUE(cloud.equipment.count(item)) << name_ << ": item " << item << " lost";
    }

private:
    static std::string Tail(const std::string& log) {
        return log.size() > 3000 ? log.substr(log.size() - 3000) : log;
    }

    std::string name_;
    fs::path root_;
    std::string database_;
    std::vector<std::unique_ptr<server::test::ServerProcess>> servers_;
    std::vector<std::unique_ptr<Device>> devices_;
    std::mutex mutex_;
    std::vector<RunOutcome> runs_;
    int seed_ = 0;
};

}  // namespace wg::devices
