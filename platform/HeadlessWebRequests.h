#pragma once

#include "platform/IWebRequests.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Web requests of scripted runs and tests: nothing leaves the process. A request is answered
// `kAnswerSeconds` after it was made, counted in game time (Advance), with the answer in
// force then. One that falls due with no answer in force hangs, as a dead endpoint's does:
// no later answer reaches it, only a test answering it by hand.
class HeadlessWebRequests final : public IWebRequests {
public:
    struct Answer {
        std::optional<std::string> error;
        std::string body;
    };
    static constexpr double kAnswerSeconds = 0.2;
    static constexpr const char* kOffline = "No network in headless runs";

    HeadlessWebRequests();
    ~HeadlessWebRequests() override;
    HeadlessWebRequests(const HeadlessWebRequests&) = delete;
    HeadlessWebRequests& operator=(const HeadlessWebRequests&) = delete;

    std::unique_ptr<IWebRequest> Get(const std::string& url, std::function<void()> onDone) override;

    // Until told otherwise every request fails with kOffline; none: requests hang.
    void SetAnswer(std::optional<Answer> answer);
    void Advance(double seconds);
    // Answers the oldest request still waiting; false when none is.
    bool AnswerNext(const Answer& answer);

    // Requests neither answered nor released.
    std::size_t Waiting() const { return waiting.size(); }
    // Every URL asked for, in order.
    const std::vector<std::string>& Urls() const { return urls; }

private:
    class Request;
    friend class Request;
    void Finish(Request& request, const Answer& answer);

    std::optional<Answer> answer;
    double time = 0;
    std::vector<Request*> waiting; // oldest first
    std::vector<std::string> urls;
};
