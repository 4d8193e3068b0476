/*
 * Runs CurlWebRequests against a loopback HTTPS server whose certificate comes from an authority
 * made for the test. Transfers go on away from the test's thread and their completions arrive
 * through the MainThreadQueue, so nothing completes until the test pumps that queue. Fetch wraps
 * this cycle for one address, while Route picks the server's answer from the path. The tests cover
 * size, redirect and time limits, trust in certificates, unreadable authority files and the
 * release of a request under way.
 */
#include "platform/curl/CurlWebRequests.h"

#include "https/LoopbackHttpsServer.h"
#include "https/Pump.h"
#include "https/TestAuthority.h"
#include "platform/MainThreadQueue.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {
using Reply = LoopbackHttpsServer::Reply;
using namespace std::chrono_literals;

// The size limit given to the requests and the measure for the test bodies: 4096 bytes must pass
// and 4097 must fail.
constexpr std::size_t kCap = 4096;

Reply Make(int status, std::string body, std::vector<std::string> headers = {}) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

// A server trusted through the authority file, and the facility under test.
class CurlWebRequestsTest : public ::testing::Test {
protected:
    // Process id and test name together give each test its own folder, even when tests run in
    // parallel. The certificate has to be on disk before a test builds its requests with Trusting.
    CurlWebRequestsTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("lw-web-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(folder);
        authority.WriteCertificate(folder / "ca.pem");
    }
    ~CurlWebRequestsTest() override { std::filesystem::remove_all(folder); }

    CurlWebRequests::Options Trusting() const {
        CurlWebRequests::Options options;
        options.caFile = (folder / "ca.pem").string();
        options.maxBytes = kCap;
        options.timeoutMs = 5000;
        return options;
    }

    // What one request left behind. The count of calls shows a completion that ran twice, which
    // the flag alone would hide.
    struct Result {
        bool done = false;
        int calls = 0;
        std::optional<std::string> error;
        std::string body;
    };

    // Fetches `url` and waits, draining the queue as frames would, for its completion.
    Result Fetch(CurlWebRequests& web, const std::string& url) {
        Result result;
        std::unique_ptr<IWebRequest> request;
        // The completion reads `request` by reference, and that is assigned only once Get has
        // returned. This works because completions run while the queue is pumped, never inside
        // Get.
        request = web.Get(url, [&] {
            EXPECT_EQ(std::this_thread::get_id(), testThread);
            ++result.calls;
            result.error = request->Error();
            result.body = request->Body();
        });
        EXPECT_FALSE(request->Done()); // never completes inside Get
        EXPECT_TRUE(PumpUntil(queue, [&] { return request->Done(); })) << url;
        result.done = request->Done();
        return result;
    }

    std::filesystem::path folder;
    TestAuthority authority;
    MainThreadQueue queue;
    std::thread::id testThread = std::this_thread::get_id();
};

// `port` matters to "/to-http" alone; a test that does not ask for that path may pass 0.
Reply Route(const std::string& target, int port) {
    if (target == "/ok") {
        return Make(200, R"([[["maison","house",null,null,10]],null,"en"])");
    }
    if (target == "/fail") {
        return Make(500, "oops");
    }
    if (target == "/large") {
        return Make(200, std::string(kCap + 1, 'x'));
    }
    if (target == "/large-unsized") {
        // With no length announced, the excess can show only while the body arrives. The 64 KiB
        // are 16 times the limit.
        Reply reply = Make(200, std::string(64 * 1024, 'x'));
        reply.contentLength = false;
        return reply;
    }
    if (target == "/exact") {
        return Make(200, std::string(kCap, 'x'));
    }
    if (target == "/to-http") {
        // Points at the server's own TLS port, so a client that followed it would send plain text
        // there and be counted as a failed handshake.
        return Make(302, "", {"Location: http://127.0.0.1:" + std::to_string(port) + "/ok"});
    }
    if (target == "/to-https") {
        return Make(302, "", {"Location: /ok"});
    }
    if (target == "/loop") {
        // Redirects to itself without end, so only the client's limit on redirects can stop it.
        return Make(302, "", {"Location: /loop"});
    }
    if (target == "/slow") {
        Reply reply = Make(200, "late");
        // Longer than both timeouts in use, 5000 ms and 300 ms, so no client here lives to see
        // this answer.
        reply.delay = 10s;
        return reply;
    }
    return Make(404, "");
}
} // namespace

