#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// A test-only SQLite VFS over the system's own that knows what a power cut would leave: each
// file as it stood at its last sync. Writes go to the real files as usual; every write,
// truncation, sync and deletion is a moment at which the power may go, and the files as they
// would come back from a cut before that moment are kept. While one lives it is SQLite's
// default VFS, so the store under test opens on it unchanged. (SQLite's own crash tests
// drop unsynced writes in the same way.)
class PowerCutVfs {
public:
    // The files by path, as a cut would leave them; an absent path is no file.
    using Disk = std::map<std::string, std::string>;

    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Moments so far: a cut at moment k comes before the k-th operation, counted from 0.
    std::size_t Moments() const;
    // What a cut at that moment leaves.
    const Disk& AfterCutAt(std::size_t moment) const;

    struct State; // shared with SQLite's callbacks

private:
    State* state;
};
