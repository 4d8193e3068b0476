#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// One GET request. Released by destroying the handle: a transfer still running is stopped
// and its completion never runs. Handles live and die on the game's thread.
class IWebRequest {
public:
    virtual ~IWebRequest() = default;

    virtual bool Done() const = 0;
    // What went wrong, once done; absent when the transfer succeeded.
    virtual const std::optional<std::string>& Error() const = 0;
    // The response body, once done without an error.
    virtual const std::string& Body() const = 0;
};

// Asynchronous web requests. The game's thread never waits on the network: `onDone` runs on
// the game's thread, at most once, when the frame collects the finished request.
class IWebRequests {
public:
    virtual ~IWebRequests() = default;

    // The backend outlives every handle it gives out.
    virtual std::unique_ptr<IWebRequest> Get(const std::string& url,
                                             std::function<void()> onDone) = 0;
};
