#include "common/ui/painting_threads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace vel {

void keepPaintingThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    // As many parts as Qt's own painting pool takes in its later versions; nothing else of the
    // program uses this pool.
    pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 4, 8));
    pool->setExpiryTimeout(-1);
    // Each task holds its thread until all have started, so that every one starts a thread of its
    // own; the semaphores outlive a task that starts late.
    const int threads = pool->maxThreadCount();
    auto started = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    for (int i = 0; i < threads; ++i)
        pool->start([started, release] {
            started->release();
            release->acquire();
        });
    started->tryAcquire(threads, 5000);
    release->release(threads);
}

}  // namespace vel
