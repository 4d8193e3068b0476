/*
 * Opening and clicking both bring index back within the pages and set the arrows, then draw the
 * page. UpdateButton has to run before SetNode, which draws no page for an index out of range.
 */
#include "ui/GuidePopup.h"

void GuidePopup::OnStart() {
    UpdateButton();
    SetNode(index);
}

void GuidePopup::Click(int i) {
    index += i;
    UpdateButton();
    SetNode(index);
}

void GuidePopup::UpdateButton() {
    const int pages = static_cast<int>(tuts.size());
    if (index < 0) {
        index = 0;
    }
    if (index >= pages) {
        // With 3 pages an index of 3 becomes 2; with none it is 0.
        index = pages > 0 ? pages - 1 : 0;
    }
    if (previous != nullptr) {
        previous->active = index != 0;
    }
    if (next != nullptr) {
        // Without pages, index 0 differs from -1, so the test for pages is what keeps next hidden.
        next->active = pages > 0 && index != pages - 1;
    }
}

void GuidePopup::SetNode(int idx) {
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // A dot takes its picture's own size.
        nodes[k]->sprite = nodeSprites[static_cast<int>(k) == idx ? 1 : 0];
    }
    if (idx < 0 || static_cast<std::size_t>(idx) >= tuts.size()) {
        return;
    }
    const auto page = static_cast<std::size_t>(idx);
    if (icon != nullptr) {
        icon->sprite = tuts[page];
    }
    if (caption != nullptr && caption->text && page < captions.size()) {
        caption->text->text = captions[page];
    }
}
