#include "platform/DesktopAppServices.h"

#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/utsname.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

DesktopAppServices::DesktopAppServices(std::string applicationId, std::string opener)
    : applicationId(std::move(applicationId)), opener(std::move(opener)) {}

bool DesktopAppServices::OpenLink(const std::string& url) {
    // A desktop has no store app to take a market: link; the store's web page is its twin.
    const std::string address = StoreWebAddress(url);
    if (!IsWebAddress(address)) {
        Log::Write("OpenLink: not a web address: " + url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser's own services open its links.
    Log::Write("OpenLink: no programs to start in a browser: " + opener);
    return false;
#else
    std::string program = opener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Write("OpenLink: cannot start " + opener + ": " + std::strerror(error));
        return false;
    }
    // The opener returns quickly; reap it off the game's thread so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

std::string DesktopAppServices::SystemName() const {
    return HostSystemName();
}

void DesktopAppServices::DebugLog(std::string_view line) {
    Log::Write(line);
}

std::string DesktopAppServices::HostSystemName() {
    utsname names{};
    if (uname(&names) != 0 || names.sysname[0] == '\0') {
        return "unknown";
    }
    return names.sysname;
}

std::string DesktopAppServices::StoreWebAddress(const std::string& url) {
    constexpr std::string_view market = "market://details?id=";
    if (!url.starts_with(market)) {
        return url;
    }
    const std::string id = url.substr(market.size());
    const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
    });
    return plain ? "https://play.google.com/store/apps/details?id=" + id : url;
}
