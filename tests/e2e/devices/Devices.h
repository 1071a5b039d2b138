#pragma once
// Devices of one player for the cloud-save scenarios: each device is a data folder, each run of
// it the real game binary playing by itself (`wordgame --headless --autoplay N --sign-in`) on
// that folder, against a real wordgame-services process, directly or through a fault proxy.
// What every run earned and spent is read from the bot's lines; what the cloud holds, from the
// server.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/round/ScoreRules.h"
#include "server/storage/PostgresConnection.h"
#include "server/storage/SqliteConnection.h"
#include "tests/server/ServerFixture.h"

extern char** environ;

namespace wg::devices {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of the game showed: its rounds as they ended, and, when it ended by itself, the
// bot's closing totals and the profile's values then.
struct RunOutcome {
    std::string device;
    std::string account;
    bool killed = false;
    int status = -1;
    std::string log;
    struct Round {
        int64_t experience = 0, coins = 0, hints = 0;
    };
    std::vector<Round> rounds;
    // Every spend the game logged ("Coins spent: N"), each before the save that carries it:
    // hints and purchases, in a round that ended or not, in a run killed or not.
    int64_t spentCoins = 0;
    std::optional<json> totals;  // "autoplay totals {...}"
    // A killed run's round whose words show but whose end line does not: the round may have
    // ended and been saved in the instant before the kill, its line never written. Its figures
    // follow from its last score (each word is logged as it scores, before the round can end).
    std::optional<Round> unprinted;

    int64_t RoundExperience() const {
        int64_t sum = 0;
        for (const auto& r : rounds)
            sum += r.experience;
        return sum;
    }
    // The coins the run's own play moved, the daily reward aside: rounds and level-up rewards
    // in, every spend the game logged out (a hint bought in a round that never ended counts
    // too). A killed run counts its printed rounds' coins.
    int64_t OwnCoins() const {
        int64_t sum = -spentCoins;
        if (totals)
            return sum + (*totals)["roundCoins"].get<int64_t>() +
                   (*totals)["rewardCoins"].get<int64_t>();
        for (const auto& r : rounds)
            sum += r.coins;
        return sum;
    }
    std::string Figures() const {
        if (!totals) return "killed after " + std::to_string(rounds.size()) + " rounds";
        const json& p = (*totals)["profile"];
        return "coins " + std::to_string(p["coins"].get<int64_t>()) + " / xp " +
               std::to_string(p["experience"].get<int64_t>());
    }
};

struct RunOptions {
    int rounds = 2;
    bool signIn = true;   // false: plays as a guest
    int idleSeconds = 0;  // instead of playing: opens the game, waits this many real seconds, quits
    std::string url;      // the server or the proxy in front of it
    bool embeddedServer = false;   // the game's own server in the data folder instead
    std::vector<std::string> env;  // more NAME=VALUE
    std::string clockOffset;       // faketime's "+1d", "-1d"
    // Kill -9 this long after the start, or after `killAfterText` shows in the output.
    std::optional<int> killAfterMs;
    std::string killAfterText;
    int seed = 1;
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One data folder: one device. Its account is WORDGAME_SERVICES_ACCOUNT unless `ownAccount`,
// when the folder's own device account ("services-account") signs in.
class Device {
public:
    Device(std::string name, const fs::path& root, std::string account)
        : name_(std::move(name)), folder_(root / name_), account_(std::move(account)) {
        fs::create_directories(folder_);
    }
    const fs::path& Folder() const { return folder_; }
    const std::string& Name() const { return name_; }
    std::string& Account() { return account_; }

    RunOutcome Run(const RunOptions& options) {
        fs::path logFile = folder_ / ("run-" + std::to_string(++runs_) + ".log");
        std::vector<std::string> args;
        if (!options.clockOffset.empty()) {
            args = {"/usr/bin/faketime", "-f", options.clockOffset};
        }
        for (const char* arg : {WG_GAME_PROGRAM, "--headless"})
            args.emplace_back(arg);
        if (options.idleSeconds > 0) {
            // Paced in real time: game time would otherwise race past the network's answers.
            args.emplace_back("--real-time");
            args.emplace_back("--seconds");
            args.push_back(std::to_string(options.idleSeconds));
        } else {
            args.emplace_back("--autoplay");
            args.push_back(std::to_string(options.rounds));
            for (const char* arg : {"--mode", "Rapid Fire"})
                args.emplace_back(arg);
            if (options.signIn) args.emplace_back("--sign-in");
            args.emplace_back("--seed");
            args.push_back(std::to_string(options.seed));
        }

        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            for (const char* drop : {"WORDGAME_DATA_DIR=", "WORDGAME_SERVICES_URL=",
                                     "WORDGAME_SERVICES_ACCOUNT=", "WORDGAME_SIGNIN="})
                if (entry.rfind(drop, 0) == 0) entry.clear();
            if (!entry.empty()) env.push_back(entry);
        }
        env.push_back("WORDGAME_DATA_DIR=" + folder_.string());
        if (!options.embeddedServer) env.push_back("WORDGAME_SERVICES_URL=" + options.url);
        if (!account_.empty()) env.push_back("WORDGAME_SERVICES_ACCOUNT=" + account_);
        // libfaketime comes before the sanitizer's runtime in the library list.
        if (!options.clockOffset.empty())
            env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
        env.insert(env.end(), options.env.begin(), options.env.end());

