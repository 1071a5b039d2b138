// The plain preference store: typed entries, atomic saves, damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/testing/HeadlessApp.h"

using namespace wg;
namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& file) {
    // Binary mode hands over the bytes unchanged, which the comparison with a damaged original
    // relies on.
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
        // The literal is split because a hex escape takes in every hex digit that follows: \xA9
        // directly before "a" would be read as one longer escape.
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
    // Four bytes are compared: b, the two of the accented letter, and a. What becomes of the
    // invalid byte after them is left open.
    EXPECT_EQ(again.GetString("name").substr(0, 4),
              "b\xC3\xA9"
              "a");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("music", -1), -1) << "another type reads as the fallback";
    EXPECT_EQ(again.TypeOf("coins"), PlainPrefs::Type::Int);
    again.DeleteAll();
    EXPECT_TRUE(again.Keys().empty());
}

// The names of the set-aside copies of `file`, sorted.
std::vector<std::string> SetAsideCopies(const fs::path& file) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Matching the whole file name with the marker keeps copies of other files in the folder
        // out of the list.
        if (name.starts_with(file.filename().string() + ".damaged-")) names.push_back(name);
    }
    // A directory is listed in no particular order; sorting makes front() and index 0 dependable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PlainPrefs, ADamagedFileKeepsWhatCanBeReadAndEachIncidentItsOwnCopy) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "bad.json";
    const std::string good =
        "{\"format\":1,\"entries\":{\"a\":{\"int\":7},\"b\":{\"text\":\"x\"}}}";
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> kept;
    };
    // The first case loses its last 12 characters and so ends inside the entry "b", leaving "a"
    // whole. The garbage passes its length, 9, because its first byte is zero and would otherwise
    // end the string. In the last case the name around the entries and the braces are broken, yet
    // both entries are found by their own shape.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 12), {"a"}},
        {"garbage", std::string("\x00\x01garbage", 9), {}},
        {"not an object", "[1,2,3]", {}},
        {"an entry of the wrong type",
         "{\"format\":1,\"entries\":{\"a\":{\"int\":\"x\"},"
         "\"b\":{\"text\":\"x\"}}}",
         {"b"}},
        {"broken around intact entries",
         "{\"format\":1,\"entr\xff\":{\"a\":{\"int\":7},}}}\"b\": "
         "{ \"text\" : \"x\" }",
         {"a", "b"}},
    };
    // The copies stay in the folder from case to case, so their number must grow by exactly one
    // each time.
    std::size_t incidents = 0;
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        // Cleared before the store opens, so the one error counted below belongs to this case.
        app.Logs().Clear();
        PlainPrefs prefs(file);
        EXPECT_EQ(prefs.Keys(), c.kept) << c.name;
        EXPECT_EQ(app.Logs().Errors(), 1u) << c.name;
        EXPECT_EQ(SetAsideCopies(file).size(), ++incidents) << c.name << ": no copy overwritten";
        prefs.SetInt("fresh", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(PlainPrefs(file).GetInt("fresh"), 1);
        // A backup from this round would lend its entries to the next damaged file and hide what
        // that file yields by itself.
        fs::remove(prefs.BackupFile());
    }
    // After four more incidents the first copy still holds the first case's exact bytes.
    EXPECT_EQ(ReadAll(file.parent_path() / SetAsideCopies(file).front()), cases[0].content);
}

TEST(PlainPrefs, AFileThatCannotBeReadIsMovedAsideAndTheBackupOpens) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "p.json";
    {
        PlainPrefs first(file);
        first.SetInt("coins", 40);
        ASSERT_TRUE(first.Save());
        ASSERT_TRUE(first.Save());  // the first file is now the backup
    }
    fs::remove(file);
    // A folder with something in it cannot be replaced by renaming a file over it, so it has to be
    // moved away whole; "inside" shows later that its content went along.
    fs::create_directories(file / "inside");
    PlainPrefs prefs(file);  // must not throw
    EXPECT_EQ(prefs.GetInt("coins"), 40);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "a folder is in its place"));
    ASSERT_EQ(SetAsideCopies(file).size(), 1u);
    EXPECT_TRUE(fs::is_directory(file.parent_path() / SetAsideCopies(file)[0] / "inside"));
    prefs.SetInt("coins", 41);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(PlainPrefs(file).GetInt("coins"), 41);
}