TEST_F(CurlWebRequestsTest, AnswersAndFailuresOfATrustedServer) {
    // The port is known only once the server runs, yet the handler is needed to build it.
    // Capturing by reference lets the handler see the value set below, before the first request.
    int port = 0;
    LoopbackHttpsServer server(authority.IssueForLoopback(),
                               [&](const std::string& target) { return Route(target, port); });
    port = server.Port();
    CurlWebRequests web(queue.Poster(), Trusting());
    const std::string base = "https://" + server.Host();

    const Result ok = Fetch(web, base + "/ok");
    EXPECT_EQ(ok.calls, 1);
    EXPECT_EQ(ok.error, std::nullopt);
    EXPECT_EQ(ok.body, R"([[["maison","house",null,null,10]],null,"en"])");
    // A body of exactly the limit is still accepted whole.
    EXPECT_EQ(Fetch(web, base + "/exact").body.size(), kCap);
    EXPECT_EQ(Fetch(web, base + "/to-https").body, ok.body);

    const struct {
        std::string path;
        std::string error; // a part of the error text
    } failures[] = {
        {"/fail", "returned error: 500"},
        {"/large", "Response larger than 4096 bytes"},
        {"/large-unsized", "Response larger than 4096 bytes"},
        {"/to-http", "http"},
        {"/loop", "Maximum (3) redirects followed"},
    };
    for (const auto& failure : failures) {
        const Result result = Fetch(web, base + failure.path);
        EXPECT_EQ(result.calls, 1) << failure.path;
        ASSERT_TRUE(result.error) << failure.path;
        EXPECT_NE(result.error->find(failure.error), std::string::npos)
            << failure.path << ": " << *result.error;
        // A failed request hands over no partial body, not even the "oops" of the 500 answer.
        EXPECT_EQ(result.body, "") << failure.path;
    }
    // The redirect to plain http was never followed: that would have reached the TLS port
    // in the clear.
    EXPECT_EQ(server.FailedHandshakes(), 0);
    // A server that does not answer in time.
    CurlWebRequests::Options impatient = Trusting();
    impatient.timeoutMs = 300;
    CurlWebRequests hurried(queue.Poster(), impatient);
    const Result late = Fetch(hurried, base + "/slow");
    ASSERT_TRUE(late.error);
    EXPECT_NE(late.error->find("timed out after"), std::string::npos) << *late.error;

    // A refused scheme also takes the ordinary path: Get returns a request that is not done yet,
    // and the error arrives with its completion.
    EXPECT_EQ(Fetch(web, "http://" + server.Host() + "/ok").error,
              "Only https addresses are fetched");
    EXPECT_EQ(Fetch(web, "file:///etc/passwd").error, "Only https addresses are fetched");
}

TEST_F(CurlWebRequestsTest, RefusesACertificateItDoesNotTrust) {
    TestAuthority stranger("Somebody Else");
    LoopbackHttpsServer server(stranger.IssueForLoopback(),
                               [](const std::string&) { return Make(200, "[]"); });
    const std::string url = "https://" + server.Host() + "/ok";

    // Trusting only our own authority, and then only the system's.
    CurlWebRequests ours(queue.Poster(), Trusting());
    CurlWebRequests system(queue.Poster(), {});
    for (CurlWebRequests* web : {&ours, &system}) {
        const Result result = Fetch(*web, url);
        ASSERT_TRUE(result.error);
        EXPECT_NE(result.error->find("certificate"), std::string::npos) << *result.error;
        EXPECT_EQ(result.body, "");
    }
    // The client gave up during the handshake, so no request path ever reached the server.
    EXPECT_TRUE(server.Targets().empty());
    // The server's side of a refused handshake may end a moment after the client's.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // One refusal is expected from each of the two clients. The deadline turns a count that never
    // comes into a failed expectation instead of a hang.
    while (server.FailedHandshakes() < 2 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(server.FailedHandshakes(), 2);
}

TEST_F(CurlWebRequestsTest, AnUnreadableAuthorityFileFailsEveryRequestWithItsName) {
    std::filesystem::path empty = folder / "empty.pem";
    { std::ofstream(empty) << "not a certificate\n"; }
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {(folder / "missing.pem").string(),
         "Cannot read the certificate authority file '" + (folder / "missing.pem").string() + "'"},
        {empty.string(),
         "No PEM certificate in the certificate authority file '" + empty.string() + "'"},
    };
    for (const auto& c : cases) {
        CurlWebRequests web(queue.Poster(), {c.file});
        // No server is started for this address. The expected text names the file, so that error
        // has to come ahead of any failure to connect.
        EXPECT_EQ(Fetch(web, "https://127.0.0.1:9/ok").error, c.error);
    }
}

TEST_F(CurlWebRequestsTest, ReleasingARequestStopsItsTransferAndItsCompletion) {
    LoopbackHttpsServer server(authority.IssueForLoopback(),
                               [](const std::string& target) { return Route(target, 0); });
    CurlWebRequests web(queue.Poster(), Trusting());
    int calls = 0;
    auto request = web.Get("https://" + server.Host() + "/slow", [&] { ++calls; });
    // Once the server has noted the path, the transfer is truly under way; releasing earlier might
    // only drop a request that had not started.
    ASSERT_TRUE(PumpUntil(queue, [&] { return server.Targets().size() == 1; }));
    request.reset();
    // The worker closes the connection; the server sees its client go.
    EXPECT_TRUE(PumpUntil(queue, [&] { return server.Abandoned() == 1; }));
    // Later requests still work, and the released one never completes.
    EXPECT_EQ(Fetch(web, "https://" + server.Host() + "/ok").error, std::nullopt);
    // The Fetch above pumped the queue after the release, so a stray completion already posted
    // would have had its chance to run and be counted.
    EXPECT_EQ(calls, 0);
}
