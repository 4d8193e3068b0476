#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The persistent map from string keys to integers and strings that holds all progress.
// A write is stored when the call returns; reads of a missing key give the default.
// A key holds one value at a time: writing an integer over a string replaces it.
class IKeyValueStore {
public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~IKeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Every stored key with its value, sorted by key.
    virtual std::vector<Entry> Entries() const = 0;
};
