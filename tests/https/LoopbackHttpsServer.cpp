/*
 * Runs a small HTTPS server on the loopback address for tests. The constructor sets up TLS and a
 * listening socket and starts one thread that accepts connections; each connection then gets a
 * thread of its own, which reads one GET request, asks the handler for a reply, waits out its
 * delay, sends it and closes. The threads share the stop flag, and a mutex guards the list of
 * targets seen. Destruction raises the flag and joins every thread before the socket and the TLS
 * context go.
 */
#include "https/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {
// Tested before each read, so a header can run past it by less than one buffer.
constexpr std::size_t kMaxHeader = 16 * 1024;

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("loopback server: ") + what);
    }
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Sends in pieces of at most 16 KiB, which also keeps each length within SSL_write's int: 40000
// bytes go as 16384, 16384 and 7232. Returns false at the first failed write.
bool WriteAll(SSL* ssl, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(data.size() - sent, 16 * 1024));
        const int n = SSL_write(ssl, data.data() + sent, chunk);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

LoopbackHttpsServer::LoopbackHttpsServer(const TestAuthority::Identity& identity, Handler handler)
    : handler(std::move(handler)) {
    // A client that hangs up mid-reply must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);

    context = SSL_CTX_new(TLS_server_method());
    Check(context != nullptr, "TLS context");
    BIO* certificateBio = BIO_new_mem_buf(identity.certificatePem.data(),
                                          static_cast<int>(identity.certificatePem.size()));
    X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
    BIO_free(certificateBio);
    BIO* keyBio = BIO_new_mem_buf(identity.keyPem.data(), static_cast<int>(identity.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    Check(certificate != nullptr && key != nullptr, "reading the identity");
    Check(SSL_CTX_use_certificate(context, certificate) == 1 &&
              SSL_CTX_use_PrivateKey(context, key) == 1,
          "using the identity");
    // The context holds its own references by now, so these can be released.
    X509_free(certificate);
    EVP_PKEY_free(key);

    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Check(listener >= 0, "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which it was.
    address.sin_port = 0;
    Check(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind");
    Check(::listen(listener, 16) == 0, "listen");
    socklen_t length = sizeof address;
    Check(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0,
          "getsockname");
    port = ntohs(address.sin_port);
    // Started last, because the loop uses the listener and the context at once.
    acceptor = std::thread([this] { AcceptLoop(); });
}

// The order matters: once the acceptor has ended, nothing adds to the connections, so they can be
// walked without the lock, and once those have ended, nothing uses the context.
LoopbackHttpsServer::~LoopbackHttpsServer() {
    stop = true;
    acceptor.join();
    for (std::thread& connection : connections) {
        connection.join();
    }
    ::close(listener);
    SSL_CTX_free(context);
}

// Returns a copy made under the lock, as connection threads may be adding to the list.
std::vector<std::string> LoopbackHttpsServer::Targets() const {
    std::lock_guard lock(mutex);
    return targets;
}

void LoopbackHttpsServer::AcceptLoop() {
    while (!stop) {
        pollfd waiting{listener, POLLIN, 0};
        // The 20 ms limit lets the loop notice the stop flag when no client comes.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            continue;
        }
        // Every blocking read and write of a connection is bounded.
        timeval timeout{2, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        std::lock_guard lock(mutex);
        connections.emplace_back([this, socket] { Serve(socket); });
    }
}

void LoopbackHttpsServer::Serve(int socket) {
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) != 1) {
        // Counts clients that break off during the handshake, for instance because they reject the
        // certificate.
        ++failedHandshakes;
        ERR_clear_error();
        SSL_free(ssl);
        ::close(socket);
        return;
    }
    std::string header;
    char buffer[4096];
    while (header.find("\r\n\r\n") == std::string::npos && header.size() < kMaxHeader) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        header.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t space = header.find(' ');
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the two characters from 4.
    // With no space at all, both searches fail and no reply is sent.
    const std::size_t end = header.find(' ', space + 1);
    if (header.starts_with("GET ") && end != std::string::npos) {
        const std::string target = header.substr(space + 1, end - space - 1);
        {
            // The lock is released before the handler runs, so a slow handler does not hold up
            // Targets or other connections.
            std::lock_guard lock(mutex);
            targets.push_back(target);
        }
        const Reply reply = handler(target);
        if (Wait(ssl, socket, reply.delay)) {
            std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                                   Reason(reply.status) +
                                   "\r\nContent-Type: application/json; charset=utf-8\r\n";
            for (const std::string& line : reply.headers) {
                response += line + "\r\n";
            }
            // Without the length, the client can tell the end of the body only by the close.
            if (reply.contentLength) {
                response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            }
            response += "Connection: close\r\n\r\n" + reply.body;
            WriteAll(ssl, response);
            SSL_shutdown(ssl);
        } else if (!stop) {
            // Counts clients that left during the delay, not waits cut short by the server's own
            // shutdown.
            ++abandoned;
        }
    }
    ERR_clear_error();
    SSL_free(ssl);
    ::close(socket);
}

// Returns true once the full delay has passed, false as soon as the server stops or the client
// hangs up. It polls in steps of 5 ms to notice either early; a zero delay returns true at once.
bool LoopbackHttpsServer::Wait(SSL* ssl, int socket, std::chrono::milliseconds delay) {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
        if (stop) {
            return false;
        }
        pollfd waiting{socket, POLLIN, 0};
        if (::poll(&waiting, 1, 5) > 0) {
            // The client sends nothing more after its request: anything readable is its
            // close (an alert or the end of the stream).
            char byte = 0;
            if (SSL_read(ssl, &byte, 1) <= 0) {
                return false;
            }
        }
    }
    return true;
}
