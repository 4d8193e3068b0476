#pragma once

#include "platform/IAppServices.h"

#include <vector>

// Records what the game asked for instead of doing it: no browser, no exit.
class HeadlessAppServices final : public IAppServices {
public:
    explicit HeadlessAppServices(std::string applicationId = "letterwheel");

    bool OpenLink(const std::string& url) override;
    void Quit() override { ++quits; }
    bool QuitRequested() const override { return quits > 0; }
    std::string ApplicationIdentifier() const override { return applicationId; }
    std::string SystemName() const override { return systemName; }
    void DebugLog(std::string_view line) override;

    std::string applicationId;
    std::string systemName; // the host's, as on the desktop; tests may set another
    std::vector<std::string> openedLinks;
    int quits = 0;
};
