/*
 * Answers reads from values held in memory and rewrites the whole JSON file after each change
 * outside a batch, or at a batch's end. Open fills the memory from the file; Save writes a side
 * file, renames it over the real one and asks the page to sync its folder to IndexedDB. That sync
 * finishes after Save has returned. `failing` spans saves, so that a run of refusals raises one
 * failure event and the next good save one recovery event.
 */
#include "platform/web/IdbfsKeyValueStore.h"

#include "platform/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// One sync at a time; a commit during one asks for another after it.
EM_JS(void, lw_sync_store, (), {
    const state = Module.lwStoreSync || (Module.lwStoreSync = {running : false, again : false});
    if (state.running) {
        // Five commits during one sync each set this and lead to one more sync, which carries them
        // all.
        state.again = true;
        return;
    }
    const run = function() {
        state.running = true;
        state.again = false;
        // False copies from the page's files out to IndexedDB; true would load the other way.
        FS.syncfs(
            false, function(error) {
                state.running = false;
                if (error) {
                    console.warn("letterwheel: saving progress failed", error);
                }
                if (state.again) {
                    run();
                }
            });
    };
    run();
});
#else
// Outside a browser the folder is the disk itself.
void lw_sync_store() {}
#endif

IdbfsKeyValueStore::IdbfsKeyValueStore(std::filesystem::path file) : file(std::move(file)) {}

IdbfsKeyValueStore::Opened IdbfsKeyValueStore::Open(const std::filesystem::path& file) {
    Opened opened;
    std::unique_ptr<IdbfsKeyValueStore> store(new IdbfsKeyValueStore(file));
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The false turns exceptions off: broken text, or an empty file, gives a discarded value,
        // which is no object.
        const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || !parsed.is_object()) {
            const std::filesystem::path aside = file.string() + ".unreadable";
            // Moved away, as the next Save would otherwise replace what it holds.
            std::filesystem::rename(file, aside, error);
            Log::Write("Progress file unreadable, set aside as " + aside.string());
        } else {
            for (const auto& [key, value] : parsed.items()) {
                if (value.is_number_integer()) {
                    // Set on the values, not through the store's own SetInt, so loading saves
                    // nothing.
                    store->values.SetInt(key, value.get<int>());
                } else if (value.is_string()) {
                    store->values.SetString(key, value.get<std::string>());
                }
            }
        }
    } else if (!std::filesystem::exists(file.parent_path(), error)) {
        // A missing file in a folder that exists opens an empty store; without the folder no Save
        // could work.
        opened.error = "no folder for the progress store: " + file.parent_path().string();
        return opened;
    }
    opened.store = std::move(store);
    return opened;
}

std::string IdbfsKeyValueStore::Serialise(const std::vector<Entry>& entries) {
    nlohmann::json out = nlohmann::json::object();
    for (const Entry& entry : entries) {
        if (const int* number = std::get_if<int>(&entry.value)) {
            out[entry.key] = *number;
        } else {
            out[entry.key] = std::get<std::string>(entry.value);
        }
    }
    return out.dump();
}

int IdbfsKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return values.GetInt(key, defaultValue);
}

std::string IdbfsKeyValueStore::GetString(std::string_view key,
                                          std::string_view defaultValue) const {
    return values.GetString(key, defaultValue);
}

void IdbfsKeyValueStore::SetInt(std::string_view key, int value) {
    values.SetInt(key, value);
    Committed();
}

void IdbfsKeyValueStore::SetString(std::string_view key, std::string_view value) {
    values.SetString(key, value);
    Committed();
}

bool IdbfsKeyValueStore::HasKey(std::string_view key) const {
    return values.HasKey(key);
}

void IdbfsKeyValueStore::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
    Committed();
}

std::vector<IKeyValueStore::Entry> IdbfsKeyValueStore::Entries() const {
    return values.Entries();
}

bool IdbfsKeyValueStore::Retry() {
    // Saves the whole of the values, so one good retry also brings in the changes refused before
    // it.
    return !failing || Save();
}

void IdbfsKeyValueStore::EndBatch(bool) {
    // IndexedDB is as durable as the page gets: every batch is saved the same way.
    Save();
}

void IdbfsKeyValueStore::Committed() {
    if (!Batching()) {
        Save();
    }
}

bool IdbfsKeyValueStore::Save() {
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << Serialise(values.Entries());
        // Flushed so that a failed write shows in `out` before the rename, while the old file is
        // still whole.
        out.flush();
        if (!out) {
            return Refused();
        }
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    if (error) {
        return Refused();
    }
    // Only started here: a sync that fails later is told on the console, not by Save's result.
    lw_sync_store();
    if (failing) {
        failing = false;
        onWriteRecovered.Raise();
    }
    return true;
}

bool IdbfsKeyValueStore::Refused() {
    if (!failing) {
        failing = true;
        onWriteFailed.Raise("Progress not saved: the browser's storage refused it");
    }
    return false;
}
