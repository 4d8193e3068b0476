// The combo praise: the picture for the count, its growth in and its flight off.
#include "board/GrowPopup.h"

#include "platform/Runtime.h"

#include <algorithm>

GrowPopup::GrowPopup(Runtime& runtime, Node* bg, Node* render)
    : bg(bg), render(render), rt(runtime) {}

void GrowPopup::Default() {
    bg->scale = {0, 0, 0};
    render->scale = {0, 0, 0};
}

void GrowPopup::Show(int combo) {
    if (combo == 0 || bgSprites.empty() || renderSprites.size() < bgSprites.size()) {
        return;
    }
    const int m = static_cast<int>(bgSprites.size());
    const auto i = static_cast<std::size_t>(std::min(combo, m) - 1);
    bg->sprite->image = bgSprites[i].image;
    bg->sprite->size = bgSprites[i].size;
    render->sprite->image = renderSprites[i].image;
    render->sprite->size = renderSprites[i].size;
    Show();
}

namespace {
// Praise fades by its alpha alone: a fade through black would dim the light word to slate.
constexpr Color kClearWhite{1, 1, 1, 0};
} // namespace

void GrowPopup::Show() {
    const float d = duration;
    bg->color = kClearWhite;
    render->color = kClearWhite;
    bg->scale = {0, 0, 0};
    render->scale = {0, 0, 0};
    rt.tweener.ColorTo(bg, Color::White(), d * 1.2f);
    rt.tweener.ColorTo(render, Color::White(), d);
    rt.tweener.Scale(bg, {1, 1, 1}, d * 1.2f, Ease::OutBack);
    rt.tweener.Scale(render, {1, 1, 1}, d, Ease::OutBack);
    rt.tweener.After(0.6f, [this] { Hide(); });
}

void GrowPopup::Hide() {
    const float d = duration;
    rt.tweener.ColorTo(bg, kClearWhite, d * 1.2f);
    rt.tweener.ColorTo(render, kClearWhite, d);
    rt.tweener.Scale(bg, {2, 2, 2}, d * 1.2f, Ease::InBack);
    rt.tweener.Scale(render, {2, 2, 2}, d, Ease::InBack);
}
