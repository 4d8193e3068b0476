#pragma once

#include <string>
#include <string_view>

// What the game asks of the system around it.
class IAppServices {
public:
    virtual ~IAppServices() = default;

    // Opens a web address in the system's browser. Only what IsWebAddress accepts is opened;
    // returns false for anything else, or when no browser could be started.
    virtual bool OpenLink(const std::string& url) = 0;
    // Asks the game to end after the current frame.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    virtual std::string ApplicationIdentifier() const = 0;
    // The operating system the game runs on, as it names itself ("Linux", "Android").
    virtual std::string SystemName() const = 0;
    virtual void DebugLog(std::string_view line) = 0;

    // An http or https address with a host and no spaces or control characters: nothing a
    // browser or its launcher could take for an option or a local file.
    static bool IsWebAddress(std::string_view url) {
        std::string_view rest;
        if (url.starts_with("https://")) {
            rest = url.substr(8);
        } else if (url.starts_with("http://")) {
            rest = url.substr(7);
        } else {
            return false;
        }
        if (rest.empty() || rest.front() == '/') {
            return false;
        }
        for (const char c : url) {
            const auto u = static_cast<unsigned char>(c);
            if (u <= 0x20 || u == 0x7F) {
                return false;
            }
        }
        return true;
    }
};
