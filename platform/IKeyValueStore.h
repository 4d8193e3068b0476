#pragma once

#include "platform/Event.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The persistent map from string keys to integers and strings that holds all progress.
// Reads of a missing key give the default. A key holds one value at a time: writing an
// integer over a string replaces it.
//
// Every later read sees a write once the call returns, and the write is on disk by then
// unless the disk refused it (full, read-only, failing). A refused write does not throw and
// leaves what the disk already holds as it was: the store keeps the value in memory, says so
// once through onWriteFailed, and saves everything it keeps, all together, at a later write
// or Retry(); onWriteRecovered says when that worked. What is still kept when the store
// closes, after a last try, is lost.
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

    // Tries again to save the writes the disk refused; true when none is left waiting.
    // A store with no disk never has any.
    virtual bool Retry() { return true; }

    // One line for the player, raised when a write is first refused; later refusals in
    // the same spell say nothing more.
    Event<const std::string&> onWriteFailed;
    // Raised once when every refused write has been saved after all.
    Event<> onWriteRecovered;

protected:
    IKeyValueStore() = default;
    // A copy starts with no listeners of its own: they subscribed to the original.
    IKeyValueStore(const IKeyValueStore&) : IKeyValueStore() {}
    IKeyValueStore& operator=(const IKeyValueStore&) { return *this; }
};
