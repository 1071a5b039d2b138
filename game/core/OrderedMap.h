#pragma once
// A map from text that enumerates its entries in the order they were first added, the way
// the profile's pending values and the snapshot file expect. Setting an existing key replaces
// its value in place.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    // Returns false when the key was already present (its value is replaced).
    bool Set(const std::string& key, Value value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) {
            entries_.emplace_back(key, std::move(value));
        } else {
            entries_[it->second].second = std::move(value);
        }
        return added;
    }

    const Value* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Removes the key if present, keeping the order of the others; returns whether it was there.
    bool Erase(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [name, position] : index_) {
            if (position > at) --position;
        }
        return true;
    }

    bool Contains(const std::string& key) const { return index_.contains(key); }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        return a.entries_ == b.entries_;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
