#pragma once
// The plain key-value preference store: typed int / float / text entries kept in memory and
// written to one file by Save (atomically). A damaged file is reported, set aside as
// "<file>.damaged", and the store starts empty.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wg {

class PlainPrefs {
public:
    enum class Type { Int, Float, Text };

    explicit PlainPrefs(std::filesystem::path file);

    // The device's store: "prefs.json" in the persistent data folder, opened on first use.
    static PlainPrefs& Default();
    // Forgets the default store so that the next Default() opens it again (tests change the
    // data folder between cases).
    static void ResetDefault();

    // Reading a key that is missing, or holds another type, gives the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<Type> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes every entry; false when the file could not be written (the old one is kept).
    bool Save();
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
};

}  // namespace wg
