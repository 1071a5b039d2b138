#pragma once
// Turning the texts that come back from the cloud store (each value's JSON text) and from the
// snapshot file (plain texts) into profile values: a whole number becomes an integer, another
// number a float, anything else a text without its quotation marks. Each profile key holds one
// type; a value of another type for it is refused rather than written over the local value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/SaveValue.h"

// A 32-bit decimal integer with optional surrounding white space and an optional sign.
std::optional<std::int32_t> ParseCloudInt(std::string_view text);
// The same for 64-bit integers (sync times in milliseconds).
std::optional<std::int64_t> ParseCloudInt64(std::string_view text);
// A finite decimal number ("0.5", "-3", "1e10"), with optional surrounding white space.
std::optional<float> ParseCloudFloat(std::string_view text);
std::string RemoveQuotationMarks(std::string_view text);

// The type the profile keeps under `key` (an unprefixed profile key); Any for keys the profile
// does not know, which are written by the general rule.
enum class ProfileValueType { Int, Text, Any };
ProfileValueType ExpectedProfileType(std::string_view key);

// The value `text` stands for under `key`, or nothing when its type does not fit the key.
std::optional<SaveValue> ProfileValueFromText(std::string_view key, std::string_view text);
