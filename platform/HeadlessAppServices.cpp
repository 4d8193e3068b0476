#include "platform/HeadlessAppServices.h"

#include "platform/DesktopAppServices.h"
#include "platform/Log.h"

HeadlessAppServices::HeadlessAppServices(std::string applicationId)
    : applicationId(std::move(applicationId)), systemName(DesktopAppServices::HostSystemName()) {}

// The same links as the desktop opens, recorded as the game asked for them.
bool HeadlessAppServices::OpenLink(const std::string& url) {
    if (!IsWebAddress(DesktopAppServices::StoreWebAddress(url))) {
        return false;
    }
    openedLinks.push_back(url);
    return true;
}

void HeadlessAppServices::DebugLog(std::string_view line) {
    Log::Write(line);
}
