/*
 * Sets up and sums up one run of the bot. The constructor settles which profile folder is played
 * on, Start creates the bot and hangs printing callbacks on it, and Finish prints the closing
 * figures and turns the number of finished rounds into an exit status. The round callback counts
 * into the session itself, so the session must outlive the bot's last round.
 */
#include "game/autoplay/AutoplaySession.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/menus/Interstitial.h"
#include "services/ads/AdScreen.h"

AutoplaySession::AutoplaySession(int rounds, const std::string& modeName, bool signIn)
    : rounds_(rounds),
      signIn_(signIn),
      mode_(StaticData::GameTypeFromName(modeName).value_or(StaticData::GAMETYPE::Normal)) {
    std::error_code error;
    // An empty variable counts as unset. On this path throwawayFolder_ stays empty, which keeps
    // the destructor from deleting the named folder.
    if (const char* device = std::getenv("WORDGAME_DATA_DIR"); device && *device) {
        std::filesystem::create_directories(device, error);
        wg::Log::Info(std::string("Autoplay: playing on the profile in ") + device);
        return;
    }
    throwawayFolder_ = std::filesystem::temp_directory_path() /
                       ("wordgame-autoplay-" + std::to_string(::getpid()));
    // Process ids are reused, so a run that never reached its destructor may have left a folder of
    // this name.
    std::filesystem::remove_all(throwawayFolder_, error);
    std::filesystem::create_directories(throwawayFolder_, error);
    wg::Paths::SetPersistentDataPath(throwawayFolder_);
}

AutoplaySession::~AutoplaySession() {
    std::error_code error;
    if (!throwawayFolder_.empty()) std::filesystem::remove_all(throwawayFolder_, error);
}

void AutoplaySession::Start(wg::Engine& engine) {
    (void)engine;
    auto& bot = wg::GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
    bot.roundsToPlay = rounds_;
    bot.mode = mode_;
    bot.signIn = signIn_;
    bot.onRound = [this](const AutoPlayer::Summary& summary) {
        ++playedRounds_;
        std::printf("%s\n", AutoPlayer::Describe(summary).c_str());
        // Output to a pipe or file is block-buffered; without the flush a reader would see the
        // rounds late.
        std::fflush(stdout);
    };
    bot.onReport = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    bot_ = &bot;
}

void AutoplaySession::PrintAdverts() const {
    const auto* screen = dynamic_cast<const HouseAdScreen*>(wg::services::ads::AdScreen::Current());
    std::string line = "adverts shown:";
    for (const char* network : {"Chartboost", "CirrusAds", "AdMob"}) {
        // The text ends in a colon only before the first network: "adverts shown: Chartboost 2,
        // CirrusAds 0, AdMob 1". Without a HouseAdScreen the counts are zeros.
        line += std::string(line.back() == ':' ? " " : ", ") + network + " " +
                std::to_string(screen ? screen->Shown(network) : 0);
    }
    std::printf("%s\n", line.c_str());
}

int AutoplaySession::Finish() {
    if (AutoPlayer* bot = bot_.Get()) {
        std::printf("%s\n", bot->DescribeTotals().c_str());
        const FrameTimeSummary& frames = bot->FrameTimes();
        if (frames.Count() > 0) {
            std::printf("frames %llu: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                        static_cast<unsigned long long>(frames.Count()), frames.Quantile(0.5),
                        frames.Quantile(0.99), frames.Worst());
        }
    }
    PrintAdverts();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    // The count lives in the session, so the exit status does not depend on bot_ still resolving.
    if (playedRounds_ < rounds_) {
        wg::Log::Error("Autoplay stopped after " + std::to_string(playedRounds_) + " of " +
                       std::to_string(rounds_) + " rounds");
        return 1;
    }
    return 0;
}
