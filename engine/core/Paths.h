#pragma once
// The game's own folders on the device, after the XDG base directories:
//   data   the profile, its backups, the snapshot file, the services database, the lock
//   config the player's device settings that are not part of the profile (volumes...)
//   state  what the desktop remembers between launches (the window's place)
// $WORDGAME_DATA_DIR keeps a run self-contained: all three are that one folder, so tests and
// several "devices" on one machine never share a setting. Every folder is created on first use
// for its owner alone (0700); the game's own folders left open by an earlier version are
// narrowed, with their files, while a folder the player named is never changed.
#include <filesystem>
#include <string_view>

namespace wg {

class Paths {
public:
    // $WORDGAME_DATA_DIR, else $XDG_DATA_HOME/wordgame, else ~/.local/share/wordgame, where ~
    // is $HOME or, without it, the account's home from the password database. A fallback is
    // logged with the folder it chose.
    static const std::filesystem::path& PersistentDataPath();
    // $WORDGAME_DATA_DIR, else $XDG_CONFIG_HOME/wordgame, else ~/.config/wordgame.
    static const std::filesystem::path& ConfigPath();
    // $WORDGAME_DATA_DIR, else $XDG_STATE_HOME/wordgame, else ~/.local/state/wordgame.
    static const std::filesystem::path& StatePath();
    // Points all three folders at `path` (tests, the bot's throwaway profile).
    static void SetPersistentDataPath(std::filesystem::path path);
    // The folders the environment would choose now, without creating them.
    static std::filesystem::path DefaultPersistentDataPath();
    static std::filesystem::path DefaultConfigPath();
    static std::filesystem::path DefaultStatePath();

    // `name` in `folder`; a file of that name that an earlier version kept in the data folder
    // is moved there first, once (the folder has none yet). A move that fails is logged and
    // the old file is used where it is, so nothing is lost.
    static std::filesystem::path MovedFromDataFolder(const std::filesystem::path& folder,
                                                     std::string_view name);
};

}  // namespace wg
