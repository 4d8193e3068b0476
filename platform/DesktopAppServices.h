#pragma once

#include "platform/IAppServices.h"

#include <atomic>

// The desktop's services. Links open through `opener` (xdg-open, found on PATH), started
// directly with the address as its one argument, never through a shell.
class DesktopAppServices final : public IAppServices {
public:
    explicit DesktopAppServices(std::string applicationId, std::string opener = "xdg-open");

    bool OpenLink(const std::string& url) override;
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }
    std::string ApplicationIdentifier() const override { return applicationId; }
    std::string SystemName() const override;
    void DebugLog(std::string_view line) override;

    // The kernel's name for the system (uname), "Linux" here.
    static std::string HostSystemName();
    // A store link (market://details?id=ID) as the store's web page; anything else unchanged.
    static std::string StoreWebAddress(const std::string& url);

private:
    std::string applicationId;
    std::string opener;
    std::atomic<bool> quitRequested = false;
};
