#pragma once

#include <QString>
#include <memory>

namespace vel::test {

// A stand-in for the database server's address that a test can take away and give back: it
// forwards every connection made to its own port to the real server's port. stop() closes its port
// and cuts every connection it forwards, as a server that was shut down does; start() opens the
// same port again, as a server brought back. The shared test server itself is never touched, so
// test programs running beside this one go on undisturbed.
class TcpProxy {
  public:
    // Forwards to the server at "host:port" (the test server's address).
    explicit TcpProxy(const QString& serverAddress);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    quint16 port() const;
    // Its address as configuration files take it.
    QString address() const;
    void stop();
    void start();
    // While on, a new connection gets what the server sends one past its max_connections (its
    // error 1040, "Too many connections", in place of its greeting) and is closed; those forwarded
    // already go on.
    void refuseNewSessions(bool on);

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// For one test: the program's configuration files point at a proxy of the test server, which
// stop() and start() take away and bring back; at the end the program's connections are closed and
// the files point at the server again.
class ServerOutage {
  public:
    ServerOutage();
    ~ServerOutage();
    ServerOutage(const ServerOutage&) = delete;
    ServerOutage& operator=(const ServerOutage&) = delete;
    void stop() { proxy_.stop(); }
    void start() { proxy_.start(); }

  private:
    TcpProxy proxy_;
};

}  // namespace vel::test
