#pragma once

#include "platform/IAppServices.h"

// The page's services: links open in a new tab (window.open, without a handle back to the
// game's page); a quit is noted, and the page stays as it is, as pages do.
class WebAppServices final : public IAppServices {
public:
    explicit WebAppServices(std::string applicationId);

    bool OpenLink(const std::string& url) override;
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }
    std::string ApplicationIdentifier() const override { return applicationId; }
    std::string SystemName() const override { return "Web"; }
    void DebugLog(std::string_view line) override;

private:
    std::string applicationId;
    bool quitRequested = false;
};
