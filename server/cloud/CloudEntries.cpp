/*
 * Checks what clients ask to save and turns each accepted value into the JSON text it is stored
 * as. ParseSaveEntries walks a batch, tests each entry's shape and key, and has ValueText check
 * the value against its declared type. Problems are gathered rather than thrown, and a single one
 * empties the whole result, so a batch is accepted entirely or not at all. The key and request id
 * checks keep no state.
 */
#include "server/cloud/CloudEntries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace wg::server {
namespace {

// The value's JSON text, or an empty text and `problem` set.
std::string ValueText(const std::string& type, const nlohmann::json& value, std::string& problem) {
    if (type == "string") {
        if (!value.is_string()) {
            problem = "a string entry needs a JSON string value";
        } else if (value.get_ref<const std::string&>().size() > MAX_TEXT_BYTES) {
            problem = "the text is longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes";
        } else {
            // The limit above counts the bytes of the string itself. The text returned here also
            // has quotes and escapes, so it can be longer than MAX_TEXT_BYTES.
            return value.dump();
        }
    } else if (type == "int") {
        // The parser keeps non-negative integers as unsigned, so each kind is compared in its own
        // type. Read as int64_t, 18446744073709551615 would turn into -1 and pass. A number
        // written as 1.0 is a float to the parser and is refused.
        bool inRange = (value.is_number_unsigned() &&
                        value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) ||
                       (value.is_number_integer() && !value.is_number_unsigned() &&
                        value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                        value.get<int64_t>() <= std::numeric_limits<int32_t>::max());
        if (inRange) return std::to_string(value.get<int64_t>());
        problem = "an int entry needs a whole number within 32 bits";
    } else if (type == "float") {
        if (value.is_number()) {
            double number = value.get<double>();
            // The shortest text of the largest float ("3.4028235e+38") reads back as a double
            // a little above it, which still rounds to it: everything below the midpoint to the
            // next power of two does.
            constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
            // The largest float is 2^128 - 2^104, so adding 2^103 gives the midpoint to 2^128.
            // 3.4028235e+38 lies below it and is accepted; 3.5e+38 is refused.
            const double roundsToFloatMax = FLOAT_MAX + std::ldexp(1.0, 103);
            // The clamp brings a value between the largest float and the midpoint back into range
            // before the cast, as converting a double outside float's range is undefined.
            if (std::isfinite(number) && std::fabs(number) < roundsToFloatMax)
                return FloatJsonText(static_cast<float>(std::clamp(number, -FLOAT_MAX, FLOAT_MAX)));
        }
        problem = "a float entry needs a finite number within 32-bit float range";
    } else {
        problem = "the type must be \"string\", \"int\" or \"float\"";
    }
    // Callers have to test `problem`, which is set on each path that ends here.
    return {};
}

}  // namespace

bool IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > MAX_KEY_LENGTH) return false;
    for (char c : key) {
        // Spelled-out ASCII ranges do not depend on the locale, and they refuse each byte of a
        // non-ASCII character.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.' || c == ':';
        if (!ok) return false;
    }
    return true;
}

std::string FloatJsonText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so the text ends at result.ptr. A whole number comes out
    // without a point: 1.0f gives "1".
    return std::string(buffer, result.ptr);
}

std::vector<StoredValue> ParseSaveEntries(const nlohmann::json& entries,
                                          std::vector<std::string>& problems) {
    if (!entries.is_array()) {
        problems.push_back("\"entries\" must be an array");
        return {};
    }
    if (entries.empty()) problems.push_back("the batch has no entries");
    // The loop below still runs for an oversized batch, so its bad entries are reported along with
    // the count.
    if (entries.size() > MAX_BATCH_ENTRIES)
        problems.push_back("the batch has " + std::to_string(entries.size()) +
                           " entries; at most " + std::to_string(MAX_BATCH_ENTRIES) +
                           " are allowed");
    std::vector<StoredValue> values;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        std::string name = "entry " + std::to_string(i);
        if (!entry.is_object()) {
            problems.push_back(name + ": not an object");
            continue;
        }
        auto key = entry.find("key");
        if (key == entry.end() || !key->is_string() || !IsValidKey(key->get<std::string>())) {
            problems.push_back(name + ": the key must be 1 to " + std::to_string(MAX_KEY_LENGTH) +
                               " letters, digits or _ - . :");
            continue;
        }
        // The key joins the name only once it is known to be valid, so messages never repeat an
        // unchecked key.
        name += " (" + key->get<std::string>() + ")";
        auto type = entry.find("type");
        auto value = entry.find("value");
        if (type == entry.end() || !type->is_string() || value == entry.end()) {
            problems.push_back(name + ": needs a \"type\" and a \"value\"");
            continue;
        }
        std::string problem;
        std::string text = ValueText(type->get<std::string>(), *value, problem);
        if (!problem.empty()) {
            problems.push_back(name + ": " + problem);
            continue;
        }
        values.push_back({key->get<std::string>(), type->get<std::string>(), std::move(text)});
    }
    // Good entries are dropped too if anything was reported. That includes messages already in
    // `problems` when the function was called, so callers should pass an empty list.
    if (!problems.empty()) values.clear();
    return values;
}

// Stricter than a key: '.' and ':' are not accepted here.
bool IsValidRequestId(const std::string& text) {
    return !text.empty() && text.size() <= MAX_REQUEST_ID_LENGTH &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
           });
}

}  // namespace wg::server
