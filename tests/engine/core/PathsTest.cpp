// Where the data folder goes when the environment does not say.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Paths.h"
#include "engine/testing/LogCapture.h"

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

// Each variable set below outranks the ones before it. XDG_DATA_HOME still gets the game's folder
// appended, while WORDGAME_DATA_DIR is used exactly as given.
TEST(Paths, TheEnvironmentChoosesFirst) {
    Unset dataDir("WORDGAME_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(wg::Paths::DefaultPersistentDataPath(), "/home/someone/.local/share/wordgame");
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(wg::Paths::DefaultPersistentDataPath(), "/data/wordgame");
    ::setenv("WORDGAME_DATA_DIR", "/here", 1);
    EXPECT_EQ(wg::Paths::DefaultPersistentDataPath(), "/here");
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("WORDGAME_DATA_DIR");
}

}  // namespace
