/*
 * Runs GET requests on emscripten's fetch and reports each through its completion callback. Get
 * makes a request and hands it to the caller; the library's callbacks find it again through
 * userData, copy out the body or make an error, close the transfer and then run the completion.
 * Failures known before a transfer runs reach the same end by way of a zero-delay call. Live()
 * holds the address of each request from constructor to destructor, so that a delayed call can
 * tell whether its target is gone.
 */
#include "platform/web/FetchWebRequests.h"

#include <cstring>
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <unordered_set>

namespace {
// The requests alive now: a failure known at once is told a moment later, and only to a
// request still there.
std::unordered_set<const IWebRequest*>& Live() {
    static std::unordered_set<const IWebRequest*> live;
    return live;
}
} // namespace

class FetchWebRequests::Request final : public IWebRequest {
public:
    Request(std::function<void()> onDone, std::size_t maxBytes)
        : onDone(std::move(onDone)), maxBytes(maxBytes) {
        Live().insert(this);
    }
    ~Request() override {
        Live().erase(this);
        // Closing a transfer still running aborts it; its callbacks never come.
        if (fetch != nullptr) {
            emscripten_fetch_close(fetch);
        }
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool Done() const override { return done; }
    const std::optional<std::string>& Error() const override { return error; }
    const std::string& Body() const override { return body; }

    void Start(const std::string& url, unsigned timeoutMs) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = timeoutMs;
        // The callbacks are static and get the request back from this raw pointer, so a request
        // must stay at one address.
        attr.userData = this;
        attr.onsuccess = &Request::Succeeded;
        attr.onerror = &Request::Failed;
        attr.onprogress = &Request::Progressed;
        fetch = emscripten_fetch(&attr, url.c_str());
        if (fetch == nullptr) {
            FinishSoon("Cannot start a web request");
        }
    }

    // Never inside Get: the caller has the handle before its completion runs.
    void FinishSoon(std::string why) {
        pending = std::move(why);
        // Takes only a plain function and a pointer, so the lambda captures nothing and the reason
        // waits in `pending`.
        emscripten_async_call(
            [](void* self) {
                auto* request = static_cast<Request*>(self);
                // The address is only looked up here; the request is touched once the set shows it
                // is alive.
                if (Live().contains(request)) {
                    request->Finish(std::move(request->pending));
                }
            },
            this, 0);
    }

    void Finish(std::optional<std::string> why) {
        error = std::move(why);
        // Set before the call, so the completion finds Done() true and the error in place.
        done = true;
        if (onDone) {
            // Moved to a local first: the completion may destroy this request, and the member
            // function object with it.
            std::function<void()> call = std::move(onDone);
            call();
        }
    }

private:
    static void Succeeded(emscripten_fetch_t* fetch) {
        auto* self = static_cast<Request*>(fetch->userData);
        const auto bytes = static_cast<std::size_t>(fetch->numBytes);
        std::optional<std::string> why = SizeError(bytes, self->maxBytes);
        if (!why && fetch->status != 200) {
            why = "The server answered " + std::to_string(fetch->status);
        }
        if (!why) {
            // Copied while the transfer is open, as closing it frees the data.
            self->body.assign(fetch->data, bytes);
        }
        // Closed before Finish, whose completion may destroy the request.
        self->Close();
        self->Finish(std::move(why));
    }

    static void Failed(emscripten_fetch_t* fetch) {
        auto* self = static_cast<Request*>(fetch->userData);
        // Read before Close, which frees `fetch`.
        const unsigned short status = fetch->status;
        self->Close();
        if (self->tooLarge) {
            // One byte over is enough to get the message: with a cap of 262144, SizeError(262145,
            // 262144) gives "Response larger than 262144 bytes".
            self->Finish(SizeError(self->maxBytes + 1, self->maxBytes));
        } else if (status != 0) {
            self->Finish("The server answered " + std::to_string(status));
        } else {
            self->Finish("The web request failed or timed out");
        }
    }

    // A body past the cap stops the transfer as soon as its size shows.
    static void Progressed(emscripten_fetch_t* fetch) {
        auto* self = static_cast<Request*>(fetch->userData);
        const std::size_t seen = static_cast<std::size_t>(fetch->dataOffset + fetch->numBytes);
        const std::size_t total = static_cast<std::size_t>(fetch->totalBytes);
        if (seen > self->maxBytes || total > self->maxBytes) {
            self->tooLarge = true;
        }
    }

    void Close() {
        emscripten_fetch_close(fetch);
        // Tells the destructor there is nothing left to close.
        fetch = nullptr;
    }

    std::function<void()> onDone;
    std::size_t maxBytes;
    emscripten_fetch_t* fetch = nullptr;
    bool done = false;
    bool tooLarge = false;
    std::optional<std::string> error;
    std::string pending;
    std::string body;
};

FetchWebRequests::FetchWebRequests(Options options) : options(options) {}

std::optional<std::string> FetchWebRequests::SizeError(std::size_t bytes, std::size_t maxBytes) {
    if (bytes <= maxBytes) {
        return std::nullopt;
    }
    return "Response larger than " + std::to_string(maxBytes) + " bytes";
}

std::unique_ptr<IWebRequest> FetchWebRequests::Get(const std::string& url,
                                                   std::function<void()> onDone) {
    auto request = std::make_unique<Request>(std::move(onDone), options.maxBytes);
    if (!url.starts_with("https://")) {
        request->FinishSoon("Only https addresses are fetched");
    } else {
        request->Start(url, options.timeoutMs);
    }
    return request;
}
