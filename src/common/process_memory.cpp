#include "common/process_memory.h"

// Any header of the C library says whether it is the GNU one (__GLIBC__); without one included
// first, the test below would always fail.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vel {

void keepLargeBlocksInTheHeap() {
#if defined(__GLIBC__)
    // 32 MiB is the largest threshold the library takes on a 64-bit system; what the main heap
    // keeps free at its top is given back past 128 MiB, so a long session does not hold on to a
    // large run's memory for ever.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

}  // namespace vel
