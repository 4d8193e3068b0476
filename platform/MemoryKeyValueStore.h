#pragma once

#include "platform/IKeyValueStore.h"

#include <map>

// The headless store: the same rules as the real one, kept in memory.
class MemoryKeyValueStore final : public IKeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<Entry> Entries() const override;

private:
    std::map<std::string, Value, std::less<>> values;
};
