/*
 * Runs the transfers on one worker thread and brings their results back to the game's thread as
 * posted work. Get shares an Outcome with the Request it returns and queues a Start; Loop turns
 * that into a Transfer on the multi handle, Collect reads the finished ones, and Deliver posts the
 * result that fills the Outcome. The worker holds the Outcome only weakly, so it never keeps a
 * released request alive. Both threads touch the start and cancel lists and the stop flag, under
 * the mutex; the transfers are the worker's own until it is joined.
 */
#include "platform/curl/CurlWebRequests.h"

#include <curl/curl.h>
#include <mutex>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// What the game's thread knows of a request; the worker reaches it only through posted work.
struct Outcome {
    bool done = false;
    std::optional<std::string> error;
    std::string body;
    std::function<void()> onDone;
};

// Called from both threads: it reads nothing of the Outcome here, and the weak pointer is locked
// only when the posted work runs.
void Deliver(const CurlWebRequests::Post& post, std::weak_ptr<Outcome> outcome,
             std::optional<std::string> error, std::string body) {
    post(
        [outcome = std::move(outcome), error = std::move(error), body = std::move(body)]() mutable {
            // A released request is gone; its answer is dropped here, on the game's thread.
            const std::shared_ptr<Outcome> o = outcome.lock();
            if (!o || o->done) {
                return;
            }
            o->done = true;
            o->error = std::move(error);
            o->body = std::move(body);
            // The fields are set first, so the callback can read the answer, and `o` keeps the
            // Outcome alive even if the callback releases the request. The callback is moved out
            // so that what it captured is let go when this work ends.
            auto onDone = std::move(o->onDone);
            if (onDone) {
                onDone();
            }
        });
}

// Owns the extra certificates, read once at construction. An empty file name gives neither
// certificates nor an error.
struct Authorities {
    std::vector<X509*> certificates;
    std::string error;

    explicit Authorities(const std::string& file) {
        if (file.empty()) {
            return;
        }
        BIO* bio = BIO_new_file(file.c_str(), "r");
        if (bio == nullptr) {
            error = "Cannot read the certificate authority file '" + file + "'";
            ERR_clear_error();
            return;
        }
        // Each call reads one certificate, so a file of three takes three turns before the null
        // ends the loop.
        while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            certificates.push_back(certificate);
        }
        ERR_clear_error(); // the end of the file reads as an error
        BIO_free(bio);
        if (certificates.empty()) {
            error = "No PEM certificate in the certificate authority file '" + file + "'";
        }
    }
    ~Authorities() {
        for (X509* certificate : certificates) {
            X509_free(certificate);
        }
    }
    // A copy would free each certificate twice.
    Authorities(const Authorities&) = delete;
    Authorities& operator=(const Authorities&) = delete;
};

std::string TooLarge(std::size_t maxBytes) {
    return "Response larger than " + std::to_string(maxBytes) + " bytes";
}
} // namespace

