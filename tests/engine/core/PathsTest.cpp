// Where the data folder goes when the environment does not say.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Paths.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Unsets a variable for the scope of a test and puts it back afterwards.
class Unset {
public:
    // The value is copied before the variable is removed, since the pointer from getenv need not
    // stay valid. A variable that was not set leaves saved_ empty.
    explicit Unset(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
        ::unsetenv(name);
    }
    ~Unset() {
        // With nothing saved, the destructor leaves the variable as the test left it.
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Paths, WithoutHomeTheProfileGoesToTheAccountsHomeAndSaysSo) {
    Unset dataDir("WORDGAME_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
    wg::harness::LogCapture log;
    // The account database gives the home folder without consulting HOME.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const fs::path expected = fs::path(account->pw_dir) / ".local" / "share" / "wordgame";
    EXPECT_EQ(wg::Paths::DefaultPersistentDataPath(), expected);
    EXPECT_TRUE(log.Contains(wg::LogLevel::Warning, "HOME is not set"));
    EXPECT_TRUE(log.Contains(wg::LogLevel::Warning, expected.string()));
}

TEST(Paths, TheEnvironmentChoosesFirst) {
    Unset dataDir("WORDGAME_DATA_DIR"), data("XDG_DATA_HOME"), config("XDG_CONFIG_HOME"),
        state("XDG_STATE_HOME"), home("HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(wg::Paths::DefaultPersistentDataPath(), "/home/someone/.local/share/wordgame");
    EXPECT_EQ(wg::Paths::DefaultConfigPath(), "/home/someone/.config/wordgame");
    EXPECT_EQ(wg::Paths::DefaultStatePath(), "/home/someone/.local/state/wordgame");
    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::setenv("XDG_CONFIG_HOME", "/config", 1);
    ::setenv("XDG_STATE_HOME", "/state", 1);
    EXPECT_EQ(wg::Paths::DefaultPersistentDataPath(), "/data/wordgame");
    EXPECT_EQ(wg::Paths::DefaultConfigPath(), "/config/wordgame");
    EXPECT_EQ(wg::Paths::DefaultStatePath(), "/state/wordgame");
    // One folder for everything: a run with its own data folder shares no setting.
    ::setenv("WORDGAME_DATA_DIR", "/here", 1);
    EXPECT_EQ(wg::Paths::DefaultPersistentDataPath(), "/here");
    EXPECT_EQ(wg::Paths::DefaultConfigPath(), "/here");
    EXPECT_EQ(wg::Paths::DefaultStatePath(), "/here");
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("WORDGAME_DATA_DIR");
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// The folders are their owner's alone, also those an earlier version left open to others,
// and a file left in the data folder by an earlier version moves once to its new place.
TEST(Paths, FoldersArePrivateAndOldFilesMoveOnce) {
    const wg::test::ScratchFolder root("paths");
    const fs::path data = root / "data", state = root / "state";
    fs::create_directories(data);
    fs::permissions(data, fs::perms(0755));
    std::ofstream(data / "window.txt") << "10 20 400 700 0\n";
    std::ofstream(data / "wordgame-services.sqlite") << "db";
    fs::permissions(data / "wordgame-services.sqlite", fs::perms(0644));

    wg::Paths::SetPersistentDataPath(data);
    EXPECT_EQ(ModeOf(data), 0700u);
    EXPECT_EQ(ModeOf(data / "wordgame-services.sqlite"), 0600u);

    fs::create_directories(state);
    const fs::path moved = wg::Paths::MovedFromDataFolder(state, "window.txt");
    EXPECT_EQ(moved, state / "window.txt");
    EXPECT_FALSE(fs::exists(data / "window.txt"));
    std::ifstream in(moved);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "10 20 400 700 0");

    // Once only: a newer file in the new place is never replaced by an old one.
    std::ofstream(data / "window.txt") << "stale\n";
    EXPECT_EQ(wg::Paths::MovedFromDataFolder(state, "window.txt"), state / "window.txt");
    EXPECT_TRUE(fs::exists(data / "window.txt"));
    // The data folder itself as the new place (WORDGAME_DATA_DIR): nothing moves.
    EXPECT_EQ(wg::Paths::MovedFromDataFolder(data, "window.txt"), data / "window.txt");
}

}  // namespace
