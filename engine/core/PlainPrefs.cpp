#include "engine/core/PlainPrefs.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace wg {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr int kFormat = 1;

std::unique_ptr<PlainPrefs>& DefaultStore() {
    static std::unique_ptr<PlainPrefs> store;
    return store;
}
}  // namespace

PlainPrefs::PlainPrefs(fs::path file) : file_(std::move(file)) {
    Load();
}

PlainPrefs& PlainPrefs::Default() {
    auto& store = DefaultStore();
    if (!store) store = std::make_unique<PlainPrefs>(Paths::PersistentDataPath() / "prefs.json");
    return *store;
}

void PlainPrefs::ResetDefault() {
    DefaultStore().reset();
}

void PlainPrefs::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const Json doc = Json::parse(text);
        if (!doc.is_object() || doc.value("format", 0) != kFormat || !doc.contains("entries") ||
            !doc["entries"].is_object()) {
            throw std::runtime_error("not a preference file of format 1");
        }
        for (const auto& [key, entry] : doc["entries"].items()) {
            if (!entry.is_object() || entry.size() != 1)
                throw std::runtime_error("bad entry " + key);
            const auto first = entry.begin();
            const std::string& type = first.key();
            const Json& value = first.value();
            if (type == "int" && value.is_number_integer()) {
                entries_[key] = value.get<int>();
            } else if (type == "float" && value.is_number()) {
                entries_[key] = value.get<float>();
            } else if (type == "text" && value.is_string()) {
                entries_[key] = value.get<std::string>();
            } else {
                throw std::runtime_error("bad entry " + key);
            }
        }
    } catch (const std::exception& e) {
        entries_.clear();
        const fs::path aside = file_.string() + ".damaged";
        fs::rename(file_, aside, ec);
        Log::Error("Preference file " + file_.string() + " is damaged (" + e.what() +
                   "); kept as " + aside.filename().string() + ", starting empty");
    }
}

bool PlainPrefs::Save() {
    Json entries = Json::object();
    for (const auto& [key, value] : entries_) {
        if (auto* i = std::get_if<int>(&value)) {
            entries[key] = {{"int", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            entries[key] = {{"float", *f}};
        } else {
            entries[key] = {{"text", std::get<std::string>(value)}};
        }
    }
    const Json doc = {{"format", kFormat}, {"entries", entries}};
    // Replace invalid UTF-8 rather than throw: a preference must never make saving fail.
    return WriteFileAtomically(file_, doc.dump(1, ' ', false, Json::error_handler_t::replace));
}

int PlainPrefs::GetInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PlainPrefs::GetFloat(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PlainPrefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void PlainPrefs::SetInt(std::string_view key, int value) {
    entries_[std::string(key)] = value;
}
void PlainPrefs::SetFloat(std::string_view key, float value) {
    entries_[std::string(key)] = value;
}
void PlainPrefs::SetString(std::string_view key, std::string_view value) {
    entries_[std::string(key)] = std::string(value);
}

bool PlainPrefs::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::optional<PlainPrefs::Type> PlainPrefs::TypeOf(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

void PlainPrefs::DeleteKey(std::string_view key) {
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void PlainPrefs::DeleteAll() {
    entries_.clear();
}

std::vector<std::string> PlainPrefs::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries_)
        keys.push_back(key);
    return keys;
}

}  // namespace wg
