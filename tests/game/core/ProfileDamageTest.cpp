// A real profile on disk with one byte damaged, at every offset: nothing that still
// authenticates may be lost, and the backup generation brings back what the damage took.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/EncryptedPrefs.h"
#include "tests/game/core/ProfileFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps offsets in the string equal to offsets on disk. A file that cannot be opened
// reads as empty text.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the text is flushed and the file closed by the end of the
// statement, before anything opens it again.
void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// What a key holds, in a form that tells every value and "missing" apart.
template <typename Store>
std::string Describe(const Store& store, const std::string& key) {
    // Checked first, since the getters return defaults for an absent key and those could pass for
    // stored values.
    if (!store.HasKey(key)) return "missing";
    return std::to_string(store.GetInt(key)) + "|" + std::to_string(store.GetFloat(key)) + "|" +
           store.GetString(key);
}

class ProfileDamageTest : public ProfileTest {};

TEST_F(ProfileDamageTest, OneDamagedByteLosesNoValueThatStillAuthenticates) {
    PlayerData::SetupInitialDataValues();
    PlayerData::AddCoins(1250);
    PlayerData::SetCurrentSkinName("Duck_M", 2);
    PlayerData::UnlockEquipment(3, 12, 0);
    Prefs::Save();
    const fs::path file = wg::PlainPrefs::Default().File();
    wg::PlainPrefs::ResetDefault();
    const std::string original = ReadAll(file);

    std::vector<std::string> sealedKeys;
    for (const char* key :
         {"CurrentSkin", "CurrentSkinColorIndex", "UnlockedSkinsCount", "UnlockedSkinSlot0",
          "UnlockedSkinSlot1", "Coins", "XP", "Equipment312"}) {
        sealedKeys.push_back(PlayerData::ID + key);
    }
    for (int t = 0; t < kEquipmentTypeCount; ++t) {
        sealedKeys.push_back(PlayerData::ID + "EquipmentSlot" + std::to_string(t));
    }
    const std::vector<std::string> plainKeys = {PlayerData::ID + "HasData"};

    wg::EncryptedPrefs::Settings settings;
    settings.iterations = 1000;  // as the fixture opened the profile
    // Loaded before any damage, this store keeps the good values in memory and is what sealed is
    // bound to between passes.
    auto intact = std::make_unique<wg::PlainPrefs>(file);
    wg::EncryptedPrefs sealed(*intact, settings);
    // Each entry's value and the bytes it spans in the file, from its name to its brace.
    struct Expected {
        std::string value;
        std::size_t begin, end;
    };
    std::map<std::string, Expected> sealedValues, plainValues;
    // The first closing brace after the name ends the entry. The end is exclusive: a name at 100
    // whose brace is at 180 gives 100 to 181.
    auto span = [&](const std::string& name) {
        const std::size_t begin = original.find("\"" + name + "\"");
        EXPECT_NE(begin, std::string::npos) << name;
        return std::pair{begin, original.find('}', begin) + 1};
    };
    for (const std::string& key : sealedKeys) {
        // A sealed value is filed under the name EntryName gives, so searching the file for the
        // key itself would not find it.
        auto [begin, end] = span(sealed.EntryName(key));
        sealedValues[key] = {Describe(sealed, key), begin, end};
        // A value missing from the start would match the "missing" allowed below and prove
        // nothing.
        ASSERT_NE(sealedValues[key].value, "missing") << key;
    }
    for (const std::string& key : plainKeys) {
        auto [begin, end] = span(key);
        plainValues[key] = {Describe(*intact, key), begin, end};
    }

    const fs::path backup = intact->BackupFile();
    for (std::size_t offset = 0; offset < original.size(); ++offset) {
        // The neighbouring character: the JSON may stay valid or break, and a sealed value
        // fails its authentication.
        std::string damaged = original;
        // Flipping the lowest bit changes the byte but not the length, so the recorded spans still
        // hold: 0 becomes 1, and an opening brace becomes z.
        damaged[offset] = static_cast<char>(damaged[offset] ^ 0x01);
        for (bool withBackup : {true, false}) {
            // The file and the backup are set up again for each pass, as opening a damaged file
            // can set it aside.
            WriteAll(file, damaged);
            withBackup ? WriteAll(backup, original) : (void)fs::remove(backup);
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().string().find(".damaged-") != std::string::npos) {
                    fs::remove_all(entry.path());
                }
            }
            auto plain = std::make_unique<wg::PlainPrefs>(file);
            sealed.Rebind(*plain);
            for (const auto& [key, expected] : sealedValues) {
                const bool touched = offset >= expected.begin && offset < expected.end;
                const std::string value = Describe(sealed, key);
                // With a backup nothing may be lost, even from the damaged entry. Without one,
                // only the entry holding the damaged byte may go missing, and it must never read
                // as a different value.
                if (withBackup || !touched) {
                    ASSERT_EQ(value, expected.value)
                        << key << ", byte " << offset << (withBackup ? " with" : " without")
                        << " a backup";
                } else {
                    ASSERT_TRUE(value == expected.value || value == "missing")
                        << key << " reads " << value << ", byte " << offset;
                }
            }
            // Plain values carry no authentication, so a digit 1 turned into 0 would simply read
            // as 0. They are checked only when the damage lies elsewhere.
            for (const auto& [key, expected] : plainValues) {
                if (offset < expected.begin || offset >= expected.end) {
                    ASSERT_EQ(Describe(*plain, key), expected.value) << key << ", byte " << offset;
                }
            }
            // The store opened for this pass is destroyed at the end of it, so sealed must stop
            // referring to it first.
            sealed.Rebind(*intact);
        }
    }
}

}  // namespace

namespace {

TEST_F(ProfileDamageTest, AFileWhoseEverySealedValueFailsIsSetAsideAndTheBackupOpens) {
    PlayerData::SetupInitialDataValues();
    PlayerData::AddCoins(150);
    Prefs::Save();  // the file and its backup generation
    const fs::path file = wg::PlainPrefs::Default().File();
    wg::PlainPrefs::ResetDefault();

    // Still a well-formed document, but every sealed value moved to another entry's name, where
    // it cannot authenticate.
    auto doc = nlohmann::json::parse(ReadAll(file));
    // Sealed entries are told by their 64-character names; plain ones such as ap_HasData are
    // shorter and stay in place.
    std::vector<std::string> names;
    for (auto& [name, value] : doc["entries"].items())
        if (name.size() == 64) names.push_back(name);
    ASSERT_GT(names.size(), 2u);
    // Kept as a copy because the loop overwrites the first entry. The values rotate by one: names
    // holding A, B, C end up holding B, C, A.
    const auto first = doc["entries"][names.front()];
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        doc["entries"][names[i]] = doc["entries"][names[i + 1]];
    doc["entries"][names.back()] = first;
    WriteAll(file, doc.dump());
    wg::EncryptedPrefs::Settings settings;
    settings.iterations = 1000;           // as the fixture opened the profile
    Prefs::InitEncryptedStore(settings);  // the next launch

    EXPECT_EQ(PlayerData::GetCoinTotal(), 150) << "the backup generation opens";
    EXPECT_TRUE(log.Contains(wg::LogLevel::Error, "is damaged"));
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(folder))
        setAside |= entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_TRUE(setAside);
    // One more change and save, from 150 to 151, writes a new generation; the text that was set
    // aside must not end up as its backup.
    PlayerData::AddCoins(1);
    Prefs::Save();
    EXPECT_NE(ReadAll(file.string() + ".bak"), doc.dump()) << "the damaged file never became it";
    EXPECT_EQ(PlayerData::GetCoinTotal(), 151);
}

}  // namespace