        std::vector<char*> argv, envp;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);

        RunOutcome outcome;
        outcome.device = name_;
        outcome.account = account_;
        if (spawned != 0) {
            outcome.log = "cannot start the game";
            return outcome;
        }
        auto start = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> killAt;
        if (options.killAfterMs && options.killAfterText.empty())
            killAt = start + std::chrono::milliseconds(*options.killAfterMs);
        const auto deadline = start + std::chrono::minutes(4);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            auto now = std::chrono::steady_clock::now();
            if (!killAt && !options.killAfterText.empty() &&
                ReadFile(logFile).find(options.killAfterText) != std::string::npos)
                killAt = now + std::chrono::milliseconds(options.killAfterMs.value_or(0));
            if ((killAt && now >= *killAt) || now > deadline) {
                outcome.killed = killAt && now >= *killAt;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.log = ReadFile(logFile);
        Parse(outcome);
        return outcome;
    }

private:
    static void Parse(RunOutcome& outcome) {
        static const std::regex round(
            R"(^round \d+ [^:]*: .*?(\d+) hints?\), score -?\d+, coins (-?\d+), experience (\d+),)");
        static const std::regex spent(R"(Coins spent: (\d+),)");
        static const std::regex accepted(R"(Word accepted for \d+; score (\d+))");
        std::istringstream lines(outcome.log);
        std::string line;
        int32_t openScore = 0;  // the score of the round in play, 0 between rounds
        while (std::getline(lines, line)) {
            std::smatch m;
            if (std::regex_search(line, m, round)) {
                outcome.rounds.push_back(
                    {std::stoll(m[3].str()), std::stoll(m[2].str()), std::stoll(m[1].str())});
                openScore = 0;
            } else if (std::regex_search(line, m, accepted)) {
                openScore = std::stoi(m[1].str());
            } else if (std::regex_search(line, m, spent)) {
                outcome.spentCoins += std::stoll(m[1].str());
            } else if (line.rfind("autoplay totals ", 0) == 0) {
                auto totals = json::parse(line.substr(16), nullptr, false);
                if (!totals.is_discarded()) outcome.totals = totals;
            }
        }
        if (outcome.killed && openScore > 0) {
            // Every run plays Rapid Fire, with no boosters.
            const auto factors = ScoreRules::RewardFactorsFor(StaticData::GAMETYPE::RapidFire);
            outcome.unprinted = RunOutcome::Round{
                .experience = ScoreRules::RoundExperience(openScore, factors.experience, 1.0f),
                .coins = ScoreRules::RoundCoins(openScore, factors.coin, 1.0f)};
        }
    }

    std::string name_;
    fs::path folder_;
    std::string account_;
    int runs_ = 0;
};

// The cloud profile of an account as the server holds it.
struct CloudState {
    int64_t coins = 0, experience = 0;
    std::set<std::string> skins, equipment;
    int64_t dailyCoins = 0;  // what the server's claims paid, 50 coins a day of the day count
};

// Reads `account`'s cloud profile through `url`, and its daily-reward streak from `database`.
inline CloudState ReadCloud(const std::string& url, const std::string& database,
                            const std::string& account) {
    auto code = server::test::Http("POST", url + "/v1/dev/code", json{{"account", account}}.dump());
    auto signin = server::test::Http(
        "POST", url + "/v1/auth/signin",
        json{{"provider", "googleplay"}, {"code", code.body.value("code", "")}}.dump());
    std::string token = signin.body.value("sessionToken", "");
    std::string player = signin.body.value("playerId", "");
    auto all = server::test::Http("GET", url + "/v1/cloud/all", "", token);
    CloudState state;
    if (!all.body.is_object() || !all.body.contains("values")) return state;
    for (const auto& [key, value] : all.body["values"].items()) {
        std::string text = value.get<std::string>();
        if (key == "Coins") state.coins = std::stoll(text);
        if (key == "XP") state.experience = std::stoll(text);
        if (key.rfind("UnlockedSkinSlot", 0) == 0 && text.size() > 2)
            state.skins.insert(text.substr(1, text.size() - 2));
        if (key.rfind("Equipment", 0) == 0 && key.rfind("EquipmentSlot", 0) != 0 &&
            key.size() > 10 && text == "1")
            state.equipment.insert(key.substr(9, 1) + ":" + key.substr(10));
    }
    std::unique_ptr<server::SqlConnection> db;
    if (database.rfind("sqlite:", 0) == 0) {
        db = std::make_unique<server::SqliteConnection>(database.substr(7));
    } else {
        db = std::make_unique<server::PostgresConnection>(database);
    }
    auto rows = db->Execute("SELECT streak FROM daily_rewards WHERE player_id = ?", {player}).rows;
    int streak = rows.empty() ? 0 : std::stoi(rows[0][0].value_or("0"));
    // Consecutive days from the account's first: 50, 100, ... up to the day count.
    for (int day = 1; day <= streak; ++day)
        state.dailyCoins += 50 * day;
    return state;
}

}  // namespace wg::devices
