/*
 * Serves requests from a queue driven by a clock that moves only in Advance. Get hands the request
 * to the caller and keeps a raw pointer in `waiting`, so the two sides share one object. Advance
 * picks requests by due time and AnswerNext takes the front one whatever the time; both go through
 * Finish, which records the result and runs the completion inside the same call.
 */
#include "platform/HeadlessWebRequests.h"

#include <algorithm>
#include <limits>

class HeadlessWebRequests::Request final : public IWebRequest {
public:
    Request(HeadlessWebRequests& owner, double due, std::function<void()> onDone)
        : owner(owner), due(due), onDone(std::move(onDone)) {}
    // Releasing a waiting request drops its completion. The owner must outlive its requests, since
    // even an answered one looks itself up here.
    ~Request() override { std::erase(owner.waiting, this); }

    bool Done() const override { return done; }
    const std::optional<std::string>& Error() const override { return error; }
    const std::string& Body() const override { return body; }

    HeadlessWebRequests& owner;
    double due;
    std::function<void()> onDone;
    bool done = false;
    std::optional<std::string> error;
    std::string body;
};

HeadlessWebRequests::HeadlessWebRequests() : answer(Answer{kOffline, {}}) {}

HeadlessWebRequests::~HeadlessWebRequests() = default;

std::unique_ptr<IWebRequest> HeadlessWebRequests::Get(const std::string& url,
                                                      std::function<void()> onDone) {
    urls.push_back(url);
    auto request = std::make_unique<Request>(*this, time + kAnswerSeconds, std::move(onDone));
    waiting.push_back(request.get());
    return request;
}

void HeadlessWebRequests::SetAnswer(std::optional<Answer> next) {
    answer = std::move(next);
}

void HeadlessWebRequests::Advance(double seconds) {
    time += seconds;
    // One at a time from the front: a completion may release or start requests.
    for (;;) {
        // The tolerance absorbs rounding in summed frame times. A request started by a completion
        // is due 0.2 s later, so it cannot keep this loop running.
        const auto due = std::find_if(waiting.begin(), waiting.end(),
                                      [&](const Request* r) { return r->due <= time + 1e-9; });
        if (due == waiting.end()) {
            return;
        }
        // An infinite due time hides the request from this search but leaves it in `waiting` for
        // AnswerNext.
        if (!answer) {
            (*due)->due = std::numeric_limits<double>::infinity();
            continue;
        }
        Finish(**due, *answer);
    }
}

bool HeadlessWebRequests::AnswerNext(const Answer& given) {
    if (waiting.empty()) {
        return false;
    }
    Finish(*waiting.front(), given);
    return true;
}

void HeadlessWebRequests::Finish(Request& request, const Answer& given) {
    // Off the queue first, so a completion calling Advance or AnswerNext cannot finish it twice.
    std::erase(waiting, &request);
    request.done = true;
    request.error = given.error;
    request.body = given.error ? std::string() : given.body;
    // The completion may destroy the request: nothing of it is touched afterwards.
    auto onDone = std::move(request.onDone);
    if (onDone) {
        onDone();
    }
}
