#pragma once
// The persistent data folder: where preferences and save files live.
#include <filesystem>

namespace wg {

class Paths {
public:
    // $WORDGAME_DATA_DIR, else $XDG_DATA_HOME/wordgame, else ~/.local/share/wordgame; created
    // on first use.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
};

}  // namespace wg
