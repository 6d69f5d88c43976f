#include "common/process_memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <thread>

namespace {

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The pages a block of `bytes`, made and filled on a thread of its own, costs in faults when the
// same size was made and freed there just before: none once freed blocks stay in the heap.
long faultsOfASecondBlock(std::size_t bytes) {
    long faults = 0;
    std::thread([&] {
        for (int round = 0; round < 2; ++round) {
            const long before = minorFaults();
            auto block = std::make_unique<char[]>(bytes);
            std::memset(block.get(), round + 1, bytes);
            faults = minorFaults() - before;
        }
    }).join();
    return faults;
}

}  // namespace

// The writing makes and frees megabyte blocks by the hundred on its reading threads; each must
// reuse the memory of the ones before, not be mapped and faulted in page by page again.
TEST(ProcessMemoryTest, FreedLargeBlocksAreReusedWithoutFaults) {
    constexpr std::size_t kBlock = 4 << 20;  // 1,024 pages
    vel::keepLargeBlocksInTheHeap();
    EXPECT_LT(faultsOfASecondBlock(kBlock), 64);
}
