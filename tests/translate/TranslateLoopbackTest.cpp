/*
 * Runs TranslatePopup through CurlWebRequests against an HTTPS server on the loopback interface,
 * so that the request text, certificate check, size limit and cancelling are tried together. A
 * showing starts a fetch, Endpoint picks the answer from the word in the request, and the outcome
 * comes back through the MainThreadQueue. The label therefore changes only while a test pumps that
 * queue. Each test creates the server, the web requests and the popup in that order, so the popup
 * goes away before what it uses.
 */
#include "https/LoopbackHttpsServer.h"
#include "https/Pump.h"
#include "https/TestAuthority.h"
#include "platform/AudioMixer.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "platform/curl/CurlWebRequests.h"
#include "settings/Setting.h"
#include "settings/SoundManger.h"
#include "translate/TranslatePopup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
using Reply = LoopbackHttpsServer::Reply;
using namespace std::chrono_literals;

// Endpoint compares this as plain text, so the parameters must come in exactly this order;
// otherwise the word is taken as empty and the answer is 404.
constexpr const char* kPath = "/translate_a/single?client=gtx&sl=en&tl=fr&dt=t&q=";
// Serves both as the client's limit and as the length of the text in the "huge" answer, whose
// eight characters of JSON around it take it past the limit: 65544 bytes against 65536.
constexpr std::size_t kCap = 64 * 1024;

Reply Make(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// The endpoint's answers, by the word asked for.
Reply Endpoint(const std::string& target) {
    const std::string word =
        target.starts_with(kPath) ? target.substr(std::string(kPath).size()) : "";
    if (word == "house") {
        return Make(
            200,
            R"([[["maison","house",null,null,10]],null,"en",null,null,null,1,[],[["en"],null,[1],["en"]]])");
    }
    // The target is compared as it was sent, so the UTF-8 bytes appear escaped, with lower-case
    // hex digits.
    if (word == "caf%c3%a9") {
        return Make(200, R"([[["caf\u00e9","caf\u00e9",null,null,10]],null,"fr"])");
    }
    if (word == "nothing") {
        // A well-formed answer with an empty translation: the label must end up empty, not show
        // the failure text.
        return Make(200, R"([[["","nothing"]]])");
    }
    if (word == "broken") {
        return Make(500, "{}");
    }
    if (word == "html") {
        return Make(200, "<html><body>Too many requests</body></html>");
    }
    if (word == "shallow") {
        // Valid JSON with one level of lists too few, so a string stands where the popup needs a
        // list.
        return Make(200, R"([["maison"]])");
    }
    if (word == "huge") {
        return Make(200, R"([[[")" + std::string(kCap, 'a') + R"("]]])");
    }
    if (word == "slow") {
        Reply reply = Make(200, R"([[["lent","slow"]]])");
        // Long enough for a test to replace or stop the fetch while the server still holds its
        // answer back.
        reply.delay = 5s;
        return reply;
    }
    return Make(404, "");
}

class TranslateLoopbackTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    TranslateLoopbackTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("lw-translate-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // The folder must exist before the certificate is written into it, and both nodes need a
        // text before the popup or a test uses it.
        std::filesystem::create_directories(folder);
        authority.WriteCertificate(folder / "ca.pem");
        word.text.emplace();
        transWord.text.emplace();
        setting.transTo = "fr";
    }
    ~TranslateLoopbackTest() override { std::filesystem::remove_all(folder); }

    // Makes the client accept certificates issued by this fixture's authority, read from the file
    // the constructor wrote.
    CurlWebRequests::Options Trusting() const {
        CurlWebRequests::Options options;
        options.caFile = (folder / "ca.pem").string();
        options.maxBytes = kCap;
        return options;
    }

    // Shows the popup for `text` and lets frames run until its fetch has ended.
    void ShowAndWait(TranslatePopup& popup, const std::string& text) {
        // The word is set before OnStart, which takes it from the setting. The loading text can be
        // checked right after, since no queued result has run yet.
        setting.wordsource = text;
        popup.OnStart();
        EXPECT_EQ(transWord.text->text, "Loading...");
        EXPECT_TRUE(PumpUntil(queue, [&] { return !popup.Fetching(); })) << text;
    }

    std::filesystem::path folder;
    TestAuthority authority;
    MainThreadQueue queue;
    Node word{"word"};
    Node transWord{"transWord"};
    MemoryKeyValueStore store;
    AudioMixer mixer{100};
    // The order of these members matters: sounds is built on mixer, and setting on store and
    // sounds.
    SoundManger sounds{mixer, {}, {}};
    Setting setting{store, sounds};
};
} // namespace

