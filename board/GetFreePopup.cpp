// The offer of a video reward, worded for coins or for a hint.
#include "board/GetFreePopup.h"

#include "platform/Button.h"

bool GetFreePopup::freeCoin = false;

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
    if (btn->sprite && !watchSprites[0].empty()) {
        btn->sprite->image = watchSprites[videoAvailable ? 0 : 1];
    }
    btn->text->color = watchInk[videoAvailable ? 0 : 1];
}
