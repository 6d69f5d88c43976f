#pragma once

namespace vel {

// Has the C library serve blocks of up to tens of megabytes from its heap, and keep what is freed
// there for the next ones, for the whole process. By default it maps every block past 128 KiB
// from the system afresh and unmaps it when freed: the file's writing makes and frees such blocks
// by the hundred on a dozen threads (each range's results and lines), and every new page then
// faults in on its own and every unmapping stops all the program's threads to drop it, which more
// than doubled the writing's time. Call once, at the start, before other threads run.
void keepLargeBlocksInTheHeap();

}  // namespace vel
