// The offer of a video reward, worded for coins or for a hint.
#include "board/GetFreePopup.h"

#include "platform/Button.h"

// Fills the popup from two independent choices: freeCoin picks the coin or hint wording and icon,
// videoAvailable the button's state and look. OnStart() reads both, so they must be set before it.
bool GetFreePopup::freeCoin = false;

// The flag is shared by all instances; clearing it returns the next offer to hints.
GetFreePopup::~GetFreePopup() {
    freeCoin = false;
}

void GetFreePopup::OnStart() {
    const std::string& heading = freeCoin ? titlecoin : titlehint;
    des->text->text = freeCoin ? freecoin : freehint;
    title->text->text = heading;
    btn->text->text = videoAvailable ? heading : novideo;
    icon->sprite->image = iconsprite[freeCoin ? 0 : 1];
    if (watch != nullptr) {
        watch->interactable = videoAvailable;
    }
    if (watchIcon != nullptr) {
        watchIcon->active = videoAvailable;
    }
    const WatchLook& look = watchLooks[videoAvailable ? 0 : 1];
    if (btn->sprite && !look.sprite.empty()) {
        btn->sprite->image = look.sprite;
    }
    btn->text->color = look.ink;
    btn->text->fontSize = look.fontSize;
}
