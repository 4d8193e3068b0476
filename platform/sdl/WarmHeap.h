#pragma once

#include <cstddef>
#include <thread>

// Mesa's llvmpipe zeroes a texture's storage as it allocates it, and on fresh pages most of
// that time is the kernel's page faults: 14-20 ms for the first atlas pages, on the thread
// that opens the game.

// Blocks of many megabytes are taken from the heap and given back to it, where glibc would
// map each afresh: the storage one texture gives back is then reused, already faulted in,
// by the next. Up to 32 MB, past the biggest atlas page (16 MB).
void KeepBigBlocksInTheHeap();

// A block of the heap faulted in on a thread of its own (while the window opens), then
// freed for the first textures to take.
class WarmHeap {
public:
    explicit WarmHeap(std::size_t bytes);
    ~WarmHeap();
    WarmHeap(const WarmHeap&) = delete;
    WarmHeap& operator=(const WarmHeap&) = delete;

    // Waits for the faulting, then frees the block: the next big allocations find it.
    void Release();

private:
    unsigned char* block = nullptr;
    std::thread touching;
};
