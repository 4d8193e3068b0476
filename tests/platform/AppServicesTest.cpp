/*
 * Drives the desktop services with a generated shell script as the opener and compares the
 * arguments the script received with the address passed to OpenLink. Scratch gives the folder for
 * the script and its output, and ReadWhenWritten bridges the gap until the separately running
 * script has finished. Addresses that must be refused go to the headless services too, which must
 * record none of them.
 */
#include "platform/DesktopAppServices.h"
#include "platform/HeadlessAppServices.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {
std::filesystem::path Scratch() {
    // The process id keeps runs in parallel apart; within one process each call gives the same
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("lw-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Waits for the fake opener to have written its arguments.
std::string ReadWhenWritten(const std::filesystem::path& path) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < give_up) {
        // The script touches the marker after printf has ended, so once it exists the text is
        // complete. Waiting for the argument file itself could catch it half written.
        if (std::filesystem::exists(path.string() + ".done")) {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "<never written>";
}
} // namespace

TEST(DesktopAppServices, OpensAnAddressAsOneArgumentWithoutAShell) {
    const auto dir = Scratch();
    const auto args = dir / "args";
    const auto opener = dir / "opener";
    {
        std::ofstream script(opener);
        // printf repeats its format for each argument, so the output is the argument count, then
        // the arguments, each ended by a bar: one address gives "1|address|".
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << args.string() << "'\ntouch '"
               << args.string() << ".done'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    DesktopAppServices services("org.test", opener.string());

    // A shell would run the embedded touch and leave "pwned" behind. ${IFS} stands in for a blank,
    // since an address with a real space is refused, as the list below expects.
    const std::string url =
        "https://example.org/p?a=1&b=$(touch${IFS}" + (dir / "pwned").string() + ");echo`id`'\"|";
    EXPECT_TRUE(services.OpenLink(url));
    EXPECT_EQ(ReadWhenWritten(args), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    const char* refused[] = {"",
                             "--help",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "https://",
                             "https:///etc",
                             "https://a b",
                             "https://a\nb",
                             "ftp://example.org"};
    HeadlessAppServices headless;
    for (const char* address : refused) {
        EXPECT_FALSE(services.OpenLink(address)) << address;
        EXPECT_FALSE(headless.OpenLink(address)) << address;
    }
    EXPECT_TRUE(headless.openedLinks.empty());

    // The store link, which a desktop opens as the store's web page.
    std::filesystem::remove(args.string() + ".done");
    EXPECT_TRUE(services.OpenLink("market://details?id=org.test.game"));
    EXPECT_EQ(ReadWhenWritten(args),
              "1|https://play.google.com/store/apps/details?id=org.test.game|");
    for (const char* odd :
         {"market://details?id=", "market://details?id=a&b", "market://search?q=x"}) {
        EXPECT_FALSE(services.OpenLink(odd)) << odd;
    }
    // An opener that does not exist must show in the result of OpenLink itself.
    EXPECT_FALSE(
        DesktopAppServices("org.test", (dir / "missing").string()).OpenLink("https://example.org"));
    std::filesystem::remove_all(dir);

    EXPECT_EQ(services.ApplicationIdentifier(), "org.test");
    EXPECT_EQ(services.SystemName(), "Linux");
    EXPECT_FALSE(services.QuitRequested());
    services.Quit();
    EXPECT_TRUE(services.QuitRequested());
}
