#pragma once
// The persistent data folder: where preferences and save files live.
#include <filesystem>

namespace wg {

class Paths {
public:
    // $WORDGAME_DATA_DIR, else $XDG_DATA_HOME/wordgame, else ~/.local/share/wordgame, where ~
    // is $HOME or, without it, the account's home from the password database; created on first
    // use. A fallback is logged with the folder it chose.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    // The folder PersistentDataPath() would choose from the environment now, without creating
    // it.
    static std::filesystem::path DefaultPersistentDataPath();
};

}  // namespace wg
