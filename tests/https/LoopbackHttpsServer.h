#pragma once

#include "https/TestAuthority.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <openssl/ssl.h>
#include <string>
#include <thread>
#include <vector>

// An HTTPS server on 127.0.0.1 and a port of its own, for tests: each connection is one
// request on a thread of its own, answered by the handler and closed.
class LoopbackHttpsServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers; // extra lines, "Name: value"
        bool contentLength = true;        // false: the body ends where the connection closes
        // Before the reply is sent; a client that goes away meanwhile is counted as abandoned.
        std::chrono::milliseconds delay{0};
    };
    // Called on the server's threads with the request target ("/path?query").
    using Handler = std::function<Reply(const std::string& target)>;

    LoopbackHttpsServer(const TestAuthority::Identity& identity, Handler handler);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    int Port() const { return port; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }

    // Targets of the requests read so far, in arrival order.
    std::vector<std::string> Targets() const;
    // Requests whose client left before the reply went out.
    int Abandoned() const { return abandoned; }
    // Connections whose TLS handshake failed (a client refusing the certificate).
    int FailedHandshakes() const { return failedHandshakes; }

private:
    void AcceptLoop();
    void Serve(int socket);
    // Waits out the delay; false when the client went away first or the server stops.
    bool Wait(SSL* ssl, int socket, std::chrono::milliseconds delay);

    Handler handler;
    SSL_CTX* context = nullptr;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop = false;
    std::atomic<int> abandoned = 0;
    std::atomic<int> failedHandshakes = 0;
    mutable std::mutex mutex;
    std::vector<std::string> targets;
    std::vector<std::thread> connections;
    std::thread acceptor;
};
