/*
 * Exports the factory under an unmangled name, so that a lookup by plain string finds it.
 */
#include "platform/curl/CurlModule.h"

#include <type_traits>

extern "C" [[gnu::visibility("default")]] IWebRequests*
lw_open_curl_web_requests(const CurlWebRequests::Post& post,
                          const CurlWebRequests::Options& options, std::string& setupError) {
    auto* web = new CurlWebRequests(post, options);
    setupError = web->SetupError();
    return web;
}

// A lookup by name checks no types, so a mismatch must fail here.
static_assert(std::is_same_v<decltype(&lw_open_curl_web_requests), OpenCurlWebRequests>);
