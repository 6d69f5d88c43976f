#include "support/tcp_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/db/database.h"
#include "support/test_db.h"

namespace vel::test {

namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool writeAll(int fd, const char* data, ssize_t n) {
    while (n > 0) {
        const ssize_t w = ::send(fd, data, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (w <= 0) return false;
        data += w;
        n -= w;
    }
    return true;
}

}  // namespace

struct TcpProxy::Impl {
    quint16 target = 0;
    quint16 port = 0;
    int listener = -1;
    int wake[2] = {-1, -1};
    struct Pair {
        int client;
        int server;
    };
    std::vector<Pair> pairs;
    // Commands from the test's thread, run by the forwarding thread between two waits.
    enum class Command { None, Stop, Start, Quit };
    std::atomic<bool> refusing{false};
    std::mutex m;
    std::condition_variable done;
    Command command = Command::None;
    std::thread thread;

    void listen() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a = loopback(port);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 16) != 0)
            throw std::runtime_error(std::string("the proxy cannot listen: ") + std::strerror(errno));
        socklen_t len = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    void cutAll() {
        if (listener >= 0) ::close(listener);
        listener = -1;
        for (const Pair& p : pairs) {
            ::close(p.client);
            ::close(p.server);
        }
        pairs.clear();
    }
    void accept() {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) return;
        if (refusing) {
            // The server's packet: its length, sequence 0, the error mark, the code (little
            // endian) and the text; no SQL state before the client has said what it speaks.
            static const char text[] = "Too many connections";
            const int length = 3 + static_cast<int>(sizeof text - 1);
            std::string packet{static_cast<char>(length), '\0', '\0', '\0', '\xff', '\x10', '\x04'};
            packet += text;
            writeAll(client, packet.data(), static_cast<ssize_t>(packet.size()));
            ::close(client);
            return;
        }
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = loopback(target);
        if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(server);
            ::close(client);
            return;
        }
        pairs.push_back({client, server});
    }
    void loop() {
        std::vector<char> buf(64 * 1024);
        for (;;) {
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}};
            if (listener >= 0) fds.push_back({listener, POLLIN, 0});
            const std::size_t first = fds.size();
            for (const Pair& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) {
                char c;
                (void)!::read(wake[0], &c, 1);
                std::lock_guard g(m);
                const Command cmd = std::exchange(command, Command::None);
                if (cmd == Command::Stop || cmd == Command::Quit) cutAll();
                if (cmd == Command::Start && listener < 0) listen();
                done.notify_all();
                if (cmd == Command::Quit) return;
                continue;  // the sets polled may be gone
            }
            if (listener >= 0 && fds[1].revents) accept();
            std::vector<std::size_t> closed;
            for (std::size_t i = first; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                const std::size_t pair = (i - first) / 2;
                const bool fromClient = (i - first) % 2 == 0;
                const Pair p = pairs[pair];
                const ssize_t n = ::recv(fds[i].fd, buf.data(), buf.size(), 0);
                if (n <= 0 || !writeAll(fromClient ? p.server : p.client, buf.data(), n))
                    closed.push_back(pair);
            }
            for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
                if (it != closed.rbegin() && *it == *std::prev(it)) continue;
                ::close(pairs[*it].client);
                ::close(pairs[*it].server);
                pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(*it));
            }
        }
    }
    void send(Command cmd) {
        std::unique_lock g(m);
        command = cmd;
        (void)!::write(wake[1], "x", 1);
        done.wait(g, [&] { return command == Command::None; });
    }
};

TcpProxy::TcpProxy(const QString& serverAddress) : d(std::make_unique<Impl>()) {
    d->target = serverAddress.section(QLatin1Char(':'), -1).toUShort();
    if (::pipe(d->wake) != 0) throw std::runtime_error("the proxy cannot make its pipe");
    d->listen();
    d->thread = std::thread([this] { d->loop(); });
}

TcpProxy::~TcpProxy() {
    d->send(Impl::Command::Quit);
    d->thread.join();
    ::close(d->wake[0]);
    ::close(d->wake[1]);
}

quint16 TcpProxy::port() const {
    return d->port;
}

QString TcpProxy::address() const {
    return QStringLiteral("127.0.0.1:%1").arg(d->port);
}

void TcpProxy::stop() {
    d->send(Impl::Command::Stop);
}

void TcpProxy::start() {
    d->send(Impl::Command::Start);
}

void TcpProxy::refuseNewSessions(bool on) {
    d->refusing = on;
}

ServerOutage::ServerOutage() : proxy_(testDb().server()) {
    testDb().writeConfigFiles(proxy_.address());
}

ServerOutage::~ServerOutage() {
    db::closeAllConnections();
    testDb().restoreConfigFiles();
}

}  // namespace vel::test
