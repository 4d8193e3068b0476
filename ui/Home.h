#pragma once

#include "platform/PointerClaimant.h"

#include <functional>

// Watches the device's back key on every panel and turns each press into the board's
// back command. It lies at the bottom of the pointer's stack, so a full-screen advert keeps
// the key from it.
class Home final : public PointerClaimant {
public:
    std::function<void()> backPress; // the board's BackPress

    bool BackKey() override;
};
