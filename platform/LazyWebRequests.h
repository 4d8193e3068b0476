#pragma once

#include "platform/IWebRequests.h"
#include "platform/curl/CurlWebRequests.h"

#include <memory>
#include <string>

class MainThreadQueue;

// Web requests through the curl module (CurlWebRequests), loaded when the first request is
// made: libcurl, OpenSSL and the libraries they bring are a third of what the game loads,
// and most starts never fetch anything. When the module cannot be loaded, every request
// fails with the loader's reason, through the queue like any other answer.
class LazyWebRequests final : public IWebRequests {
public:
    LazyWebRequests(MainThreadQueue& queue, CurlWebRequests::Options options,
                    std::string modulePath = DefaultModule());
    ~LazyWebRequests() override;
    LazyWebRequests(const LazyWebRequests&) = delete;
    LazyWebRequests& operator=(const LazyWebRequests&) = delete;

    std::unique_ptr<IWebRequest> Get(const std::string& url, std::function<void()> onDone) override;

    // The module beside the running program as installed (or as the build tree copies that
    // shape), else where the build installs it.
    static std::string DefaultModule();

private:
    // The backend, loaded on the first call; null with `failure` set when it cannot be.
    IWebRequests* Backend();

    MainThreadQueue& queue;
    CurlWebRequests::Options options;
    std::string modulePath;
    bool tried = false;
    std::unique_ptr<IWebRequests> backend;
    std::string failure;
};
