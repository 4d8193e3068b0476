#pragma once

#include "platform/IWebRequests.h"

#include <cstddef>
#include <memory>
#include <string>

// Web requests in the browser, through emscripten's fetch (the page's XMLHttpRequest): the
// page's one thread never waits, and a finished request completes between frames. The
// same rules as the desktop's: https addresses only, a time-out on the whole transfer and
// a cap on the body. A server that refuses the page's origin (no CORS headers) fails like
// any unreachable one.
class FetchWebRequests final : public IWebRequests {
public:
    struct Options {
        unsigned timeoutMs = 20'000;
        std::size_t maxBytes = 256 * 1024;
    };

    FetchWebRequests() : FetchWebRequests(Options{}) {}
    explicit FetchWebRequests(Options options);

    std::unique_ptr<IWebRequest> Get(const std::string& url, std::function<void()> onDone) override;

    // The error line for a body of `bytes` (null: within the cap).
    static std::optional<std::string> SizeError(std::size_t bytes, std::size_t maxBytes);

private:
    class Request;
    Options options;
};
