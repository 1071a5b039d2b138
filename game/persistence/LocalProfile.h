#pragma once
// The open profile as a set of values under their unprefixed keys, for the three-way merge:
// read over every key the profile can hold (the key table, the records, every clothing item)
// and any other key named by the caller, and written back where the merge changed something.
// The encrypted store cannot list its keys, so the key table is what says which exist.
#include <string>
#include <vector>

#include "game/core/SaveValue.h"

class LocalProfile {
public:
    // The open profile's values: the keys it holds among the known ones and `alsoKeys`.
    static SaveMap Read(const std::vector<std::string>& alsoKeys);
    // Writes every value of `values` that differs from `current` into the open profile,
    // queueing nothing for the cloud.
    static void Write(const SaveMap& values, const SaveMap& current);
    // Whether two values are the same value of the same type.
    static bool Same(const SaveValue& a, const SaveValue& b);

    LocalProfile() = delete;
};