TEST_F(TranslateLoopbackTest, ShowsWhatTheEndpointAnswers) {
    LoopbackHttpsServer server(authority.IssueForLoopback(), Endpoint);
    CurlWebRequests web(queue.Poster(), Trusting());
    TranslatePopup popup(&word, &transWord, web, server.Host(), setting);

    // One popup goes through all the cases, so each failure is also followed by a fetch that must
    // work as if it had not happened, save for the last.
    const struct {
        std::string word;
        std::string label;
    } cases[] = {
        {"house", "maison"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"nothing", ""},
        {"broken", TranslatePopup::kFailed},
        {"html", TranslatePopup::kFailed},
        {"shallow", TranslatePopup::kFailed},
        {"huge", TranslatePopup::kFailed},
    };
    for (const auto& c : cases) {
        ShowAndWait(popup, c.word);
        EXPECT_EQ(word.text->text, c.word);
        EXPECT_EQ(transWord.text->text, c.label) << c.word;
    }
    EXPECT_EQ(server.Targets().front(), std::string(kPath) + "house");
}

TEST_F(TranslateLoopbackTest, ASecondShowingDuringASlowAnswerStopsTheFirstFetch) {
    LoopbackHttpsServer server(authority.IssueForLoopback(), Endpoint);
    CurlWebRequests web(queue.Poster(), Trusting());
    TranslatePopup popup(&word, &transWord, web, server.Host(), setting);

    setting.wordsource = "slow";
    popup.OnStart();
    // Waits until the server has the request. Replacing the fetch earlier could stop it before
    // there was a connection for the server to count as abandoned.
    ASSERT_TRUE(PumpUntil(queue, [&] { return server.Targets().size() == 1; }));
    ShowAndWait(popup, "house");
    EXPECT_EQ(transWord.text->text, "maison");
    // The slow request's connection was closed under it: its answer can never arrive.
    EXPECT_TRUE(PumpUntil(queue, [&] { return server.Abandoned() == 1; }));
    // Checked again after more of the queue has run, in case the end of the first fetch wrote over
    // the newer translation.
    EXPECT_EQ(transWord.text->text, "maison");
}

TEST_F(TranslateLoopbackTest, HidingDuringASlowAnswerStopsTheFetch) {
    LoopbackHttpsServer server(authority.IssueForLoopback(), Endpoint);
    CurlWebRequests web(queue.Poster(), Trusting());
    TranslatePopup popup(&word, &transWord, web, server.Host(), setting);

    setting.wordsource = "slow";
    popup.OnStart();
    ASSERT_TRUE(PumpUntil(queue, [&] { return server.Targets().size() == 1; }));
    popup.Stop();
    EXPECT_TRUE(PumpUntil(queue, [&] { return server.Abandoned() == 1; }));
    // Stopping is not a failure, so the label keeps the text it had instead of turning to kFailed.
    EXPECT_EQ(transWord.text->text, "Loading...");
}

TEST_F(TranslateLoopbackTest, AnUntrustedCertificateIsRefused) {
    // Signs the server's certificate with an authority that is not in the ca.pem the client reads.
    TestAuthority stranger("Somebody Else");
    LoopbackHttpsServer server(stranger.IssueForLoopback(), Endpoint);
    CurlWebRequests web(queue.Poster(), Trusting());
    TranslatePopup popup(&word, &transWord, web, server.Host(), setting);

    Log::Capture(true);
    ShowAndWait(popup, "house");
    // The player sees the short line; why the transfer failed is in the log.
    EXPECT_EQ(transWord.text->text, TranslatePopup::kFailed);
    EXPECT_NE(Log::Captured().find("certificate"), std::string::npos) << Log::Captured();
    Log::Capture(false);
    // The handshake fails before any HTTP is sent, so the word never reaches the server.
    EXPECT_TRUE(server.Targets().empty());
}
