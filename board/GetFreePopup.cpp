// The offer of a video reward, worded for coins or for a hint.
#include "board/GetFreePopup.h"

bool GetFreePopup::freeCoin = false;

GetFreePopup::~GetFreePopup() {
    freeCoin = false;
}

void GetFreePopup::OnStart() {
    const std::string& heading = freeCoin ? titlecoin : titlehint;
    des->text->text = freeCoin ? freecoin : freehint;
    title->text->text = heading;
    btn->text->text = heading;
    icon->sprite->image = iconsprite[freeCoin ? 0 : 1];
}
