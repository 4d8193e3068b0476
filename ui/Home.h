#pragma once

#include <functional>

struct InputState;

// Watches the device's back key on every panel and turns each press into the board's
// back command.
class Home {
public:
    explicit Home(const InputState& input);

    std::function<void()> backPress; // the board's BackPress

    void Update();

private:
    const InputState& input;
};
