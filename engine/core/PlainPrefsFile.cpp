/*
 * Turns preference entries into JSON text and back, keeping what it can of a broken file. Read
 * checks and loads the bytes, then Parse takes one of two ways: a document with the expected
 * outline is decoded entry by entry, and other text goes to Salvager, which scans it for entries.
 * Both ways end in DecodeValue, so the same type rules hold for sound and broken files. Problems
 * are reported through the state and problem text of Loaded.
 */
#include "engine/core/PlainPrefsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

namespace wg::prefsfile {
namespace {

using Json = nlohmann::json;
// Written by Encode and required by Parse: after a change here, files with the old number count as
// damaged and go through Salvager.
constexpr int kFormat = 1;
// Far beyond any profile; a bigger file is not ours and is not read into memory.
constexpr off_t kMaxFileSize = 64 << 20;

// The stored type name must agree with the JSON kind. A whole number is accepted as a float, so 2
// under "float" gives 2.0, but 2.5 under "int" gives nothing. The range test comes before the
// conversion because get<int> would not check it: 3000000000 under "int" is dropped.
std::optional<Value> DecodeValue(std::string_view type, const Json& value) {
    if (type == "int" && value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX) {
        return Value{value.get<int>()};
    }
    if (type == "float" && value.is_number()) return Value{value.get<float>()};
    if (type == "text" && value.is_string()) return Value{value.get<std::string>()};
    return std::nullopt;
}

std::optional<Value> DecodeEntry(const Json& entry) {
    // Exactly one member is required: {"int": 3} decodes, while an empty object or one with two
    // types is refused. This also makes begin() valid below.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    return DecodeValue(entry.begin().key(), entry.begin().value());
}

// Searches a broken document for entries: `"name": {"type": value}` with nothing else between
// the tokens but white space. The store writes one token a line and never a raw line break
// inside a text, so a token that runs across a line break is not one of ours.
class Salvager {
public:
    explicit Salvager(std::string_view text) : text_(text) {}

    // After a match the scan resumes behind the entry; after a failure it moves on by a single
    // quote mark. In "entries": {"a": {"int": 1}} the try at "entries" fails because the value
    // after "a": is no text or number, and a later try starting at "a" succeeds. When a name
    // occurs twice, the later entry wins.
    Entries Run() {
        Entries found;
        std::size_t pos = text_.find('"');
        while (pos != std::string_view::npos) {
            std::size_t end = pos;
            if (auto entry = EntryAt(pos, end)) {
                found.insert_or_assign(std::move(entry->first), std::move(entry->second));
                pos = text_.find('"', end);
            } else {
                pos = text_.find('"', pos + 1);
            }
        }
        return found;
    }

private:
    // Works on its own copy of pos and sets end only on a full match, so a failed try leaves the
    // caller's position alone.
    std::optional<std::pair<std::string, Value>> EntryAt(std::size_t pos, std::size_t& end) {
        auto name = String(pos);
        if (!name || !Expect(pos, ':') || !Expect(pos, '{')) return std::nullopt;
        SkipSpace(pos);
        auto type = String(pos);
        if (!type || !Expect(pos, ':')) return std::nullopt;
        SkipSpace(pos);
        std::optional<Json> value;
        if (pos < text_.size() && text_[pos] == '"') {
            if (auto text = String(pos)) value = Json(*text);
        } else {
            value = Number(pos);
        }
        // The closing brace proves the value is whole: a file cut off after {"int": 12 gives no
        // entry, since more digits may have followed.
        if (!value || !Expect(pos, '}')) return std::nullopt;
        auto decoded = DecodeValue(*type, *value);
        if (!decoded) return std::nullopt;
        end = pos;
        return std::pair{std::move(*name), std::move(*decoded)};
    }

    void SkipSpace(std::size_t& pos) const {
        while (pos < text_.size() && (text_[pos] == ' ' || text_[pos] == '\n' ||
                                      text_[pos] == '\t' || text_[pos] == '\r')) {
            ++pos;
        }
    }

    // Moves pos past white space even when the character does not match, so the caller has to give
    // up on false.
    bool Expect(std::size_t& pos, char c) const {
        SkipSpace(pos);
        if (pos >= text_.size() || text_[pos] != c) return false;
        ++pos;
        return true;
    }

