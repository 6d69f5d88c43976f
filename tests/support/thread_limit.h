#pragma once

#include <memory>

namespace vel::test {

// Stands for the system's limit of threads reached (a user's limit of processes, which counts
// threads): while one lives, from the thread asked for that it names on, the system refuses every
// new thread, the program's, the libraries' and Qt's alike, as pthread_create does at the limit
// (EAGAIN). A test program that uses it has its own pthread_create in front of the system's, which
// passes every other thread on.
class ThreadLimit {
  public:
    // Refuses the `nth` thread asked for from now (1: the next one) and every one after it.
    explicit ThreadLimit(int nth = 1);
    ~ThreadLimit();  // the limit lifted
    ThreadLimit(const ThreadLimit&) = delete;
    ThreadLimit& operator=(const ThreadLimit&) = delete;

    // The threads asked for since the program started, refused or not.
    static int asked();
    // The threads refused while this limit lived.
    int refused() const;

  private:
    int refusedBefore_ = 0;
};

// The threads the test program runs now, as the system counts them.
int threadsRunning();

// Ends the test program, saying why, when what runs under it has not ended within its time: work
// that waits for a thread that never started would otherwise hold the whole test run. It first prints
// where the program's threads and the test server's sessions stand, within a minute and a half more
// at the most. Its own thread is started when it is made: make it before a ThreadLimit.
class Watchdog {
  public:
    explicit Watchdog(int seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace vel::test
