#include "platform/HeadlessAppServices.h"

#include "platform/DesktopAppServices.h"
#include "platform/Log.h"

HeadlessAppServices::HeadlessAppServices(std::string applicationId)
    : applicationId(std::move(applicationId)), systemName(DesktopAppServices::HostSystemName()) {}

bool HeadlessAppServices::OpenLink(const std::string& url) {
    if (!IsWebAddress(url)) {
        return false;
    }
    openedLinks.push_back(url);
    return true;
}

void HeadlessAppServices::DebugLog(std::string_view line) {
    Log::Write(line);
}
