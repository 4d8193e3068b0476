#pragma once

// Mesa's llvmpipe zeroes a texture's storage as it allocates it, and on fresh pages most of
// that time is the kernel's page faults. Blocks of many megabytes are taken from the heap
// and given back to it, where glibc would map each afresh: the storage one texture gives
// back is then reused, already faulted in, by the next. Up to 32 MB, past the biggest
// texture the renderer makes.
void KeepBigBlocksInTheHeap();

// Workers rasterise pictures that the window's thread lets go of once they are on the
// atlas. With glibc's heap for every thread, the megabytes a worker's pictures held stay in
// its heap, where the window's thread never reuses them: two heaps in all keep them in use.
// Called before any thread starts.
void ShareHeapsAmongThreads();
