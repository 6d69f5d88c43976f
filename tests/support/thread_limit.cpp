#include "support/thread_limit.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

using Clock = std::chrono::steady_clock;

// The whole of the dump below, the server's client and the debugger together: a dump must never hold
// the end it comes before.
constexpr auto kDumpBound = std::chrono::seconds(90);
// Of it, the most the server's client may take, so that the debugger keeps the rest.
constexpr auto kServerBound = std::chrono::seconds(20);
// A child still running near its end is asked to end (a debugger then lets go of the program's
// threads) this long before it is killed.
constexpr auto kEndGrace = std::chrono::seconds(3);

enum class Ran { Ended, Failed, Missing };

// Runs `arguments` (the program first, found on the path) with its output on the program's error
// output, its own errors dropped and no input, until `until` at the latest. `extra` ("NAME=value")
// goes into the child's environment alone: the program's own is never changed while its hung threads
// live, which may read it.
Ran runUntil(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
             Clock::time_point until) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const auto replaces = [&entry](const std::string& x) {
            const std::size_t name = x.find('=') + 1;
            return entry.compare(0, name, x, 0, name) == 0;
        };
        if (std::none_of(extra.begin(), extra.end(), replaces)) environment.push_back(entry);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A group of its own, so that what the child started ends with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int refused = posix_spawnp(&child, argv[0], &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (refused == ENOENT) return Ran::Missing;
    if (refused != 0) return Ran::Failed;

    int status = 0;
    bool asked = false;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) return Ran::Failed;
        const auto now = Clock::now();
        if (now >= until) {
            kill(-child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return Ran::Failed;
        }
        if (!asked && now >= until - kEndGrace) {
            kill(-child, SIGTERM);
            asked = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !asked ? Ran::Ended : Ran::Failed;
}

// Where every thread of the program stands, through the debugger where the machine has one, and what
// the test server's sessions run and wait for: a hang seen once on a loaded machine is otherwise a
// line without a place, and the two together tell a wait of the program from one of the server. Both
// run within one bound: a stalled server or a debugger that cannot attach must not hold the end.
void printWhereItStands() {
    std::fflush(stdout);
    std::fflush(stderr);
    const auto until = Clock::now() + kDumpBound;
    const QByteArray socket = qgetenv("VELDRANO_TEST_DB_SOCKET");
    if (!socket.isEmpty()) {
        std::fprintf(stderr, "the test server's sessions at work, its transactions and its lock waits:\n");
        std::fflush(stderr);
        // The password goes through the client's environment, never its command line.
        const Ran ran = runUntil(
            {"mariadb", "--no-defaults", "--connect-timeout=5", "--protocol=socket", "-S",
             socket.toStdString(), "-u", qgetenv("VELDRANO_TEST_DB_USER").toStdString(), "-e",
             "SELECT ID, DB, COMMAND, TIME, STATE, LEFT(INFO, 200) AS INFO FROM "
             "information_schema.PROCESSLIST "
             "WHERE COMMAND <> 'Sleep' ORDER BY TIME DESC; "
             "SELECT trx_mysql_thread_id, trx_state, trx_started, trx_rows_locked, trx_rows_modified, "
             "LEFT(trx_query, 120) AS trx_query FROM information_schema.INNODB_TRX; "
             "SELECT * FROM information_schema.INNODB_LOCK_WAITS"},
            {"MYSQL_PWD=" + qgetenv("VELDRANO_TEST_DB_PASSWORD").toStdString()},
            std::min(until, Clock::now() + kServerBound));
        if (ran != Ran::Ended) std::fprintf(stderr, "the test server could not be asked\n");
    }
    // The program's own threads last, the main one at the very end, where a cut output keeps them.
    // A debugger started by the program may read it where the system lets only parents read children.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const Ran ran = runUntil({"gdb", "-p", std::to_string(getpid()), "-batch", "-nx", "-ex",
                              "set pagination off", "-ex", "thread apply all bt 24"},
                             {}, until);
    if (ran == Ran::Failed) std::fprintf(stderr, "the debugger could not read the threads\n");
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
