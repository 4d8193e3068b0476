#pragma once

#include "platform/IAdSdk.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A configuration the game cannot run with; the message names the file and the key.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a publisher sets, kept out of the code: built-in defaults, overridden key by key by
// config.json in the data directory, or by the file given with --config.
struct GameConfig {
    std::string applicationId = "io.github.letterwheel";
    // Ad units of the house adverts; a publisher's SDK build names its own.
    std::string bannerId = "house-banner";
    std::string interstitialId = "house-interstitial";
    std::string videoRewardId = "house-video"; // empty switches rewarded videos off
    AdPosition bannerPosition = AdPosition::Bottom;
    std::string testDeviceId;     // the developer's device, 32 hex digits; empty for none
    std::string privacyPolicyUrl; // an http(s) address; empty: there is no page to open
    std::string translateHost = "translate.googleapis.com"; // host, optionally :port
    std::string caFile;         // an extra certificate authority to trust; empty for none
    double adFill = 1;          // house adverts: the chance that a request fills
    double adLoadSeconds = 1.5; // house adverts: about how long a load takes

    // The defaults overridden by the keys of one JSON object; `source` names it in errors.
    static GameConfig Parse(std::string_view json, const std::string& source);
    // `file` (from --config) must be readable; without one, config.json in `dataDir` is read
    // if it is there, else the defaults hold.
    static GameConfig Load(const std::string& file, const std::filesystem::path& dataDir);
};
