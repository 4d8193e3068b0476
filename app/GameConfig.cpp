/*
 * Turns JSON text into a GameConfig, or throws a ConfigError that names the source. Load picks the
 * file, Parse builds the JSON tree, and a Reader walks the keys it finds and overwrites the
 * matching fields of a default-built config, so a key left out keeps its default. Each key is
 * bound to a function that checks the type, then any rule on the value, and only then stores it.
 * The first failure ends the read, and as the config is local to Parse, no caller sees a
 * half-filled one.
 */
#include "app/GameConfig.h"

#include "platform/IAppServices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// Both the lookup in Position and the list in its error message run over this table, so a new
// position needs just a row here and the array's count raised to match.
constexpr std::array<std::pair<AdPosition, std::string_view>, 7> kPositions = {{
    {AdPosition::Top, "top"},
    {AdPosition::Bottom, "bottom"},
    {AdPosition::TopLeft, "top-left"},
    {AdPosition::TopRight, "top-right"},
    {AdPosition::BottomLeft, "bottom-left"},
    {AdPosition::BottomRight, "bottom-right"},
    {AdPosition::Center, "center"},
}};

bool IsHex32(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// A host name or IPv4 address with an optional :port; it goes into a URL, so nothing that
// could add a path, user or query gets through.
bool IsHostAndPort(const std::string& text) {
    // Without a colon the position is npos and substr takes the whole text as the host. With two,
    // as in "a:1:2", the port becomes "1:2" and fails below.
    const std::size_t colon = text.find(':');
    const std::string host = text.substr(0, colon);
    if (host.empty() || host.front() == '-' || host.front() == '.' ||
        !std::all_of(host.begin(), host.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; })) {
        return false;
    }
    if (colon == std::string::npos) {
        return true;
    }
    const std::string port = text.substr(colon + 1);
    int value = 0;
    // from_chars stops at the first character that is no digit, so "80/x" yields 80 without an
    // error; comparing the end pointer turns it away. A number too large for an int comes back as
    // an error.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    return !port.empty() && error == std::errc() && end == port.data() + port.size() &&
           value >= 1 && value <= 65535;
}

// Fills the config it is given by reference; both that config and the source string must outlive
// it.
class Reader {
public:
    Reader(GameConfig& config, const std::string& source) : config(config), source(source) {}

    void Read(const nlohmann::json& json) {
        if (!json.is_object()) {
            Fail(std::string("must hold one JSON object, not ") + json.type_name());
        }
        // The functions hold `this` and references to the config's fields, which is sound because
        // the table lives no longer than this call.
        const std::map<std::string, std::function<void(const nlohmann::json&)>> keys = {
            {"applicationId", Text(config.applicationId, NotEmpty)},
            {"bannerId", Text(config.bannerId, NotEmpty)},
            {"interstitialId", Text(config.interstitialId, NotEmpty)},
            {"videoRewardId", Text(config.videoRewardId)},
            {"bannerPosition", [this](const nlohmann::json& v) { Position(v); }},
            {"testDeviceId", Text(config.testDeviceId, TestDevice)},
            {"privacyPolicyUrl", Text(config.privacyPolicyUrl, WebAddress)},
            {"translateHost", Text(config.translateHost, Host)},
            {"caFile", Text(config.caFile)},
            {"adFill", Number(config.adFill, 0, 1)},
            {"adLoadSeconds", Number(config.adLoadSeconds, 0, 60)},
        };
        // The library keeps an object's keys sorted, so of several bad keys the alphabetically
        // first is reported, whatever their order in the file.
        for (const auto& [key, value] : json.items()) {
            const auto known = keys.find(key);
            // A misspelt key stops the read instead of quietly leaving its default in force.
            if (known == keys.end()) {
                std::string names;
                for (const auto& [name, read] : keys) {
                    names += (names.empty() ? "" : ", ") + name;
                }
                Fail("unknown key '" + key + "' (the keys are " + names + ")");
            }
            // Set before the value is read, since FailKey takes the key's name from here.
            current = key;
            known->second(value);
        }
    }

private:
    using Check = const char* (*)(const std::string&); // null when fine, else the rule