struct CurlWebRequests::Worker {
    struct Start {
        std::uint64_t id;
        std::string url;
        std::weak_ptr<Outcome> outcome;
    };
    // Worker thread only.
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        std::weak_ptr<Outcome> outcome;
        std::string body;
        std::size_t maxBytes = 0;
        bool tooLarge = false;
        // curl keeps the address of this buffer and of the Transfer itself, so a Transfer lives
        // behind a unique_ptr and stays put when it is handed to the map.
        char errorText[CURL_ERROR_SIZE] = {};
    };

    Worker(Post post, Options options)
        : post(std::move(post)), options(std::move(options)), authorities(this->options.caFile) {
        static std::once_flag once;
        // Once per process, however many workers are made, and before HasDefaultBundle makes an
        // easy handle.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        bundleOnly = HasDefaultBundle();
        multi = curl_multi_init();
        // Started last, since Loop uses the multi handle and bundleOnly at once.
        thread = std::thread([this] { Loop(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        curl_multi_wakeup(multi);
        // Nothing else touches the transfers after the join, so the unfinished ones can be freed
        // here; they end without an answer. Their easy handles must leave the multi handle before
        // it is cleaned up.
        thread.join();
        for (auto& [id, transfer] : transfers) {
            curl_multi_remove_handle(multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        transfers.clear();
        curl_multi_cleanup(multi);
    }

    void Add(Start start) {
        {
            std::lock_guard lock(mutex);
            starts.push_back(std::move(start));
        }
        // Without this the worker could sleep up to a second before it saw the new start. A
        // wake-up sent just before the poll begins still ends that poll.
        curl_multi_wakeup(multi);
    }

    void Cancel(std::uint64_t id) {
        {
            std::lock_guard lock(mutex);
            cancels.push_back(id);
        }
        curl_multi_wakeup(multi);
    }

    void Loop() {
        std::vector<Start> newStarts;
        std::vector<std::uint64_t> newCancels;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stop) {
                    return;
                }
                // The swap empties both shared lists in one short hold of the lock, so Add and
                // Cancel never wait on network work.
                newStarts.swap(starts);
                newCancels.swap(cancels);
            }
            // A request made and released between two turns is in both lists. It is skipped here,
            // and the cancel loop below then finds no transfer for it.
            const std::unordered_set<std::uint64_t> cancelled(newCancels.begin(), newCancels.end());
            for (Start& start : newStarts) {
                if (!cancelled.contains(start.id)) {
                    Begin(std::move(start));
                }
            }
            for (const std::uint64_t id : newCancels) {
                // An unknown id is normal: the transfer may be finished and dropped while its
                // answer still waits to be run on the game's thread.
                if (const auto found = transfers.find(id); found != transfers.end()) {
                    Drop(found);
                }
            }
            newStarts.clear();
            newCancels.clear();

            int running = 0;
            curl_multi_perform(multi, &running);
            Collect();
            // Sleeps until a socket is ready, curl's next time-out, or a wake-up from Add,
            // Cancel or the destructor.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    void Begin(Start start) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = start.id;
        transfer->outcome = std::move(start.outcome);
        transfer->maxBytes = options.maxBytes;
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            Deliver(post, std::move(transfer->outcome), "Cannot start a web request", {});
            return;
        }
        transfer->easy = easy;
        const auto maxBytes = static_cast<curl_off_t>(options.maxBytes);
        // Each option is set only if those before it were accepted, and one refusal fails the
        // whole request, so no transfer runs with one of its limits left off.
        bool ok = curl_easy_setopt(easy, CURLOPT_URL, start.url.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        if (bundleOnly) {
            ok = ok && curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
        }
        // This is the lowest version accepted; a newer one may still be agreed on.
        ok = ok && curl_easy_setopt(easy, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs) ==
                       CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs) == CURLE_OK;
        // This catches a size the server states; Write counts what arrives, for answers that state
        // none or grow when decompressed.
        ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBytes) == CURLE_OK;
        // A status of 400 or above becomes an error, so a server's error page is not taken for a
        // body.
        ok = ok && curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
        // Keeps curl from using signals for its time-outs, which is unsuitable in a program with
        // several threads.
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_USERAGENT, "LetterWheel") == CURLE_OK;
        // Loopback never goes through a proxy the environment may name.
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1") == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::Write) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK;
        // Collect gets only the easy handle back from curl and finds the Transfer through this
        // pointer.
        ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()) == CURLE_OK;
        if (ok && !authorities.certificates.empty()) {
            ok = curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Worker::AddAuthorities) ==
                     CURLE_OK &&
                 curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &authorities) == CURLE_OK;
        }
        if (!ok || curl_multi_add_handle(multi, easy) != CURLM_OK) {
            Deliver(post, std::move(transfer->outcome), "Cannot set up the web request", {});
            // Freed while the Transfer still exists, since the handle points into it.
            curl_easy_cleanup(easy);
            return;
        }
        transfers.emplace(transfer->id, std::move(transfer));
    }

    void Collect() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Copied now, as the message is no longer valid once Drop has removed the handle.
            const CURLcode code = message->data.result;
            // The flag is tested first because a transfer stopped by Write reaches here as a plain
            // write error.
            if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                Deliver(post, transfer->outcome, TooLarge(transfer->maxBytes), {});
            } else if (code != CURLE_OK) {
                // The buffer holds the more exact text but may be empty; then the general text for
                // the code is used.
                Deliver(post, transfer->outcome,
                        transfer->errorText[0] != '\0' ? std::string(transfer->errorText)
                                                       : std::string(curl_easy_strerror(code)),
                        {});
            } else {
                Deliver(post, transfer->outcome, std::nullopt, std::move(transfer->body));
            }
            // Needs no check for a miss: Begin puts each handle it adds into the map, and Drop
            // takes it out of both.
            Drop(transfers.find(transfer->id));
        }
    }

    // Takes the handle off the multi handle before freeing it, and erases the Transfer last, since
    // the handle points into it.
    void Drop(std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>>::iterator at) {
        curl_multi_remove_handle(multi, at->second->easy);
        curl_easy_cleanup(at->second->easy);
        transfers.erase(at);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Compared with the room left, so no sum can overflow; the body never passes maxBytes, so
        // the subtraction cannot wrap. With a cap of 262144 and 262000 bytes held, 144 more fit
        // and 145 end the transfer.
        if (bytes > transfer->maxBytes - transfer->body.size()) {
            transfer->tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Runs on each new TLS context, after curl has loaded the system's authorities.
    static CURLcode AddAuthorities(CURL*, void* context, void* user) {
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
        for (X509* certificate : static_cast<const Authorities*>(user)->certificates) {
            // The store takes a reference of its own, so the certificates stay owned by
            // Authorities and serve the next context too. A failure ends the connection attempt.
            if (X509_STORE_add_cert(store, certificate) != 1) {
                ERR_clear_error();
                return CURLE_SSL_CACERT_BADFILE;
            }
        }
        return CURLE_OK;
    }

    // curl keeps the system's authorities loaded between connections only when it reads them
    // from the bundle file alone; with a folder as well it parses them again for every new
    // connection (some 25 ms of the worker's time). The folder is dropped only where the
    // bundle is there to take its place.
    static bool HasDefaultBundle() {
        CURL* probe = curl_easy_init();
        if (probe == nullptr) {
            return false;
        }
        char* bundle = nullptr;
        // The path built into curl need not exist on this machine, so it is also checked for
        // reading.
        const bool found = curl_easy_getinfo(probe, CURLINFO_CAINFO, &bundle) == CURLE_OK &&
                           bundle != nullptr && ::access(bundle, R_OK) == 0;
        curl_easy_cleanup(probe);
        return found;
    }

    const Post post;
    const Options options;
    // Must stay declared after options: members are initialised in that order, and this one reads
    // options.caFile.
    const Authorities authorities;
    bool bundleOnly = false;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<Start> starts;
    std::vector<std::uint64_t> cancels;
    bool stop = false;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    std::thread thread;
};

class CurlWebRequests::Request final : public IWebRequest {
public:
    Request(Worker& worker, std::uint64_t id, std::shared_ptr<Outcome> outcome)
        : worker(worker), id(id), outcome(std::move(outcome)) {}
    // Stops a transfer nobody waits for. For a request that failed inside Get the id is unknown to
    // the worker, and the cancel does nothing.
    ~Request() override {
        if (!outcome->done) {
            worker.Cancel(id);
        }
    }

    bool Done() const override { return outcome->done; }
    const std::optional<std::string>& Error() const override { return outcome->error; }
    const std::string& Body() const override { return outcome->body; }

private:
    // A request that is not done must be released before the CurlWebRequests that made it, as its
    // destructor calls this worker.
    Worker& worker;
    std::uint64_t id;
    std::shared_ptr<Outcome> outcome;
};

CurlWebRequests::CurlWebRequests(Post post, Options options)
    : worker(std::make_unique<Worker>(std::move(post), std::move(options))) {}

// Defined here because deleting the Worker needs its full type.
CurlWebRequests::~CurlWebRequests() = default;

std::unique_ptr<IWebRequest> CurlWebRequests::Get(const std::string& url,
                                                  std::function<void()> onDone) {
    auto outcome = std::make_shared<Outcome>();
    outcome->onDone = std::move(onDone);
    // Ids count up and are not used again, so a late cancel cannot hit another request. The
    // counter has no lock, so Get belongs to one thread.
    auto request = std::make_unique<Request>(*worker, ++lastId, outcome);
    // Failures found here still complete through the queue, never inside Get.
    if (!url.starts_with("https://")) {
        Deliver(worker->post, outcome, "Only https addresses are fetched", {});
    } else if (!worker->authorities.error.empty()) {
        Deliver(worker->post, outcome, worker->authorities.error, {});
    } else {
        worker->Add({lastId, url, outcome});
    }
    // The caller has to keep this: once it is released before the answer is in, onDone never runs.
    return request;
}

const std::string& CurlWebRequests::SetupError() const {
    return worker->authorities.error;
}
