/*
 * Hands out web requests from a backend that lives in a shared library opened by the first Get.
 * Backend makes the one attempt and remembers its outcome. Get then either forwards to the module
 * or builds a FailedRequest, so a caller meets failure through the same kind of handle and
 * callback as success. Nothing here locks, so calls belong on one thread.
 */
#include "platform/LazyWebRequests.h"

#include "BuildInfo.h"
#include "platform/InstallLayout.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/curl/CurlModule.h"

#include <dlfcn.h>
#include <optional>

namespace {
// A request that cannot be made: it fails with `why` when the frame drains the queue.
class FailedRequest final : public IWebRequest {
public:
    struct State {
        bool done = false;
        std::optional<std::string> error;
    };

    FailedRequest(MainThreadQueue& queue, std::string why, std::function<void()> onDone) {
        // A released request is gone: its completion never runs.
        queue.Post(
            [weak = std::weak_ptr<State>(state), why = std::move(why), onDone = std::move(onDone)] {
                // The queued work holds the state weakly, so destroying the handle is what cancels
                // it. Once locked, the state lasts for the whole call, even if onDone destroys the
                // request.
                const std::shared_ptr<State> s = weak.lock();
                if (!s) {
                    return;
                }
                // The result is set before the callback, which may read Done and Error.
                s->done = true;
                s->error = why;
                if (onDone) {
                    onDone();
                }
            });
    }

    bool Done() const override { return state->done; }
    const std::optional<std::string>& Error() const override { return state->error; }
    const std::string& Body() const override { return body; }

private:
    std::shared_ptr<State> state = std::make_shared<State>();
    std::string body;
};
} // namespace

LazyWebRequests::LazyWebRequests(MainThreadQueue& queue, CurlWebRequests::Options options,
                                 std::string modulePath)
    : queue(queue), options(std::move(options)), modulePath(std::move(modulePath)) {}

// The module stays loaded once opened: the backend's thread runs its code to the end.
LazyWebRequests::~LazyWebRequests() = default;

std::string LazyWebRequests::DefaultModule() {
    return InstallLayout::Find(InstallLayout::Executable(), BuildInfo::binToModules,
                               BuildInfo::installedModules, BuildInfo::curlModule)
        .string();
}

IWebRequests* LazyWebRequests::Backend() {
    if (tried) {
        return backend.get();
    }
    // Set before the attempt, so a failed load is not repeated: later calls return null at once
    // and Get reuses `failure`.
    tried = true;
    // RTLD_NOW makes an unresolved function fail here, with a reason to report, rather than in the
    // middle of a later request.
    void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        failure = "Web requests are unavailable: " + std::string(why != nullptr ? why : modulePath);
        Log::Write(failure);
        return nullptr;
    }
    auto open = reinterpret_cast<OpenCurlWebRequests>(::dlsym(module, kOpenCurlWebRequests));
    if (open == nullptr) {
        failure = "Web requests are unavailable: '" + modulePath + "' is not the web module";
        Log::Write(failure);
        return nullptr;
    }
    std::string setupError;
    // The poster keeps the queue's address, so the queue must outlive the backend.
    backend.reset(open(queue.Poster(), options, setupError));
    if (!setupError.empty()) {
        Log::Write(setupError);
    }
    return backend.get();
}

std::unique_ptr<IWebRequest> LazyWebRequests::Get(const std::string& url,
                                                  std::function<void()> onDone) {
    if (IWebRequests* web = Backend()) {
        return web->Get(url, std::move(onDone));
    }
    return std::make_unique<FailedRequest>(queue, failure, std::move(onDone));
}
