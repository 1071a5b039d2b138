#pragma once
// One self-playing run of the program (wordgame --autoplay): a throwaway profile folder, the
// bot in the persistent scene, a summary line per round on standard output, and the frame
// times and peak memory at the end.
#include <filesystem>
#include <string>

#include "engine/core/Ref.h"
#include "game/autoplay/AutoPlayer.h"

namespace wg {
class Engine;
}

class AutoplaySession {
public:
    // Plays on the profile in $WORDGAME_DATA_DIR when that is set, so that one folder is one
    // device across runs; otherwise points the persistent data folder at a fresh temporary one,
    // removed at the end, so the player's own profile is never touched.
    // With `signIn` the bot signs in on the title, as the data folder's own device account
    // unless --services-account names one.
    AutoplaySession(int rounds, const std::string& modeName, bool signIn = false);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // Puts the bot into `engine`'s persistent scene; call before the first frame.
    void Start(wg::Engine& engine);
    // Prints the closing figures (the bot's totals line among them); the exit status: 0 when
    // every round was played.
    int Finish();

private:
    // Interstitials shown per network.
    void PrintAdverts() const;

    int rounds_;
    bool signIn_;
    StaticData::GAMETYPE mode_;
    std::filesystem::path throwawayFolder_;  // empty when playing in $WORDGAME_DATA_DIR
    wg::Ref<AutoPlayer> bot_;
    int playedRounds_ = 0;
};
