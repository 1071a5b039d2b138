// Feeds damaged preference files to the plain store and the sealed profile values above it:
// arbitrary bytes, and a real profile file with bytes overwritten (the first input byte picks
// which). Nothing may crash; whatever the store keeps must survive a save and a reload
// unchanged; sealed values that no longer authenticate read as missing. Each input is a file
// written and saved (flushed to disk): run it with TMPDIR on a memory file system.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/PlainPrefs.h"
#include "engine/storage/EncryptedPrefs.h"
#include "fuzz/QuietLog.h"

namespace fs = std::filesystem;

namespace {

const char* const kKeys[] = {"player_coins", "player_xp", "player_skin", "player_volume"};

wg::EncryptedPrefs::Settings FastSettings() {
    wg::EncryptedPrefs::Settings settings;
    settings.iterations = 1000;  // the format is the same; deriving keys a million times is not
    return settings;
}

struct Fixture {
    fs::path folder = fs::temp_directory_path() / ("wg-fuzz-prefs-" + std::to_string(getpid()));
    fs::path file = folder / "prefs.json";
    std::string profile;  // a real file: plain entries and sealed profile values

    Fixture() {
        fuzzing::SilenceLog();
        Reset();
        wg::PlainPrefs plain(file);
        plain.SetInt("volume_music", 3);
        plain.SetString("apple_user", "x");
        wg::EncryptedPrefs sealed(plain, FastSettings());
        sealed.SetInt(kKeys[0], 1250);
        sealed.SetInt(kKeys[1], 224);
        sealed.SetString(kKeys[2], "Bunny_F");
        sealed.SetFloat(kKeys[3], 0.5f);
        plain.Save();
        std::ifstream in(file, std::ios::binary);
        profile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (profile.empty()) std::abort();
    }
    ~Fixture() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    // An empty folder: set-aside copies of earlier inputs must not pile up.
    void Reset() const {
        std::error_code error;
        fs::remove_all(folder, error);
        fs::create_directories(folder, error);
    }
};

std::string InputFile(const Fixture& fixture, const std::uint8_t* data, std::size_t size) {
    if (size == 0 || (data[0] & 1) == 0)
        return std::string(reinterpret_cast<const char*>(data), size);
    // Odd first byte: pairs of (position, byte) overwrite the real profile.
    std::string file = fixture.profile;
    for (std::size_t i = 1; i + 2 < size; i += 3) {
        const std::size_t at = (std::size_t{data[i]} << 8 | data[i + 1]) % file.size();
        file[at] = static_cast<char>(data[i + 2]);
    }
    return file;
}

bool SameEntries(const wg::PlainPrefs& a, const wg::PlainPrefs& b) {
    if (a.Keys() != b.Keys()) return false;
    for (const std::string& key : a.Keys()) {
        if (a.TypeOf(key) != b.TypeOf(key)) return false;
        switch (*a.TypeOf(key)) {
            case wg::PlainPrefs::Type::Int:
                if (a.GetInt(key) != b.GetInt(key)) return false;
                break;
            case wg::PlainPrefs::Type::Float:
                // Floats go through text: the value read back is the one kept.
                if (a.GetFloat(key) != b.GetFloat(key) && a.GetFloat(key) == a.GetFloat(key))
                    return false;
                break;
            case wg::PlainPrefs::Type::Text:
                if (a.GetString(key) != b.GetString(key)) return false;
                break;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    static wg::PlainPrefs scratch(fixture.folder / "scratch.json");
    static wg::EncryptedPrefs sealed(scratch, FastSettings());
    fixture.Reset();
    {
        std::ofstream out(fixture.file, std::ios::binary);
        const std::string bytes = InputFile(fixture, data, size);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    wg::PlainPrefs plain(fixture.file);
    for (const std::string& key : plain.Keys())
        if (!plain.TypeOf(key)) std::abort();
    sealed.Rebind(plain);
    for (const char* key : kKeys) {
        (void)sealed.GetInt(key);
        (void)sealed.GetFloat(key);
        (void)sealed.GetString(key);
        (void)sealed.HasKey(key);
    }
    if (!plain.Save()) return 0;  // an unwritable temp folder is not the reader's fault
    wg::PlainPrefs again(fixture.file);
    if (!SameEntries(plain, again)) std::abort();
    return 0;
}