TEST(PlainPrefs, EntriesTheFileLostComeBackFromTheBackupGeneration) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "p.json";
    {
        PlainPrefs prefs(file);
        prefs.SetInt("coins", 40);
        prefs.SetString("skin", "Duck_M");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("coins", 45);
        ASSERT_TRUE(prefs.Save());
    }
    // A save turns the file before it into the backup, so after saving 40 and then 45 the backup
    // holds 40. It is an ordinary store file and opens as one.
    EXPECT_EQ(PlainPrefs(PlainPrefs(file).BackupFile()).GetInt("coins"), 40) << "one save back";
    std::string text = ReadAll(file);
    // The invalid byte spoils the name of one entry and leaves "coins" intact; dropping the last
    // brace below also leaves the document unclosed.
    text.replace(text.find("\"skin\""), 6, "\"sk\xffn\"");
    text.erase(text.rfind('}'));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    PlainPrefs prefs(file);
    EXPECT_EQ(prefs.GetInt("coins"), 45) << "an intact entry keeps its latest value";
    EXPECT_EQ(prefs.GetString("skin"), "Duck_M") << "a lost one comes from the backup";
    ASSERT_TRUE(prefs.Save());
    // Had the save moved the damaged file into the backup's place, this would read 45, and the
    // good older generation would be gone.
    EXPECT_EQ(PlainPrefs(prefs.BackupFile()).GetInt("coins"), 40)
        << "a damaged file never becomes the backup";
}

// What a layer above vouches for: texts starting "ok" are authentic, "bad" damaged.
std::optional<bool> Vouch(std::string_view name, std::string_view text) {
    // No answer means the entry is not the checker's to judge, which is how "plain" keeps its
    // "bad" text; true and false are verdicts on the others.
    if (!name.starts_with("sealed")) return std::nullopt;
    return text.starts_with("ok");
}

TEST(PlainPrefs, EntriesThatFailTheirCheckAreMendedFromTheBackup) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "p.json";
    {
        PlainPrefs prefs(file);
        prefs.SetString("sealed1", "ok 1");
        prefs.SetString("sealed2", "ok 2");
        prefs.SetString("sealed5", "bad in both generations");
        ASSERT_TRUE(prefs.Save());
        // The second generation spoils sealed2, which the backup has intact, and adds sealed4,
        // which the backup lacks. sealed5 stays bad in both.
        prefs.SetString("sealed2", "bad");
        prefs.SetString("sealed4", "bad");
        prefs.SetString("plain", "bad");
        ASSERT_TRUE(prefs.Save());
    }
    PlainPrefs prefs(file);
    // The count covers entries restored from the backup, here sealed2 alone; sealed4 and sealed5
    // are dropped without being counted.
    EXPECT_EQ(prefs.RepairFromBackup(Vouch), 1);
    EXPECT_EQ(prefs.GetString("sealed1"), "ok 1");
    EXPECT_EQ(prefs.GetString("sealed2"), "ok 2") << "from the backup";
    EXPECT_FALSE(prefs.HasKey("sealed4")) << "nothing to mend it with: dropped, kept aside";
    EXPECT_FALSE(prefs.HasKey("sealed5"));
    EXPECT_EQ(prefs.GetString("plain"), "bad") << "not the checker's entry";
    EXPECT_EQ(SetAsideCopies(file).size(), 1u);
    EXPECT_EQ(prefs.RepairFromBackup(Vouch), 0) << "mended once";

    // A store whose checker vouches for nothing was opened with other secrets: left alone.
    PlainPrefs other(file);
    EXPECT_EQ(other.RepairFromBackup([](std::string_view, std::string_view) { return false; }), 0);
    // The entry dropped above is still in the file that this store read, and a checker that
    // rejects everything must not cost it any entry.
    EXPECT_TRUE(other.HasKey("sealed4"));
}