    static const char* NotEmpty(const std::string& v) {
        return v.empty() ? "must not be empty" : nullptr;
    }
    static const char* TestDevice(const std::string& v) {
        return v.empty() || IsHex32(v) ? nullptr : "must be 32 hexadecimal digits, or empty";
    }
    static const char* WebAddress(const std::string& v) {
        return v.empty() || IAppServices::IsWebAddress(v)
                   ? nullptr
                   : "must be an http or https address without spaces, or empty";
    }
    static const char* Host(const std::string& v) {
        return IsHostAndPort(v) ? nullptr : "must be a host name with an optional :port";
    }

    // With no check, any string is stored, the empty one included. WrongType and FailKey throw, so
    // the field is written only once both tests have passed.
    std::function<void(const nlohmann::json&)> Text(std::string& field, Check check = nullptr) {
        return [this, &field, check](const nlohmann::json& v) {
            if (!v.is_string()) {
                WrongType("a string", v);
            }
            const std::string text = v.get<std::string>();
            if (check != nullptr) {
                if (const char* rule = check(text)) {
                    FailKey(rule);
                }
            }
            field = text;
        };
    }
    std::function<void(const nlohmann::json&)> Number(double& field, double low, double high) {
        return [this, &field, low, high](const nlohmann::json& v) {
            if (!v.is_number()) {
                WrongType("a number", v);
            }
            const double value = v.get<double>();
            // Both bounds are allowed: adFill takes 0 and 1, but not 1.5. Put as a negated range,
            // the test would refuse a NaN too.
            if (!(value >= low && value <= high)) {
                std::ostringstream rule;
                rule << "must be from " << low << " to " << high;
                FailKey(rule.str());
            }
            field = value;
        };
    }
    // The match is exact and case-sensitive: "top-left" is found, "Top-Left" gets the list of
    // names.
    void Position(const nlohmann::json& v) {
        if (!v.is_string()) {
            WrongType("a string", v);
        }
        for (const auto& [position, name] : kPositions) {
            if (v.get<std::string>() == name) {
                config.bannerPosition = position;
                return;
            }
        }
        std::string names;
        for (const auto& [position, name] : kPositions) {
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        FailKey("must be one of " + names);
    }

    [[noreturn]] void WrongType(const char* wanted, const nlohmann::json& v) {
        FailKey(std::string("must be ") + wanted + ", not " + v.type_name());
    }
    [[noreturn]] void FailKey(const std::string& rule) { Fail("'" + current + "' " + rule); }
    [[noreturn]] void Fail(const std::string& message) {
        throw ConfigError(source + ": " + message);
    }

    GameConfig& config;
    const std::string& source;
    std::string current;
};

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, so the byte given for a syntax error fits
    // the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ConfigError("cannot read config file '" + path.string() +
                          "': " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

GameConfig GameConfig::Parse(std::string_view json, const std::string& source) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        throw ConfigError(source + ": not valid JSON (at byte " + std::to_string(error.byte) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        // A number past a double's range, such as 1e999: the parser has no byte to give.
        throw ConfigError(source + ": holds a number too large to read");
    }
    GameConfig config;
    Reader(config, source).Read(parsed);
    return config;
}

GameConfig GameConfig::Load(const std::string& file, const std::filesystem::path& dataDir) {
    if (!file.empty()) {
        return Parse(ReadFile(file), file);
    }
    const std::filesystem::path inData = dataDir / "config.json";
    std::error_code error;
    // The error_code overload returns false instead of throwing when the path cannot be examined,
    // so that case also ends in the defaults. A file that exists but cannot be opened throws from
    // ReadFile.
    if (!std::filesystem::exists(inData, error)) {
        return GameConfig{};
    }
    return Parse(ReadFile(inData), inData.string());
}
