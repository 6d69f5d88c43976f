#pragma once

// Block C's reading sessions: the statements of its ranges run on a fixed set of sessions, each on
// a thread of the run's executor, on whichever session is free.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "common/db/connection.h"
#include "common/run.h"

namespace vel::sped::block_c {

// A session's way of running a read: an ODBC session's or a direct read session's.
using ReadOn = std::function<db::RecordSet(const QString& sql, const db::Params& params)>;
template <class Session>
ReadOn readOn(Session* s) {
    return [s](const QString& sql, const db::Params& params) { return s->query(sql, params); };
}
// The block's own connection, handed to the one reading thread for each read while the block's
// turn waits for the reading and does not call it.
inline ReadOn readOnOwner(db::Connection* c) {
    return [c](const QString& sql, const db::Params& params) {
        const db::ThreadHandOver held(*c);
        return c->query(sql, params);
    };
}

// Statements run on a fixed set of sessions, each on a thread of its own kept for the whole
// block, in the order they were asked for, on whichever session is free.
class Readers {
  public:
    Readers(Executor& executor, std::vector<ReadOn> sessions) : count_(static_cast<int>(sessions.size())) {
        try {
            for (ReadOn& s : sessions)
                threads_.push_back(executor.start([this, s = std::move(s)] { serve(s); }));
        } catch (...) {
            // No thread for a session (the system's limit reached): those started end first.
            stop();
            throw;
        }
    }
    ~Readers() { stop(); }
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;

    int sessions() const { return count_; }
    std::future<db::RecordSet> query(const QString& sql, const db::Params& params) {
        std::packaged_task<db::RecordSet(const ReadOn&)> task(
            [sql, params](const ReadOn& read) { return read(sql, params); });
        std::future<db::RecordSet> result = task.get_future();
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (cancelled_) {
                lock.unlock();
                task(givenUp());
                return result;
            }
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }
    // The statements not yet sent fail at once instead, and so do those asked later (the block's
    // reading was given up), so that whoever waits for them ends; the threads end once none is left.
    void cancel() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            cancelled_ = true;
        }
        wake_.notify_all();
    }
    // Ends the threads; the work left is not run.
    void stop() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (const Task& t : threads_) t.wait();
        threads_.clear();
    }

  private:
    static const ReadOn& givenUp() {
        static const ReadOn read = [](const QString&, const db::Params&) -> db::RecordSet {
            throw std::runtime_error("the reading of block C was given up");
        };
        return read;
    }
    void serve(const ReadOn& session) {
        for (;;) {
            std::packaged_task<db::RecordSet(const ReadOn&)> task;
            bool cancelled = false;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || cancelled_ || !queue_.empty(); });
                // Work left when the block ends was abandoned by a failure: no one awaits it.
                if (stop_ || queue_.empty()) return;
                task = std::move(queue_.front());
                queue_.pop_front();
                cancelled = cancelled_;
            }
            task(cancelled ? givenUp() : session);
        }
    }

    const int count_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<db::RecordSet(const ReadOn&)>> queue_;
    bool stop_ = false;
    bool cancelled_ = false;
    std::vector<Task> threads_;
};

}  // namespace vel::sped::block_c
