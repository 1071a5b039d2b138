#pragma once
// An encrypted preference store layered on the plain one. Key names are replaced by a keyed
// hash (HMAC-SHA256) and values are sealed with AES-256-GCM under keys derived from a
// password and a salt (PBKDF2-SHA256); each sealed value carries its type and is bound to
// its entry name, so a value moved to another entry fails like a changed one. A value that
// fails authentication (changed, or written under another password) reads as missing and
// logs one warning.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>

#include "engine/core/PlainPrefs.h"
#include "engine/crypto/Bytes.h"

namespace wg {

class EncryptedPrefs {
public:
    struct Settings {
        std::string password = "Rm2Tq8LpVw4NzHc7";
        std::string salt = "Gt5JhY3uPa9KeX2d";
        int iterations = 100000;  // PBKDF2 rounds; part of the stored format
    };

    // Derives the keys once; `plain` must outlive this store.
    EncryptedPrefs(PlainPrefs& plain, const Settings& settings);

    // Missing, unauthenticated, or holding another type: 0, 0.0 or empty text.
    std::int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    // The value in its own type, for a reader that does not know the key's type; nothing when
    // missing or unauthentic.
    using Value = std::variant<std::string, std::int32_t, float>;
    std::optional<Value> Get(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Whether an authentic entry exists under this key.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Clears the whole plain store underneath, entries of every kind included.
    void DeleteAll();
    // Flushes the plain store to disk; false when its file could not be written.
    bool Save();

    // The plain store underneath, and a switch to another one (with the same keys), for an
    // owner whose plain store was replaced.
    PlainPrefs& Plain() const { return *plain_; }
    // Rebinding mends the new plain store (below).
    void Rebind(PlainPrefs& plain);

    // Mends the plain store's damage: every entry of ours that fails authentication is taken
    // from the plain store's backup generation where the copy there authenticates. It changes
    // the plain store, so it runs on the thread that owns that (not where the keys derive).
    void MendPlainStore();

    // The plain-store entry name standing for a key.
    std::string EntryName(std::string_view key) const;

private:
    enum class Tag : std::uint8_t { Int = 'i', Float = 'f', Text = 's' };
    struct Opened {
        Tag tag;
        wg::crypto::Bytes payload;
    };

    void Seal(std::string_view key, Tag tag, wg::crypto::ByteView payload);
    std::optional<Opened> Open(std::string_view key) const;
    // The sealed value stored as `stored` under the entry `name`, if it authenticates.
    std::optional<wg::crypto::Bytes> OpenStored(std::string_view name,
                                                std::string_view stored) const;
    static bool IsEntryName(std::string_view name);

    PlainPrefs* plain_;
    wg::crypto::Bytes valueKey_;
    wg::crypto::Bytes nameKey_;
    // Entries already reported as failing authentication: one warning each.
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace wg
