#pragma once

namespace vel {

// Qt's painting splits a large fill, and the conversion or scaling of a large image, into parts on
// the global thread pool, and waits for every part. A part whose thread the system refuses (its
// limit of threads reached while a run's threads work) never runs, and the painting would wait for
// it for ever: the wait window, or the error's messages, frozen on the screen. The pool's threads
// are started here, once, while threads can be had, and kept: every later part then goes to one of
// them, and painting never asks the system for a thread. Call once, after the application object is
// made. (Waits at most a few seconds for the threads; what it cannot have it does without.)
void keepPaintingThreads();

}  // namespace vel