    // A string token starting at the quote at `pos`, decoded; `pos` moves past it.
    std::optional<std::string> String(std::size_t& pos) const {
        if (pos >= text_.size() || text_[pos] != '"') return std::nullopt;
        std::size_t i = pos + 1;
        while (i < text_.size() && text_[i] != '"') {
            if (text_[i] == '\n') return std::nullopt;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // token. The step can overshoot the end of the text, which the size test after the
            // loop catches.
            i += text_[i] == '\\' ? 2 : 1;
        }
        if (i >= text_.size()) return std::nullopt;
        const std::string_view token = text_.substr(pos + 1, i - pos - 1);
        // Escapes, control characters and non-ASCII bytes go to the JSON parser instead, which
        // decodes the first and refuses raw control characters and invalid UTF-8.
        if (std::all_of(token.begin(), token.end(), [](char c) {
                return c != '\\' && static_cast<unsigned char>(c) < 0x80 &&
                       static_cast<unsigned char>(c) >= 0x20;
            })) {
            pos = i + 1;
            return std::string(token);  // nothing to decode: the common case, kept cheap
        }
        try {
            Json token = Json::parse(text_.substr(pos, i + 1 - pos));
            pos = i + 1;
            return token.get<std::string>();
        } catch (const Json::exception&) {
            return std::nullopt;
        }
    }

    std::optional<Json> Number(std::size_t& pos) const {
        std::size_t i = pos;
        // strchr also matches the terminating zero of its list, so a zero byte in a damaged file
        // needs its own test. The run is collected loosely and the parser judges it: 1-2 is
        // gathered whole, then refused.
        while (i < text_.size() && std::strchr("+-0123456789.eE", text_[i]) && text_[i] != '\0') {
            ++i;
        }
        if (i == pos) return std::nullopt;
        try {
            Json token = Json::parse(text_.substr(pos, i - pos));
            if (!token.is_number()) return std::nullopt;
            pos = i;
            return token;
        } catch (const Json::exception&) {
            return std::nullopt;
        }
    }

    std::string_view text_;
};

Loaded Parse(const std::string& text) {
    Loaded loaded;
    loaded.state = Loaded::State::Clean;
    // With exceptions off, a syntax error gives a discarded value. The object test must come
    // before value(), which throws on other kinds.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("format", 0) != kFormat ||
        !doc.contains("entries") || !doc["entries"].is_object()) {
        loaded.state = Loaded::State::Damaged;
        loaded.entries = Salvager(text).Run();
        loaded.problem = "not a preference file of format 1; " +
                         std::to_string(loaded.entries.size()) + " entries recovered";
        return loaded;
    }
    int bad = 0;
    // The document itself is sound here, so one bad entry costs only itself; the rest are kept and
    // the state becomes Damaged.
    for (const auto& [name, entry] : doc["entries"].items()) {
        if (auto value = DecodeEntry(entry)) {
            loaded.entries.insert_or_assign(name, std::move(*value));
        } else {
            ++bad;
        }
    }
    if (bad > 0) {
        loaded.state = Loaded::State::Damaged;
        loaded.problem = std::to_string(bad) + " unreadable entries dropped";
    }
    return loaded;
}

Loaded Unreadable(std::string problem) {
    Loaded loaded;
    loaded.state = Loaded::State::Unreadable;
    loaded.problem = std::move(problem);
    return loaded;
}

}  // namespace

Loaded Read(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // Only an absent file counts as Missing, the default state of Loaded; other stat errors
        // are Unreadable.
        if (errno == ENOENT) return {};
        return Unreadable(std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) return Unreadable("a folder is in its place");
    // Checked before open, because opening a pipe for reading could block until a writer appears.
    if (!S_ISREG(info.st_mode)) return Unreadable("not a regular file");
    if (info.st_size > kMaxFileSize) return Unreadable("far too large to be a preference file");
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Unreadable(std::strerror(errno));
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Saved first, since close may change errno.
            const int error = errno;
            ::close(fd);
            return Unreadable(std::strerror(error));
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The file may have grown since stat, so the limit is applied to the bytes really read as
        // well.
        if (text.size() > static_cast<std::size_t>(kMaxFileSize)) {
            ::close(fd);
            return Unreadable("far too large to be a preference file");
        }
    }
    ::close(fd);
    return Parse(text);
}

std::string Encode(const Entries& entries) {
    Json json = Json::object();
    for (const auto& [key, value] : entries) {
        if (auto* i = std::get_if<int>(&value)) {
            json[key] = {{"int", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            json[key] = {{"float", *f}};
        } else {
            json[key] = {{"text", std::get<std::string>(value)}};
        }
    }
    const Json doc = {{"format", kFormat}, {"entries", json}};
    // The indent of 1 puts each member on its own line, the layout Salvager expects. The replace
    // handler swaps invalid UTF-8 for the replacement character, where the default one would
    // throw.
    return doc.dump(1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace wg::prefsfile
