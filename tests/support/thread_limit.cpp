#include "support/thread_limit.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> asked{0};
std::atomic<int> refused{0};
// The number of the first thread refused; 0: none is.
std::atomic<int> refusedFrom{0};

}  // namespace

// The system's call, with the limit in front of it.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create system = [] {
        const auto found = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
        if (!found) {
            std::fprintf(stderr, "the system's pthread_create was not found\n");
            std::abort();
        }
        return found;
    }();
    const int n = ++asked;
    const int from = refusedFrom.load();
    if (from != 0 && n >= from) {
        ++refused;
        return EAGAIN;
    }
    return system(thread, attributes, start, argument);
}

namespace vel::test {

ThreadLimit::ThreadLimit(int nth) : refusedBefore_(::refused.load()) {
    refusedFrom = ::asked.load() + (nth < 1 ? 1 : nth);
}

ThreadLimit::~ThreadLimit() {
    refusedFrom = 0;
}

int ThreadLimit::asked() {
    return ::asked.load();
}

int ThreadLimit::refused() const {
    return ::refused.load() - refusedBefore_;
}

int threadsRunning() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
    return -1;
}

namespace {

// Where every thread of the program stands, through the debugger where the machine has one, and what
// the test server's sessions run and wait for: a hang seen once on a loaded machine is otherwise a
// line without a place, and the two together tell a wait of the program from one of the server. Each
// has a bound of its own: a stalled server or a debugger that cannot attach must not hold the end.
void printWhereItStands() {
    std::fflush(stdout);
    std::fflush(stderr);
    // The password goes through the client's environment, never its command line.
    const QByteArray socket = qgetenv("VELDRANO_TEST_DB_SOCKET");
    if (!socket.isEmpty() && std::system("command -v mariadb >/dev/null 2>&1") == 0) {
        qputenv("MYSQL_PWD", qgetenv("VELDRANO_TEST_DB_PASSWORD"));
        const QByteArray server =
            "timeout 30 mariadb --no-defaults --connect-timeout=5 --protocol=socket -S '" + socket +
            "' -u '" + qgetenv("VELDRANO_TEST_DB_USER") +
            "' -e \"SELECT ID, DB, COMMAND, TIME, STATE, LEFT(INFO, 200) AS INFO FROM "
            "information_schema.PROCESSLIST WHERE COMMAND <> 'Sleep' ORDER BY TIME DESC; "
            "SELECT trx_mysql_thread_id, trx_state, trx_started, trx_rows_locked, trx_rows_modified, "
            "LEFT(trx_query, 120) AS trx_query FROM information_schema.INNODB_TRX; "
            "SELECT * FROM information_schema.INNODB_LOCK_WAITS\" 1>&2 2>/dev/null </dev/null";
        std::fprintf(stderr, "the test server's sessions at work, its transactions and its lock waits:\n");
        std::fflush(stderr);
        if (std::system(server.constData()) != 0)
            std::fprintf(stderr, "the test server could not be asked\n");
    }
    // The program's own threads last, the main one at the very end, where a cut output keeps them.
    // A debugger started by the program may read it where the system lets only parents read children.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const QByteArray debugger = "timeout 120 gdb -p " + QByteArray::number(static_cast<qint64>(getpid())) +
                                " -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 24' 1>&2 "
                                "2>/dev/null </dev/null";
    if (std::system("command -v gdb >/dev/null 2>&1") == 0 && std::system(debugger.constData()) != 0)
        std::fprintf(stderr, "the debugger could not read the threads\n");
}

}  // namespace

struct Watchdog::Impl {
    std::mutex m;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};

Watchdog::Watchdog(int seconds) : d_(std::make_unique<Impl>()) {
    d_->thread = std::thread([d = d_.get(), seconds] {
        std::unique_lock<std::mutex> lock(d->m);
        if (d->ended.wait_for(lock, std::chrono::seconds(seconds), [d] { return d->done; })) return;
        std::fprintf(stderr,
                     "what the test ran did not end within %d s: it waits for work that never started\n",
                     seconds);
        printWhereItStands();
        std::abort();
    });
}

Watchdog::~Watchdog() {
    {
        const std::lock_guard<std::mutex> lock(d_->m);
        d_->done = true;
    }
    d_->ended.notify_all();
    d_->thread.join();
}

}  // namespace vel::test