TEST(PlainPrefs, ASecondCopyOnTheFolderOpensReadOnlyAndNeverWrites) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "p.json";
    // Held by pointer so that the test can end the holder, and with it the lock, partway through.
    auto first = std::make_unique<PlainPrefs>(file, PlainPrefs::Locking::OnePerFolder);
    first->SetInt("coins", 40);
    ASSERT_TRUE(first->Save());
    EXPECT_FALSE(first->ReadOnly());

    PlainPrefs second(file, PlainPrefs::Locking::OnePerFolder);
    EXPECT_TRUE(second.ReadOnly());
    EXPECT_EQ(second.GetInt("coins"), 40) << "it still reads";
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "already running"));
    second.SetInt("coins", 0);
    EXPECT_FALSE(second.Save());
    EXPECT_NE(second.SaveError().find("already running"), std::string::npos);
    // Read from disk by a store opened without the folder lock: the refused save has left the
    // holder's value in place.
    EXPECT_EQ(PlainPrefs(file).GetInt("coins"), 40);

    // Only the holder takes the lock file away, when it lets go.
    const fs::path lockFile = app.DataFolder() / FolderLock::kFileName;
    { PlainPrefs readOnly(file, PlainPrefs::Locking::OnePerFolder); }
    EXPECT_TRUE(fs::exists(lockFile));
    first.reset();
    EXPECT_FALSE(fs::exists(lockFile));

    // Another process holds it the same way; the lock goes with the process that held it, even
    // when it dies and leaves the file behind.
    int ready[2];
    // The child writes one byte once its store is open, and the parent's read blocks until then,
    // so the parent cannot open the folder too early.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlainPrefs held(file, PlainPrefs::Locking::OnePerFolder);
        const char byte = held.ReadOnly() ? 'r' : 'w';
        (void)!write(ready[1], &byte, 1);
        // The child keeps the lock until it is killed. Should a signal wake it instead, _exit ends
        // it without running the test program's own cleanup.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'w');
    EXPECT_TRUE(PlainPrefs(file, PlainPrefs::Locking::OnePerFolder).ReadOnly());
    // SIGKILL lets no destructor run, so the lock file stays and the system alone releases the
    // lock.
    kill(child, SIGKILL);
    // Waiting makes sure the child is really gone before the folder is opened again; without it
    // the next line could still meet the old lock.
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(PlainPrefs(file, PlainPrefs::Locking::OnePerFolder).ReadOnly());
    close(ready[0]);
    close(ready[1]);
}

TEST(PlainPrefs, AKillDuringSavesNeverLeavesATornFile) {
    harness::HeadlessApp app;
    const fs::path file = app.DataFolder() / "crash.json";
    {
        PlainPrefs seed(file);
        // A complete file exists before the first round, so the parse below has something to read
        // even if a child dies before its first save.
        seed.SetString("blob", std::string(20000, 'a'));
        ASSERT_TRUE(seed.Save());
    }
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlainPrefs prefs(file);
            // The loop has no way out: the child saves over and over until the parent kills it.
            for (int i = 0;; ++i) {
                // Each save fills the blob with one letter, so a mixture of two saves or a short
                // one is recognisable below.
                prefs.SetString("blob", std::string(20000, i % 2 ? 'b' : 'a'));
                prefs.SetInt("i", i);
                prefs.Save();
            }
        }
        // The delay grows from 20 ms to 55 ms over the six rounds, so the kills fall at different
        // moments of the child's work.
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const auto doc = nlohmann::json::parse(ReadAll(file));  // throws on a torn file
        const std::string blob = doc["entries"]["blob"]["text"];
        EXPECT_EQ(blob.size(), 20000u);
        EXPECT_TRUE(blob == std::string(20000, 'a') || blob == std::string(20000, 'b'));
    }
    // The kills left temporary files; the next open clears them, but a read-only copy leaves
    // them, as they may be the holder's save in progress.
    auto temporaries = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            count += entry.path().filename().string().find(".tmp") != std::string::npos;
        }
        return count;
    };
    // Planted by hand, so the clearing is tested even if no kill happened to leave a temporary
    // file.
    std::ofstream(file.string() + ".tmp4242") << "left";
    {
        PlainPrefs holder(file, PlainPrefs::Locking::OnePerFolder);
        EXPECT_EQ(temporaries(), 0);
        // Written while the holder is open, this stands for its unfinished save; the second store
        // opens read-only and must leave it there.
        std::ofstream(file.string() + ".tmp4242") << "in progress";
        PlainPrefs second(file, PlainPrefs::Locking::OnePerFolder);
        EXPECT_EQ(temporaries(), 1);
    }
}
