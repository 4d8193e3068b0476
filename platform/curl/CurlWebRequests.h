#pragma once

#include "platform/IWebRequests.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Web requests over libcurl's multi interface on a thread of its own, so no frame waits on a
// name lookup, a handshake or a slow server. A finished request is handed to the game's
// thread through `post` (the main-thread queue's) and completes when the frame drains it.
// Built as a module of its own (CurlModule.h, loaded by LazyWebRequests), so it uses nothing
// of the game's libraries.
//
// HTTPS only, the peer's certificate and name checked; redirects only to HTTPS and only a
// few; time-outs on connecting and on the whole transfer; a cap on the body, counted as it
// arrives (after decompression), so a large or endless answer cannot fill memory.
class CurlWebRequests final : public IWebRequests {
public:
    struct Options {
        // A PEM file of certificate authorities trusted beside the system's (never instead).
        std::string caFile;
        long connectTimeoutMs = 10'000;
        long timeoutMs = 20'000;
        std::size_t maxBytes = 256 * 1024;
        long maxRedirects = 3;
    };

    // Hands work to the game's thread.
    using Post = std::function<void(std::function<void()>)>;

    // A caFile that cannot be read fails every request with SetupError's text.
    CurlWebRequests(Post post, Options options);
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    std::unique_ptr<IWebRequest> Get(const std::string& url, std::function<void()> onDone) override;
    // Why no request can succeed (an unreadable caFile), or empty.
    const std::string& SetupError() const;

private:
    struct Worker;
    class Request;
    std::unique_ptr<Worker> worker;
    std::uint64_t lastId = 0;
};
