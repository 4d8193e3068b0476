/*
 * Writes and deletions reach the wrapped MemoryKeyValueStore at once and then pass through Wrote,
 * which gathers the key for an open batch or logs it as a commit of its own. Reads go straight to
 * the wrapped store, so they see a batch's writes before it ends.
 */
#pragma once

#include "platform/MemoryKeyValueStore.h"

#include <set>
#include <string>
#include <vector>

// A store in memory that keeps the keys of each commit: a write outside a batch is a
// commit of its own, a batch's writes are one commit when it ends.
class CommitLog final : public IKeyValueStore {
public:
    struct Commit {
        std::set<std::string> keys;
        bool durable = false;
        bool operator==(const Commit&) const = default;
    };

    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return values.GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return values.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        values.SetInt(key, value);
        Wrote(key);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values.SetString(key, value);
        Wrote(key);
    }
    bool HasKey(std::string_view key) const override { return values.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        values.DeleteKey(key);
        Wrote(key);
    }
    std::vector<Entry> Entries() const override { return values.Entries(); }

    std::vector<Commit> commits;

protected:
    void EndBatch(bool durable) override {
        // A batch that wrote nothing leaves no commit.
        if (!batch.empty()) {
            commits.push_back({std::move(batch), durable});
            // A moved-from set has no promised content, so it is emptied for the next batch.
            batch.clear();
        }
    }

private:
    void Wrote(std::string_view key) {
        if (Batching()) {
            // A set: a key written twice in one batch appears once in its commit.
            batch.emplace(key);
        } else {
            commits.push_back({{std::string(key)}, false});
        }
    }

    MemoryKeyValueStore values;
    std::set<std::string> batch;
};
