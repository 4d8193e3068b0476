/*
 * Checks how JSON text becomes a `GameConfig`, first from a string and then from files on disk.
 * `Parse` takes the text along with a name that it uses only to label errors, and keys absent from
 * the text keep their defaults. `Load` picks which file to read, and its errors carry that file's
 * path. Bad input surfaces as a `ConfigError` whose whole message is compared, so a change of
 * wording in the parser has to be matched here.
 */
#include "app/GameConfig.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(GameConfig, KeysOverrideTheDefaultsOneByOne) {
    const GameConfig defaults;
    EXPECT_FALSE(defaults.bannerId.empty());
    EXPECT_FALSE(defaults.interstitialId.empty());
    EXPECT_EQ(defaults.bannerPosition, AdPosition::Bottom);

    // `interstitialId` is left out and must keep its default, while `videoRewardId` is given as
    // empty and must replace its default: absent and empty are different things.
    const GameConfig config = GameConfig::Parse(R"({
        "bannerId": "ca-app-pub-1/2", "videoRewardId": "", "bannerPosition": "top-left",
        "testDeviceId": "0123456789abcdef0123456789ABCDEF",
        "privacyPolicyUrl": "https://example.org/privacy", "translateHost": "127.0.0.1:8443",
        "adFill": 0.25, "adLoadSeconds": 3})",
                                                "test.json");
    EXPECT_EQ(config.bannerId, "ca-app-pub-1/2");
    EXPECT_EQ(config.interstitialId, defaults.interstitialId);
    EXPECT_EQ(config.videoRewardId, "");
    EXPECT_EQ(config.bannerPosition, AdPosition::TopLeft);
    EXPECT_EQ(config.privacyPolicyUrl, "https://example.org/privacy");
    EXPECT_EQ(config.translateHost, "127.0.0.1:8443");
    // Exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(config.adFill, 0.25);
    EXPECT_EQ(config.adLoadSeconds, 3);
}

TEST(GameConfig, ABadFileIsAClearErrorNamingTheFileAndTheKey) {
    // The first message lists the accepted keys in alphabetical order, so a new key changes it.
    // The two numbers with huge exponents don't fit a double and get their own message instead of
    // the range one. In the last case the text is 13 bytes long, so byte 14 is the position just
    // past its end, where a value was still expected.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"colour": 1})", "test.json: unknown key 'colour' (the keys are adFill, "
                             "adLoadSeconds, applicationId, bannerId, bannerPosition, caFile, "
                             "interstitialId, privacyPolicyUrl, testDeviceId, translateHost, "
                             "videoRewardId)"},
        {R"({"bannerId": 7})", "test.json: 'bannerId' must be a string, not number"},
        {R"({"adFill": "all"})", "test.json: 'adFill' must be a number, not string"},
        {R"({"adFill": 1.5})", "test.json: 'adFill' must be from 0 to 1"},
        {R"({"adLoadSeconds": -1})", "test.json: 'adLoadSeconds' must be from 0 to 60"},
        {R"({"interstitialId": ""})", "test.json: 'interstitialId' must not be empty"},
        {R"({"bannerPosition": "left"})",
         "test.json: 'bannerPosition' must be one of top, bottom, top-left, top-right, "
         "bottom-left, bottom-right, center"},
        {R"({"testDeviceId": "SIMULATOR"})",
         "test.json: 'testDeviceId' must be 32 hexadecimal digits, or empty"},
        {R"({"privacyPolicyUrl": "file:///etc/passwd"})",
         "test.json: 'privacyPolicyUrl' must be an http or https address without spaces, or "
         "empty"},
        {R"({"translateHost": "evil.example/path?q="})",
         "test.json: 'translateHost' must be a host name with an optional :port"},
        {R"({"translateHost": "host:99999"})",
         "test.json: 'translateHost' must be a host name with an optional :port"},
        {R"({"adFill": 1e999})", "test.json: holds a number too large to read"},
        {R"({"adLoadSeconds": -1e400})", "test.json: holds a number too large to read"},
        {R"(["bannerId"])", "test.json: must hold one JSON object, not array"},
        {R"({"bannerId": )", "test.json: not valid JSON (at byte 14)"},
    };
    for (const auto& [json, message] : cases) {
        try {
            GameConfig::Parse(json, "test.json");
            // Reached only when nothing was thrown; the failure is recorded and the loop goes on
            // to the next case.
            ADD_FAILURE() << "accepted: " << json;
        } catch (const ConfigError& error) {
            // Both sides are C strings, so one is made a `std::string` to compare the text and not
            // the addresses.
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(GameConfig, LoadsTheGivenFileElseTheDataDirectorysElseTheDefaults) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lw-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The directory is still empty: with no path given, a missing config.json is no error and the
    // defaults stand.
    EXPECT_EQ(GameConfig::Load("", dir).bannerId, GameConfig().bannerId);

    // Each temporary stream closes at the end of its statement, so the files are complete before
    // `Load` reads them.
    std::ofstream(dir / "config.json") << R"({"bannerId": "from-data-dir"})";
    std::ofstream(dir / "other.json") << R"({"bannerId": "from-option"})";
    EXPECT_EQ(GameConfig::Load("", dir).bannerId, "from-data-dir");
    // Both files exist now, so this shows the given path winning over the data directory.
    EXPECT_EQ(GameConfig::Load((dir / "other.json").string(), dir).bannerId, "from-option");
    try {
        // A readable config.json is still in place, so the error also shows that a missing given
        // file doesn't fall back to it.
        GameConfig::Load((dir / "missing.json").string(), dir);
        ADD_FAILURE() << "a missing --config file was accepted";
    } catch (const ConfigError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read config file '" +
                                                 (dir / "missing.json").string() +
                                                 "': No such file or directory");
    }
    // Opening the stream truncates the earlier config.json, leaving only the bad value.
    std::ofstream(dir / "config.json") << R"({"adFill": true})";
    try {
        GameConfig::Load("", dir);
        ADD_FAILURE() << "a bad config.json was accepted";
    } catch (const ConfigError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (dir / "config.json").string() + ": 'adFill' must be a number, not boolean");
    }
    std::filesystem::remove_all(dir);
}
