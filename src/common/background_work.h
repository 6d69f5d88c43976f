#pragma once

#include <functional>

namespace vel {

// The threads and side sessions a run (a button press's "&Salvar" or "Gerar TXT") keeps working
// beside its own thread past the procedure that started them: the block C reading and the blocks
// written ahead of their turns, the procedures run ahead, the content check's search. Each such
// piece of work registers, while it lives, on the thread that owns the run, how it is cancelled and
// waited for. The error path settles every piece of its thread before it shows its messages or ends
// the program (settleBackgroundWork()): its handler closes the connections and ends the process, and
// nothing may still run beside it then.
//
// A piece is made and destroyed on the thread that owns the run; its own destructor still waits for
// its work (settling twice is harmless).
class BackgroundWork {
  public:
    // `settle` cancels the work (no new part of it starts) and waits for what runs; it never throws.
    explicit BackgroundWork(std::function<void()> settle);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void settle();

  private:
    std::function<void()> settle_;
};

// Settles every piece of work registered on this thread, the latest first.
void settleBackgroundWork();
// The pieces registered on this thread (tests).
int backgroundWorkPieces();

}  // namespace vel
