#pragma once
// The three-way merge of a cloud profile: what this device last agreed with the cloud (the
// base), what it holds now (local) and what the cloud holds now. Each side's change is what it
// holds beyond the base, and both sides' changes are kept, key by key, by the key's rule
// (MergeRule, written beside each key's definition): counters and coins add both changes,
// bests take the greater, ownership the union, choices the side that changed them. Pure: no
// store is read or written.
#include <string_view>

#include "game/core/MergeRule.h"
#include "game/core/SaveValue.h"

class ProfileMerge {
public:
    // The rule of an unprefixed profile key.
    static MergeRule RuleOf(std::string_view key);

    // The merged profile: every key any side holds, except the server's own (CloudOnly) keys,
    // in the cloud's order followed by keys only the others hold. A value of the wrong type
    // for its rule counts as missing.
    static SaveMap Merge(const SaveMap& base, const SaveMap& local, const SaveMap& cloud);

    ProfileMerge() = delete;
};
