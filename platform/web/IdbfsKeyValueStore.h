#pragma once

#include "platform/IKeyValueStore.h"
#include "platform/MemoryKeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>

// The browser's progress store: the same rules as the desktop's, kept in memory and written
// whole, as one small JSON file, at every commit (a write outside a batch, or a batch's
// end) into the page's IndexedDB-backed folder, which is then synced to IndexedDB. A
// reload or a closed tab finds what the last sync saved. The file is replaced by a rename,
// so a commit is in it whole or not at all.
class IdbfsKeyValueStore final : public IKeyValueStore {
public:
    struct Opened {
        std::unique_ptr<IdbfsKeyValueStore> store;
        std::string error;
    };
    // Reads `file` if it is there. One that cannot be read as a store is set aside under
    // its name with ".unreadable" after it, and the store starts empty.
    static Opened Open(const std::filesystem::path& file);

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    std::vector<Entry> Entries() const override;
    bool Retry() override;

    // The store's whole content as the file holds it.
    static std::string Serialise(const std::vector<Entry>& entries);

private:
    explicit IdbfsKeyValueStore(std::filesystem::path file);
    void EndBatch(bool durable) override;
    void Committed();
    bool Save();
    // Says once, for this spell of refusals, that the save failed.
    bool Refused();

    std::filesystem::path file;
    MemoryKeyValueStore values;
    bool failing = false; // the last save was refused
};
