/*
 * Checks an encrypted key-value store layered over a plain one that keeps a file: values
 * round-trip, names and values stay out of the file's text, and damaged or foreign entries read as
 * missing. The fixture owns the plain store and the tests build encrypted stores on top, so a test
 * can reach beneath the encryption by writing to the plain store under an EntryName. The captured
 * log matters as much as the values, because a warning separates an entry that fails its check
 * from one that is merely absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/PlainPrefs.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/testing/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace wg {
namespace {

namespace fs = std::filesystem;

// Member order matters: `file` is built from `folder`, and destruction runs backwards, so the
// plain store goes before the folder that holds its file.
class EncryptedPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { plain = std::make_unique<PlainPrefs>(file); }

    // Each call makes a new store over the same plain one, so what one call writes another with
    // equal settings can find.
    EncryptedPrefs Store(EncryptedPrefs::Settings settings = Fast()) {
        return EncryptedPrefs(*plain, settings);
    }
    static EncryptedPrefs::Settings Fast() {
        EncryptedPrefs::Settings settings;
        settings.iterations = 1000;
        return settings;
    }
    // A file that cannot be opened gives empty text, in which no search finds anything; the caller
    // therefore asserts the save first.
    std::string FileText() const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::ScratchFolder folder{"storage"};
    fs::path file = folder / "prefs.json";
    std::unique_ptr<PlainPrefs> plain;
    harness::LogCapture log;
};

TEST_F(EncryptedPrefsTest, RoundTripsEachTypeThroughTheFile) {
    {
        EncryptedPrefs store = Store(EncryptedPrefs::Settings{});  // the shipped settings
        store.SetInt("ap_Coins", -60);
        store.SetFloat("ap_Volume", 0.25f);
        store.SetString("ap_CurrentSkin", "Bunny_F");
        store.SetString("ap_Empty", "");
        ASSERT_TRUE(store.Save());
    }
    const std::string text = FileText();
    for (const char* secret : {"ap_Coins", "CurrentSkin", "Bunny_F", "Rm4Md6SvXi1KlPj8"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " is stored in the clear";
    }

    // A fresh plain store has only the file to take values from. The block above has already ended
    // the first encrypted store, so it does not outlive the plain store it was built on.
    plain = std::make_unique<PlainPrefs>(file);
    EncryptedPrefs reopened = Store(EncryptedPrefs::Settings{});
    EXPECT_EQ(reopened.GetInt("ap_Coins"), -60);
    EXPECT_EQ(reopened.GetFloat("ap_Volume"), 0.25f);
    EXPECT_EQ(reopened.GetString("ap_CurrentSkin"), "Bunny_F");
    EXPECT_TRUE(reopened.HasKey("ap_Empty"));
    EXPECT_EQ(reopened.GetString("ap_Empty"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// A value of another type is not converted: the string "12" reads as 0 through GetInt. It is also
// no fault, so unlike a damaged entry it logs nothing.
TEST_F(EncryptedPrefsTest, MissingOrOtherTypeReadsAsTheMissingValue) {
    EncryptedPrefs store = Store();
    EXPECT_FALSE(store.HasKey("ap_XP"));
    EXPECT_EQ(store.GetInt("ap_XP"), 0);
    EXPECT_EQ(store.GetFloat("ap_XP"), 0.0f);
    EXPECT_EQ(store.GetString("ap_XP"), "");
    store.SetString("ap_XP", "12");
    EXPECT_EQ(store.GetInt("ap_XP"), 0);
    EXPECT_EQ(store.GetFloat("ap_XP"), 0.0f);
    store.SetInt("ap_XP", 12);
    EXPECT_EQ(store.GetString("ap_XP"), "");
    EXPECT_EQ(store.GetInt("ap_XP"), 12);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(EncryptedPrefsTest, KeyNamesDependOnTheSecretsAndTheFullKey) {
    EncryptedPrefs store = Store();
    EncryptedPrefs::Settings otherSalt = Fast();
    otherSalt.salt = "Gt5JhY3uPa9KeX2e";
    EXPECT_NE(store.EntryName("ap_Coins"), store.EntryName("player_Coins"));
    EXPECT_NE(store.EntryName("ap_Coins"), Store(otherSalt).EntryName("ap_Coins"));
    EXPECT_EQ(store.EntryName("ap_Coins").size(), 64u);
}

// Every way a stored value can stop being the one this store wrote: it reads as missing,
// with a single warning however often it is read.
TEST_F(EncryptedPrefsTest, UnauthenticValuesReadAsMissingWithOneWarning) {
    EncryptedPrefs store = Store();
    store.SetInt("ap_Coins", 40);
    store.SetInt("ap_XP", 1200);
    const std::string coins = store.EntryName("ap_Coins");
    const std::string xp = store.EntryName("ap_XP");

    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    const std::string sealedCoins = plain->GetString(coins);
    std::string flipped = sealedCoins;
    // Picks a letter that differs from the one already there. Both are base64 characters, so the
    // text still decodes and the damage has to be caught by the check on the content.
    flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
    const Damage damages[] = {
        {"changed ciphertext", [&] { plain->SetString(coins, flipped); }},
        {"value moved from another entry", [&] { plain->SetString(coins, plain->GetString(xp)); }},
        {"not base64", [&] { plain->SetString(coins, "%%%%"); }},
        {"too short", [&] { plain->SetString(coins, "AQID"); }},
        {"plain number in its place", [&] { plain->SetInt(coins, 40); }},
    };
    for (const Damage& damage : damages) {
        // Undoes the previous row's damage, and the write also lets the entry warn again. The log
        // is cleared afterwards so that it holds only what this row causes.
        store.SetInt("ap_Coins", 40);
        log.Clear();
        damage.apply();
        EXPECT_EQ(store.GetInt("ap_Coins"), 0) << damage.name;
        EXPECT_FALSE(store.HasKey("ap_Coins")) << damage.name;
        EXPECT_EQ(store.GetString("ap_Coins"), "") << damage.name;
        // Three reads have failed by now, yet only the first may warn.
        EXPECT_EQ(log.Count(LogLevel::Warning, "ap_Coins"), 1u) << damage.name;
        EXPECT_EQ(store.GetInt("ap_XP"), 1200) << damage.name;
    }

    // Writing the entry again makes it good, and a later fault is reported afresh.
    store.SetInt("ap_Coins", 7);
    EXPECT_EQ(store.GetInt("ap_Coins"), 7);
    log.Clear();
    plain->SetString(coins, flipped);
    EXPECT_EQ(store.GetInt("ap_Coins"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(EncryptedPrefsTest, AnotherPasswordSeesNothing) {
    Store().SetString("ap_CurrentSkin", "Duck_M");
    EncryptedPrefs::Settings other = Fast();
    other.password = "Rm9Qw0PyGr5EuQm8";
    EncryptedPrefs otherStore(*plain, other);
    // Names are keyed too, so the entry is simply absent: nothing to warn about.
    EXPECT_FALSE(otherStore.HasKey("ap_CurrentSkin"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    // A value sealed under the first password, placed under this store's name, fails.
    plain->SetString(otherStore.EntryName("ap_CurrentSkin"),
                     plain->GetString(Store().EntryName("ap_CurrentSkin")));
    // The log is not cleared in this test, so the count of one below belongs entirely to this
    // read.
    EXPECT_EQ(otherStore.GetString("ap_CurrentSkin"), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// Clearing reaches entries written directly to the plain store, such as MusicVolume here, not just
// the encrypted ones.
TEST_F(EncryptedPrefsTest, DeleteAllClearsThePlainStoreToo) {
    EncryptedPrefs store = Store();
    store.SetInt("ap_Coins", 40);
    plain->SetFloat("MusicVolume", 0.5f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("ap_Coins"));
    EXPECT_TRUE(plain->Keys().empty());
    store.DeleteKey("ap_Coins");  // deleting what is gone is harmless
}

}  // namespace
}  // namespace wg
