/*
 * Keeps ints and strings under text keys in one sorted map, which remembers the type of each
 * value. A read succeeds only when the key exists with the type asked for, and otherwise gives the
 * caller's default. Writes replace whatever is there, but SetInt first saves a string it is about
 * to overwrite.
 */
#include "platform/MemoryKeyValueStore.h"

#include "platform/Log.h"

// A read of the wrong type gives the default, as the real store does.
int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<int>(it->second)) {
        return defaultValue;
    }
    return std::get<int>(it->second);
}

std::string MemoryKeyValueStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(it->second);
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) {
    auto it = values.find(key);
    if (it != values.end() && !std::holds_alternative<int>(it->second)) {
        // Only the first string displaced from a key is saved: if "coins" holds "abc",
        // SetInt("coins", 5) puts "abc" under the side key, and a string displaced later does not
        // replace it.
        const std::string side = UnreadableKey(key);
        if (!values.contains(side)) {
            Log::Write("store: " + std::string(key) + " held \"" +
                       std::get<std::string>(it->second) + "\", which is no number; kept it as " +
                       side);
            values.insert_or_assign(side, it->second);
        }
    }
    values.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return values.contains(key);
}

void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
    }
}

std::vector<IKeyValueStore::Entry> MemoryKeyValueStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values.size());
    // The map is sorted, so entries come out in key order, not in the order they were set.
    for (const auto& [key, value] : values) {
        entries.push_back({key, value});
    }
    return entries;
}
