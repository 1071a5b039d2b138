#pragma once
// What the cloud store accepts: key names, the three value types and their limits, and the JSON
// text each value is stored and loaded as.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/storage/GameStore.h"

namespace wg::server {

constexpr size_t MAX_BATCH_ENTRIES = 20;
constexpr size_t MAX_KEY_LENGTH = 128;
constexpr size_t MAX_TEXT_BYTES = 4096;
constexpr size_t MAX_LOAD_KEYS = 1000;

// Letters, digits, '_', '-', '.' and ':', 1 to MAX_KEY_LENGTH of them.
bool IsValidKey(std::string_view key);

// The entries of a save request, or, when any is bad, nothing and one message per bad entry
// (messages name the entry and its key, never its value).
std::vector<StoredValue> ParseSaveEntries(const nlohmann::json& entries,
                                          std::vector<std::string>& problems);

constexpr size_t MAX_REQUEST_ID_LENGTH = 64;

// A client's id for one request ("saveId", "claimId"): 1 to MAX_REQUEST_ID_LENGTH letters,
// digits, '_' or '-'.
bool IsValidRequestId(const std::string& text);

// The shortest text that reads back as the same 32-bit float ("0.5", "3.1415927").
std::string FloatJsonText(float value);

}  // namespace wg::server
