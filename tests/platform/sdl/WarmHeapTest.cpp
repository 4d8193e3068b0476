#include "platform/sdl/WarmHeap.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
// How many of the pages wholly inside [block, block + bytes) are in memory.
std::size_t ResidentPages(const void* block, std::size_t bytes, std::size_t& pages) {
    const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (start + size - 1) & ~(size - 1);
    const std::uintptr_t to = (start + bytes) & ~(size - 1);
    pages = (to - from) / size;
    std::vector<unsigned char> in(pages);
    if (mincore(reinterpret_cast<void*>(from), to - from, in.data()) != 0) {
        return 0;
    }
    std::size_t resident = 0;
    for (const unsigned char page : in) {
        resident += page & 1;
    }
    return resident;
}
} // namespace

// The first atlas page the renderer makes after the window opened lands on memory the
// warm heap already faulted in, so zeroing it costs no page faults on the main thread.
TEST(WarmHeap, ABigBlockAllocatedAfterTheReleaseIsAlreadyInMemory) {
    constexpr std::size_t kPage = 8u << 20; // a 2048 x 1024 atlas page
    WarmHeap warm(24u << 20);
    warm.Release();
    void* texture = std::malloc(kPage);
    ASSERT_NE(texture, nullptr);
    std::size_t pages = 0;
    const std::size_t resident = ResidentPages(texture, kPage, pages);
    std::free(texture);
    EXPECT_EQ(resident, pages);
}
