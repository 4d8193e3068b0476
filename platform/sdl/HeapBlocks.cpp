/*
 * Tunes malloc for the whole process, keeping large blocks in shared heaps.
 */
#include "platform/sdl/HeapBlocks.h"

#include <malloc.h>

void KeepBigBlocksInTheHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void ShareHeapsAmongThreads() {
#ifdef M_ARENA_MAX // glibc's
    mallopt(M_ARENA_MAX, 2);
#endif
}
