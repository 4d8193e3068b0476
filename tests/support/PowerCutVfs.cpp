/*
 * Wraps SQLite's default VFS: each callback forwards to the real one, and those that alter files
 * also keep a history of what would survive a cut. Write, Truncate, Sync and Delete advance a
 * counter before they act; a successful Sync or Delete, or the first Open of a path, then stores a
 * copy of the surviving files with the counter's value. AfterCutAt searches that history. The file
 * callbacks reach the shared State through a global pointer, the VFS callbacks through pAppData.
 */
#include "support/PowerCutVfs.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <stdexcept>

struct PowerCutVfs::State {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    sqlite3_io_methods methods{};
    Disk synced; // what a cut now would leave
    std::size_t moments = 0;
    // synced after each change, and the moment it took effect
    std::vector<std::pair<std::size_t, Disk>> versions;

    void Moment() { ++moments; }
    // Stores a full copy of the files, so later changes to synced leave earlier versions alone.
    // Moments never decrease along the list.
    void Changed() { versions.emplace_back(moments, synced); }
};

namespace {

// File callbacks receive only an sqlite3_file, with no pointer to the VFS, so the state is found
// here. This is why only one instance may live at a time.
PowerCutVfs::State* current = nullptr;

// SQLite allocates this as raw memory and sees only base, which must come first for the casts to
// hold. The real VFS's own file object lies directly behind it.
struct File {
    sqlite3_file base;
    std::string path;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* AsFile(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Close(sqlite3_file* f) {
    File* file = AsFile(f);
    const int rc = file->real()->pMethods->xClose(file->real());
    // The path was built by placement new in Open, and SQLite frees the block without running
    // destructors, so it is destroyed by hand.
    file->path.~basic_string();
    return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return AsFile(f)->real()->pMethods->xRead(AsFile(f)->real(), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Counts a moment but stores no version: until a sync, a cut still brings back the file's old
    // content.
    current->Moment();
    return AsFile(f)->real()->pMethods->xWrite(AsFile(f)->real(), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    current->Moment();
    return AsFile(f)->real()->pMethods->xTruncate(AsFile(f)->real(), size);
}
int Sync(sqlite3_file* f, int flags) {
    current->Moment();
    File* file = AsFile(f);
    const int rc = file->real()->pMethods->xSync(file->real(), flags);
    if (rc == SQLITE_OK) {
        // Takes the whole file as it now stands, so all writes and truncations since the last sync
        // become lasting together. A failed sync keeps the older copy.
        current->synced[file->path] = ReadFile(file->path);
        current->Changed();
    }
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return AsFile(f)->real()->pMethods->xFileSize(AsFile(f)->real(), size);
}
int Lock(sqlite3_file* f, int level) {
    return AsFile(f)->real()->pMethods->xLock(AsFile(f)->real(), level);
}
int Unlock(sqlite3_file* f, int level) {
    return AsFile(f)->real()->pMethods->xUnlock(AsFile(f)->real(), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return AsFile(f)->real()->pMethods->xCheckReservedLock(AsFile(f)->real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return AsFile(f)->real()->pMethods->xFileControl(AsFile(f)->real(), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return AsFile(f)->real()->pMethods->xSectorSize(AsFile(f)->real());
}
int DeviceCharacteristics(sqlite3_file* f) {
    return AsFile(f)->real()->pMethods->xDeviceCharacteristics(AsFile(f)->real());
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return AsFile(f)->real()->pMethods->xShmMap(AsFile(f)->real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return AsFile(f)->real()->pMethods->xShmLock(AsFile(f)->real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    AsFile(f)->real()->pMethods->xShmBarrier(AsFile(f)->real());
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return AsFile(f)->real()->pMethods->xShmUnmap(AsFile(f)->real(), deleteFlag);
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* state = static_cast<PowerCutVfs::State*>(vfs->pAppData);
    File* file = AsFile(f);
    // SQLite calls xClose only when pMethods is set. Leaving it null on failure keeps Close from
    // destroying a path that was never built.
    file->base.pMethods = nullptr;
    const int rc = state->real->xOpen(state->real, name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // SQLite passes a null name for a temporary file; its empty path gets no entry here.
    new (&file->path) std::string(name != nullptr ? name : "");
    // A file there before the run was on the disk already; a new one holds nothing yet.
    if (!file->path.empty() && !state->synced.contains(file->path)) {
        state->synced[file->path] = ReadFile(file->path);
        state->Changed();
    }
    file->base.pMethods = &state->methods;
    return SQLITE_OK;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* state = static_cast<PowerCutVfs::State*>(vfs->pAppData);
    state->Moment();
    const int rc = state->real->xDelete(state->real, name, syncDir);
    // A deletion lasts at once, whatever syncDir says. Deleting a path that was not in synced
    // counts a moment but adds no version.
    if (rc == SQLITE_OK && state->synced.erase(name) > 0) {
        state->Changed();
    }
    return rc;
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    auto* real = static_cast<PowerCutVfs::State*>(vfs->pAppData)->real;
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    auto* real = static_cast<PowerCutVfs::State*>(vfs->pAppData)->real;
    return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    auto* real = static_cast<PowerCutVfs::State*>(vfs->pAppData)->real;
    return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
    auto* real = static_cast<PowerCutVfs::State*>(vfs->pAppData)->real;
    return real->xSleep(real, micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    auto* real = static_cast<PowerCutVfs::State*>(vfs->pAppData)->real;
    return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    auto* real = static_cast<PowerCutVfs::State*>(vfs->pAppData)->real;
    return real->xGetLastError(real, size, out);
}

} // namespace

PowerCutVfs::PowerCutVfs() : state(new State) {
    if (current != nullptr) {
        delete state;
        throw std::logic_error("one power-cut VFS at a time");
    }
    sqlite3_initialize();
    // Must run before the registration below, or the default found would be this VFS itself and
    // calls would never reach the disk.
    state->real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& vfs = state->vfs;
    vfs.iVersion = 1;
    // The size SQLite allocates for each open file: our part plus the real VFS's part, as
    // File::real() expects.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + state->real->szOsFile;
    vfs.mxPathname = state->real->mxPathname;
    vfs.zName = "power-cut";
    vfs.pAppData = state;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    sqlite3_io_methods& m = state->methods;
    // Version 2 includes the shared-memory calls that write-ahead logging uses.
    m.iVersion = 2; // no memory-mapped reads
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    m.xShmMap = ShmMap;
    m.xShmLock = ShmLock;
    m.xShmBarrier = ShmBarrier;
    m.xShmUnmap = ShmUnmap;
    current = state;
    // An empty disk at moment 0, so AfterCutAt has a first version even before a file is opened.
    state->Changed();
    sqlite3_vfs_register(&vfs, 1);
}

// Connections opened through this VFS must be closed first, since their callbacks use the state
// freed here. The real VFS becomes the default again.
PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&state->vfs);
    sqlite3_vfs_register(state->real, 1);
    current = nullptr;
    delete state;
}

std::size_t PowerCutVfs::Moments() const {
    return state->moments;
}

// If the fourth operation (k = 3) is a sync, its version is stored at moment 4: a cut at 3 gives
// the files before it, a cut at 4 those after. Of several versions at one moment the last wins.
// The reference points into the list, so use it before the next change.
const PowerCutVfs::Disk& PowerCutVfs::AfterCutAt(std::size_t moment) const {
    // The last change that took effect at or before the moment.
    const Disk* disk = &state->versions.front().second;
    for (const auto& [at, version] : state->versions) {
        if (at > moment) {
            break;
        }
        disk = &version;
    }
    return *disk;
}
