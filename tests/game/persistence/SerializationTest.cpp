/*
 * Checks that a save map survives the trip to disk and back, and that trouble with the file never
 * surfaces as a crash or a log line. StoreSave turns values into text, serializes and encrypts
 * them into nmb.txt; TryRestoreSave reverses this and returns text pairs. Tests either compare the
 * two ends, or replace the file between them with damaged or foreign bytes. The data path and the
 * Serialization settings are static state shared by the process, so the fixture points them at a
 * scratch folder and at defaults before each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/crypto/Bytes.h"
#include "engine/testing/LogCapture.h"
#include "game/persistence/Serialization.h"
#include "tests/game/persistence/NrbfStream.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using wg::crypto::Bytes;

class SerializationTest : public ::testing::Test {
protected:
    // Both calls must precede the first StoreSave, which takes its target folder and its key from
    // this static state.
    void SetUp() override {
        wg::Paths::SetPersistentDataPath(folder);
        Serialization::Configure({});
    }
    // Some tests configure another key; resetting here keeps it from reaching the next test even
    // when an assertion ends the body early.
    void TearDown() override { Serialization::Configure({}); }

    fs::path File() const { return folder / "nmb.txt"; }
    // A file that cannot be opened gives an empty vector, the same result as a file of zero bytes.
    Bytes ReadFile() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const Bytes& bytes) const {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // The insertion order Coins, CurrentSkin, XP matters, because the round trip test compares
    // entries by position.
    static SaveMap Example() {
        SaveMap save;
        save.Set("Coins", std::int32_t{40});
        save.Set("CurrentSkin", std::string("Duck_M"));
        save.Set("XP", std::int32_t{1200});
        return save;
    }

    wg::test::ScratchFolder folder{"snapshot"};
    wg::harness::LogCapture log;
};

TEST_F(SerializationTest, RoundTripKeepsKeysOrderAndTextForms) {
    SaveMap save = Example();
    save.Set("Ratio", 0.5f);
    save.Set("Coins", std::int32_t{-3});  // replacing keeps the first position
    Serialization::StoreSave(save);
    EXPECT_EQ(Serialization::FilePath(), folder.Path().string() + "/nmb.txt");

    auto restored = Serialization::TryRestoreSave();
    ASSERT_TRUE(restored);
    // Copying into a vector of pairs makes the comparison sensitive to order as well as to
    // content.
    std::vector<std::pair<std::string, std::string>> entries(restored->begin(), restored->end());
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Coins", "-3"}, {"CurrentSkin", "Duck_M"}, {"XP", "1200"}, {"Ratio", "0.5"}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveValueText, NumbersReadBackExactly) {
    // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int, so
    // negating that literal would not have type int.
    EXPECT_EQ(SaveValueToText(std::int32_t{-2147483647 - 1}), "-2147483648");
    EXPECT_EQ(SaveValueToText(std::string("0.5")), "0.5");
    EXPECT_EQ(SaveValueToText(0.5f), "0.5");
    EXPECT_EQ(SaveValueToText(1.0f), "1");
    // The values cover fractions without an exact binary form, 2 to the 24th, where consecutive
    // integers stop being representable, a tiny negative, and the largest finite float. Equality
    // is exact, so the text must carry enough digits to identify each float.
    for (float value : {0.1f, 1.0f / 3.0f, 16777216.0f, 1e10f, -2.5e-20f, 3.4028235e38f}) {
        const std::string text = SaveValueToText(value);
        EXPECT_EQ(std::stof(text), value) << text;
    }
}

TEST_F(SerializationTest, FileIsTheZeroPaddedCiphertextOfTheDictionary) {
    // Values of growing length move the serialized size through every remainder mod 16.
    bool sawWholeBlocks = false;
    for (int length = 0; length < 16; ++length) {
        SaveMap save = Example();
        save.Set("LastLoggedPlayerName", std::string(static_cast<std::size_t>(length), 'n'));
        TextMap texts;
        for (const auto& [key, value] : save) {
            texts.Set(key, SaveValueToText(value));
        }
        const auto plain = Serialization::ObjectToByteArray(texts);
        Serialization::StoreSave(save);
        const Bytes file = ReadFile();
        // Rounds up to whole blocks of 16: 33 bytes become 48, while 32 stay 32, so a full last
        // block gets no extra block of padding.
        const std::size_t expected = (plain.size() + 15) / 16 * 16;
        ASSERT_EQ(file.size(), expected) << "value length " << length;
        // Records that some length hit the case without padding; otherwise the loop could pass
        // without ever testing it.
        sawWholeBlocks |= plain.size() % 16 == 0;

        const Serialization::Settings settings;
        // Default settings match what Configure({}) put in force in SetUp, so this decrypts with
        // the key and vector StoreSave used.
        auto decrypted = Serialization::Decrypt(file, wg::crypto::AsBytes(settings.key),
                                                wg::crypto::AsBytes(settings.iv));
        ASSERT_TRUE(decrypted);
        // Decrypt leaves the zero padding in place, so the expected bytes are the serialized map
        // extended with zeros to the block boundary.
        Bytes padded(plain.begin(), plain.end());
        padded.resize(expected, 0);
        EXPECT_EQ(*decrypted, padded);
    }
    EXPECT_TRUE(sawWholeBlocks);
}

TEST_F(SerializationTest, EmptyPendingMapWritesAnEmptyDictionary) {
    Serialization::StoreSave({});
    EXPECT_EQ(ReadFile().size() % 16, 0u);
    auto restored = Serialization::TryRestoreSave();
    // An empty result and an empty map are different outcomes; the map must be present here.
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->Empty());
}

// Every way the file can be unusable ends in an empty map, and nothing is logged.
TEST_F(SerializationTest, UnusableFilesReadAsAnEmptyMap) {
    // Each apply runs on a freshly stored, valid example file and must leave the default settings
    // in force for the read that follows.
    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"missing", [&] { fs::remove(File()); }},
        {"truncated to a partial block",
         [&] {
             Bytes bytes = ReadFile();
             // Taking 5 bytes off a multiple of 16 leaves a remainder of 11, so the length alone
             // gives this damage away.
             bytes.erase(bytes.end() - 5, bytes.end());
             WriteFile(bytes);
         }},
        {"last block cut off",
         [&] {
             Bytes bytes = ReadFile();
             // Here the length remains a multiple of 16, so the loss can only show in the
             // decrypted content.
             bytes.erase(bytes.end() - 16, bytes.end());
             WriteFile(bytes);
         }},
        {"one byte added",
         [&] {
             Bytes bytes = ReadFile();
             bytes.push_back(0);
             WriteFile(bytes);
         }},
        {"empty", [&] { WriteFile({}); }},
        {"random bytes",
         [&] {
             // The fixed seed gives the same bytes on every run, and keeping the original size
             // means only the content is wrong.
             std::mt19937 random(7);
             Bytes bytes(ReadFile().size());
             for (auto& b : bytes) {
                 b = static_cast<std::uint8_t>(random());
             }
             WriteFile(bytes);
         }},
        {"written with another key",
         [&] {
             // The file is stored under changed settings, which are put back before the read, so
             // writer and reader disagree.
             Serialization::Configure({"pLo8-ra3Ne6Qk1Z-", "!Hd3=9TkWm%5C&Q2"});
             Serialization::StoreSave(Example());
             Serialization::Configure({});
         }},
        {"written with another vector",
         [&] {
             Serialization::Configure({"pLo8-ra3Ne6Qk1Z_", "!Hd3=9TkWm%5C&Q3"});
             Serialization::StoreSave(Example());
             Serialization::Configure({});
         }},
        {"a folder in its place",
         [&] {
             // The file has to go first, since a directory cannot be created under a name that a
             // regular file holds.
             fs::remove(File());
             fs::create_directory(File());
         }},
    };
    for (const Damage& damage : damages) {
        // Unlike remove, remove_all also clears a folder with contents and accepts a missing path,
        // so entries may stand in any order.
        fs::remove_all(File());
        Serialization::StoreSave(Example());
        damage.apply();
        auto restored = Serialization::TryRestoreSave();
        ASSERT_TRUE(restored) << damage.name;
        EXPECT_TRUE(restored->Empty()) << damage.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SerializationTest, OtherObjectReadsAsNothing) {
    nrbftest::Stream stream;
    // The stream is well formed and encrypted with the right key, but its root is a string. That
    // yields no value at all, whereas a damaged file yields an empty map.
    stream.Header().String(1, "not a dictionary").End();
    const Serialization::Settings settings;
    auto encrypted = Serialization::Encrypt(stream.bytes, wg::crypto::AsBytes(settings.key),
                                            wg::crypto::AsBytes(settings.iv));
    ASSERT_TRUE(encrypted);
    // StoreSave has not run in this test, and an ofstream does not create directories.
    fs::create_directories(folder);
    WriteFile(*encrypted);
    EXPECT_FALSE(Serialization::TryRestoreSave().has_value());
}

TEST_F(SerializationTest, FailedWritesAreSilentAndKeepTheOldFile) {
    Serialization::StoreSave(Example());
    const Bytes before = ReadFile();

    // The write goes through a temporary beside the file; when that cannot be made the old
    // file stays as it was (a folder blocks it even for a privileged user).
    fs::create_directory(folder / ("nmb.txt.tmp" + std::to_string(::getpid())));
    // Its content differs from the example, so an overwrite would show up in the byte comparison.
    SaveMap other;
    other.Set("Coins", std::int32_t{1});
    Serialization::StoreSave(other);
    EXPECT_EQ(ReadFile(), before);

    // A data folder that cannot exist: its path runs through a file.
    wg::Paths::SetPersistentDataPath(File() / "inside");
    Serialization::StoreSave(other);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SerializationTest, ASecondCopyOfTheGameLeavesTheFirstOnesSnapshot) {
    Serialization::StoreSave(Example());
    const Bytes before = ReadFile();
    // Drops the process's default store so that its next use opens it anew, while the first copy
    // holds the folder.
    wg::PlainPrefs::ResetDefault();
    {
        // The first copy holds the folder; this process's store then opens read-only.
        wg::PlainPrefs first(folder / "prefs.json", wg::PlainPrefs::Locking::OnePerFolder);
        SaveMap other;
        other.Set("Coins", std::int32_t{1});
        Serialization::StoreSave(other);
        EXPECT_TRUE(wg::PlainPrefs::Default().ReadOnly());
        EXPECT_EQ(ReadFile(), before);
        // Done while the first copy still exists, so the read-only store is not left behind as the
        // default for later code.
        wg::PlainPrefs::ResetDefault();
    }
}

}  // namespace
