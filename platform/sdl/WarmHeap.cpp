#include "platform/sdl/WarmHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void KeepBigBlocksInTheHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

WarmHeap::WarmHeap(std::size_t bytes) {
    KeepBigBlocksInTheHeap();
    block = static_cast<unsigned char*>(std::malloc(bytes));
    if (block == nullptr) {
        return;
    }
    // Huge pages where the kernel gives them: one fault for 2 MB, not 512. Faulting 4 KB
    // pages here saved the main thread as much as it then lost to them, the kernel holding
    // up the window's own mapping of libraries meanwhile.
    constexpr std::uintptr_t kHuge = 2u << 20;
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (first + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t to = (first + bytes) & ~(kHuge - 1);
    if (to > from) {
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    touching = std::thread([start = block, bytes, page] {
        // A write a page: the kernel's fault hands each in zeroed.
        for (std::size_t at = 0; at < bytes; at += page) {
            static_cast<volatile unsigned char*>(start)[at] = 0;
        }
    });
}

WarmHeap::~WarmHeap() {
    Release();
}

void WarmHeap::Release() {
    if (touching.joinable()) {
        touching.join();
    }
    std::free(block);
    block = nullptr;
}
