// The plain preference store: typed entries, atomic saves, damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/testing/HeadlessApp.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(PlainPrefs, TypedEntriesSurviveASaveAndReload) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "p.json";
    {
        PlainPrefs prefs(file);
        prefs.SetInt("coins", 1250);
        prefs.SetFloat("music", 0.35f);
        prefs.SetString("name",
                        "b\xC3\xA9"
                        "a \xFF");  // invalid UTF-8 must not stop the save
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    PlainPrefs again(file);
    EXPECT_EQ(again.GetInt("coins"), 1250);
    EXPECT_EQ(again.GetFloat("music"), 0.35f);
    EXPECT_EQ(again.GetString("name").substr(0, 4),
              "b\xC3\xA9"
              "a");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("music", -1), -1) << "another type reads as the fallback";
    EXPECT_EQ(again.TypeOf("coins"), PlainPrefs::Type::Int);
    again.DeleteAll();
    EXPECT_TRUE(again.Keys().empty());
}

TEST(PlainPrefs, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    harness::HeadlessApp app;
    for (const char* content : {"{\"format\":1,\"entries\":{\"a\":{\"int\":", "\x00\x01garbage",
                                "[1,2,3]", "{\"format\":1,\"entries\":{\"a\":{\"int\":\"x\"}}}"}) {
        const fs::path file = app.DataFolder() / "bad.json";
        std::ofstream(file, std::ios::binary) << content;
        app.Logs().Clear();
        PlainPrefs prefs(file);
        EXPECT_TRUE(prefs.Keys().empty());
        EXPECT_EQ(app.Logs().Errors(), 1u);
        EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
        prefs.SetInt("fresh", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(PlainPrefs(file).GetInt("fresh"), 1);
        fs::remove(file);
    }
}

TEST(PlainPrefs, AKillDuringSavesNeverLeavesATornFile) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "crash.json";
    {
        PlainPrefs seed(file);
        seed.SetString("blob", std::string(20000, 'a'));
        ASSERT_TRUE(seed.Save());
    }
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlainPrefs prefs(file);
            for (int i = 0;; ++i) {
                prefs.SetString("blob", std::string(20000, i % 2 ? 'b' : 'a'));
                prefs.SetInt("i", i);
                prefs.Save();
            }
        }
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const auto doc = nlohmann::json::parse(ReadAll(file));  // throws on a torn file
        const std::string blob = doc["entries"]["blob"]["text"];
        EXPECT_EQ(blob.size(), 20000u);
        EXPECT_TRUE(blob == std::string(20000, 'a') || blob == std::string(20000, 'b'));
    }
}
