#pragma once

#include "platform/curl/CurlWebRequests.h"

#include <string>

// The curl module's one entry point, looked up by this name once the module is loaded: a
// new CurlWebRequests, owned by the caller, and its SetupError.
inline constexpr const char* kOpenCurlWebRequests = "lw_open_curl_web_requests";
using OpenCurlWebRequests = IWebRequests* (*)(const CurlWebRequests::Post& post,
                                              const CurlWebRequests::Options& options,
                                              std::string& setupError);
