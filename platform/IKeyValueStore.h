#pragma once

#include "platform/Event.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The persistent map from string keys to integers and strings that holds all progress.
// Reads of a missing key give the default. A key holds one value at a time. A value that
// cannot be read as an integer (text, a number past int's range) reads as the default, and
// the integer written over it does not lose it: the old value is first copied under the key
// with ".unreadable" after it (kk.unreadable), unless a copy is there already, and the log
// says so.
//
// Every later read sees a write once the call returns, and the write is on disk by then (by
// the end of its batch, see Batch) unless the disk refused it (full, read-only, failing). A
// refused write does not throw and leaves what the disk already holds as it was: the store
// keeps the value in memory, says so once through onWriteFailed, and saves everything it
// keeps, all together, at a later write or Retry(); onWriteRecovered says when that worked.
// What is still kept when the store closes, after a last try, is lost.
class IKeyValueStore {
public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Every write made while a Batch lives is saved with the others, in one commit, when the
    // outermost batch ends: what one event changes (a word and the coins it pays, a win and
    // the level it opens) is on the disk whole or not at all. A durable batch also waits for
    // the disk itself, so what it saved outlives a power cut; the others are handed to the
    // system, which keeps them through a crash of the game but not of the machine. Reads see
    // each write at once, as ever.
    class Batch {
    public:
        enum class Kind { AsUsual, Durable };
        explicit Batch(IKeyValueStore& store, Kind kind = Kind::AsUsual);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        IKeyValueStore& store;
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

    static std::string UnreadableKey(std::string_view key) {
        return std::string(key) + ".unreadable";
    }

protected:
    bool Batching() const { return batchDepth > 0; }
    // The outermost batch has ended: save what was written in it, durably when any batch of
    // it asked for that.
    virtual void EndBatch(bool durable) { (void)durable; }

    IKeyValueStore() = default;
    // A copy starts with no listeners of its own: they subscribed to the original.
    IKeyValueStore(const IKeyValueStore&) : IKeyValueStore() {}
    IKeyValueStore& operator=(const IKeyValueStore&) { return *this; }

private:
    int batchDepth = 0;
    bool batchDurable = false;
};

inline IKeyValueStore::Batch::Batch(IKeyValueStore& store, Kind kind) : store(store) {
    store.batchDepth += 1;
    store.batchDurable = store.batchDurable || kind == Kind::Durable;
}

inline IKeyValueStore::Batch::~Batch() {
    store.batchDepth -= 1;
    if (store.batchDepth == 0) {
        const bool durable = store.batchDurable;
        store.batchDurable = false;
        store.EndBatch(durable);
    }
}
