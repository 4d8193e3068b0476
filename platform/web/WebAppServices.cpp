#include "platform/web/WebAppServices.h"

#include "platform/DesktopAppServices.h"
#include "platform/Log.h"

#include <emscripten.h>

namespace {
EM_JS(int, lw_open_link, (const char* url), {
    // With noopener the browser hands back no window even when it opened one, so there is
    // nothing to tell; a blocked pop-up throws.
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
} // namespace

WebAppServices::WebAppServices(std::string applicationId)
    : applicationId(std::move(applicationId)) {}

bool WebAppServices::OpenLink(const std::string& url) {
    // A store link opens the store's web page, as on the desktop.
    const std::string address = DesktopAppServices::StoreWebAddress(url);
    if (!IsWebAddress(address)) {
        Log::Write("OpenLink: not a web address: " + url);
        return false;
    }
    return lw_open_link(address.c_str()) != 0;
}

void WebAppServices::DebugLog(std::string_view line) {
    Log::Write(line);
}
