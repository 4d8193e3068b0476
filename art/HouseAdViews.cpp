/*
 * Keeps a layer of scene nodes in step with the advert state it is handed. Each Sync drops the
 * nodes whose adverts are gone, builds those that are missing, then places and updates the rest
 * against the camera's current view. Nodes are kept between calls by advert id, with a single slot
 * for the video. A close button carries its advert's id in its hit tag, from which CloseAt and
 * Closable read it back; these two and Covering therefore answer for the state of the last Sync.
 */
#include "art/HouseAdViews.h"

#include "platform/Camera.h"
#include "platform/HitTest.h"
#include "platform/Node.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
struct Creative {
    const char* title;
    const char* line;
    const char* more;
};

constexpr Creative kCreatives[HouseAdViews::kCreatives] = {
    {"LETTER WHEEL", "Spell every word on the board", "Drag across the letters to play"},
    {"BONUS WORDS", "Extra words pay coins", "Can you find them all?"},
    {"STUCK ON A WORD?", "A hint reveals a letter", "Coins buy hints"},
    {"NEW CHAPTERS", "Eight levels to a chapter", "Finish one for a reward"},
};

constexpr Color kInk = Color::Hex(0x25304A);
constexpr Color kInkSoft = Color::Hex(0x5A6684);
constexpr Color kAccent = Color::Hex(0xFF8A3D);
constexpr Color kGold = Color::Hex(0xFFC43D);
constexpr Color kTrack = Color::Hex(0xE9EDF4);

// Banner sizes are in density-independent pixels; the design view is 540 of them wide.
constexpr float kUnitsPerDp = 5.4f / 540.0f;
constexpr float kCloseMargin = 0.45f; // from the screen's corner: a finger needs room
// The card's unscaled size; LayOutFullScreen divides by it to find how far the card must shrink.
constexpr float kCardWidth = 4.6f;
constexpr float kCardHeight = 5.0f;

// Numbers past the end wrap round: 6 gives entry 2, and -1 gives entry 1.
const Creative& CreativeAt(int index) {
    return kCreatives[static_cast<std::size_t>(std::abs(index) % HouseAdViews::kCreatives)];
}

Node* AddSprite(Node& parent, std::string name, std::string image, Vec2 size, Vec2 at,
                Color color = Color::White()) {
    Node* node = parent.AddChild(std::move(name));
    node->sprite = Sprite{std::move(image), size, true, true};
    node->position = {at.x, at.y, 0};
    node->color = color;
    return node;
}

Node* AddText(Node& parent, std::string name, std::string text, float size, Vec2 at, Color color) {
    Node* node = parent.AddChild(std::move(name));
    node->text = Text{std::move(text), size, TextAlign::Center, color, true};
    node->position = {at.x, at.y, 0};
    return node;
}

// The close control: a round button the hit test finds, tagged so nothing else claims it.
void AddClose(Node& ad, int id) {
    Node* close = AddSprite(ad, "close", "button/close", {0.6f, 0.6f}, {});
    // The touch area is 0.8 wide around a 0.6 picture, 0.1 more on each side. The id goes last in
    // the tag because CloseAt and Closable parse what follows the final slash. The position is
    // left to LayOutFullScreen.
    close->hitArea = HitArea{{0.8f, 0.8f}, {0, 0}, true, "ad/close/" + std::to_string(id)};
}

Node* Card(Node& ad, const std::string& header) {
    Node* card = AddSprite(ad, "card", "popup/panel", {kCardWidth, kCardHeight}, {});
    Node* ribbon = AddSprite(*card, "header", "popup/header", {3.6f, 0.8f}, {0, 2.3f});
    // Capitals of the bold face run about 0.75 of their height wide; keep clear of the ends.
    const float fit = 3.0f / (0.75f * static_cast<float>(std::max<std::size_t>(header.size(), 1)));
    AddText(*ribbon, "title", header, std::min(0.34f, fit), {}, Color::White());
    AddText(*card, "label", "Advertisement", 0.16f, {-1.65f, 1.75f}, kInkSoft)->text->align =
        TextAlign::Left;
    return card;
}

// Gives the centre of a box of `size` that touches the chosen edges of a view reaching `half` each
// way from its middle. With half 2.7 x 4.8 and a 3.2 x 0.5 strip, TopRight is (1.1, 4.55).
Vec2 Anchor(AdPosition position, Vec2 half, Vec2 size) {
    const float left = -half.x + size.x / 2;
    const float right = half.x - size.x / 2;
    const float top = half.y - size.y / 2;
    const float bottom = -half.y + size.y / 2;
    switch (position) {
    case AdPosition::Top:
        return {0, top};
    case AdPosition::Bottom:
        return {0, bottom};
    case AdPosition::TopLeft:
        return {left, top};
    case AdPosition::TopRight:
        return {right, top};
    case AdPosition::BottomLeft:
        return {left, bottom};
    case AdPosition::BottomRight:
        return {right, bottom};
    case AdPosition::Center:
        break;
    }
    return {0, 0};
}

// Takes the pointer by reference and clears it, so a retired slot reads as empty and a second call
// does nothing.
void Retire(Node*& node) {
    if (node != nullptr) {
        node->Detach();
        node = nullptr;
    }
}
} // namespace

HouseAdViews::HouseAdViews(Node& parent) : parent(parent), layer(parent.AddChild("ads")) {}

HouseAdViews::~HouseAdViews() {
    // The adverts' nodes are all children of the layer, so detaching it takes them out of the
    // scene as well.
    Retire(layer);
}

void HouseAdViews::Sync(const Snapshot& snapshot, const Camera& camera) {
    // Adverts draw over the whole game, as an SDK's own window would.
    if (layer->SiblingIndex() + 1 != parent.ChildCount()) {
        layer->SetSiblingIndex(parent.ChildCount() - 1);
    }
    // The layer follows the camera, which lets every advert be placed relative to the middle of
    // the view.
    layer->position = {camera.position.x, camera.position.y, 0};
    const Vec2 half{camera.HalfWidth(), camera.orthographicSize};

    for (auto it = bannerNodes.begin(); it != bannerNodes.end();) {
        if (!snapshot.banners.contains(it->first)) {
            // Detach before erasing: the map entry is the only pointer kept to this banner's node.
            Retire(it->second);
            it = bannerNodes.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, banner] : snapshot.banners) {
        if (!banner.loaded) {
            continue;
        }
        // Indexing adds a null entry for a new id, which is filled at once. The creative is read
        // only when the node is built, while size, place and visibility are refreshed on every
        // call.
        Node*& node = bannerNodes[id];
        if (node == nullptr) {
            node = BuildBanner(banner.creative);
        }
        const Vec2 size{static_cast<float>(banner.size.width) * kUnitsPerDp,
                        static_cast<float>(banner.size.height) * kUnitsPerDp};
        node->sprite->size = size;
        const Vec2 at = Anchor(banner.position, half, size);
        node->position = {at.x, at.y, 0};
        node->active = banner.displayed;
    }

    for (auto it = interstitialNodes.begin(); it != interstitialNodes.end();) {
        const auto state = snapshot.interstitials.find(it->first);
        // Unlike a hidden banner, an interstitial that leaves the screen loses its node. The next
        // showing builds a new one, added after the layer's other children and so on top.
        if (state == snapshot.interstitials.end() || !state->second.onScreen) {
            Retire(it->second);
            it = interstitialNodes.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, interstitial] : snapshot.interstitials) {
        if (!interstitial.onScreen) {
            continue;
        }
        Node*& node = interstitialNodes[id];
        if (node == nullptr) {
            node = BuildInterstitial(id, interstitial.creative);
        }
        LayOutFullScreen(*node, camera);
    }

    const HouseAdSdk::VideoState& video = snapshot.video;
    if (!video.onScreen) {
        Retire(videoNode);
        return;
    }
    if (videoNode == nullptr) {
        videoNode = BuildVideo(snapshot.videoId);
        // Marks the new card's texts as not yet filled; BuildVideo leaves them empty and the
        // comparison below then sets them.
        videoCreative = -1;
    }
    if (videoCreative != video.creative) {
        const Creative& c = CreativeAt(video.creative);
        Node* card = videoNode->FindChild("card");
        card->FindChild("promo")->text->text = c.title;
        card->FindChild("line")->text->text = c.line;
        videoCreative = video.creative;
    }
    LayOutFullScreen(*videoNode, camera);
    // The small floor keeps the division valid when the video's length is zero.
    const float total = std::max(snapshot.videoSeconds, 0.001f);
    const float progress = std::clamp(video.elapsed / total, 0.0f, 1.0f);
    Node* card = videoNode->FindChild("card");
    // Rounded up, so 22.5 seconds left shows 23 and the count reaches 0 only when the time is used
    // up.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, total - video.elapsed)));
    card->FindChild("count")->text->text = video.rewarded ? "" : std::to_string(left);
    card->FindChild("check")->active = video.rewarded;
    card->FindChild("caption")->text->text =
        video.rewarded ? "Reward granted!" : "Your reward is on its way";
    Node* fill = card->FindChild("bar")->FindChild("fill");
    const float width = fill->Parent()->sprite->size.x;
    // Grows from the bar's left end; resized rather than scaled so its ends stay round.
    fill->sprite->size.x = width * progress;
    // The fill is placed by its centre. At a quarter of a 3.6 bar it is 0.9 wide at x = -1.35, so
    // its left end stays at -1.8, the bar's own.
    fill->position.x = (width * progress - width) / 2;
    Node* close = videoNode->FindChild("close");
    // Until the reward is granted the button is inactive, and Closable reports 0 for the video.
    close->active = video.rewarded;
}

bool HouseAdViews::Covering() const {
    // Banners do not count, as they leave the game in view.
    return !interstitialNodes.empty() || videoNode != nullptr;
}

// Returns the id of the advert whose close button is topmost at `world`, or 0 for none, so 0
// cannot serve as an id. The tag "ad/close/7" gives 7.
int HouseAdViews::CloseAt(Vec2 world) const {
    const Node* hit = HitTest::Top(*layer, world);
    if (hit == nullptr || hit->name != "close") {
        return 0;
    }
    const std::string& tag = hit->hitArea->tag;
    return std::stoi(tag.substr(tag.rfind('/') + 1));
}

int HouseAdViews::Closable() const {
    // The newest full-screen advert lies on top (later children draw over earlier ones).
    for (std::size_t i = layer->ChildCount(); i-- > 0;) {
        const Node* ad = layer->ChildAt(i);
        const Node* close = ad->FindChild("close");
        if (ad->active && close != nullptr && close->active && close->hitArea) {
            const std::string& tag = close->hitArea->tag;
            return std::stoi(tag.substr(tag.rfind('/') + 1));
        }
        if (ad->name != "banner") {
            return 0; // the top advert cannot be closed yet
        }
    }
    return 0;
}

Node* HouseAdViews::BuildBanner(int creative) {
    const Creative& c = CreativeAt(creative);
    Node* banner = AddSprite(*layer, "banner", "banner", {3.2f, 0.5f}, {});
    AddText(*banner, "title", c.title, 0.17f, {0, 0.1f}, kGold);
    AddText(*banner, "line", c.line, 0.13f, {0, -0.11f}, Color::White());
    return banner;
}

Node* HouseAdViews::BuildInterstitial(int id, int creative) {
    const Creative& c = CreativeAt(creative);
    Node* ad = layer->AddChild("interstitial");
    AddSprite(*ad, "backdrop", "dim", {5.4f, 9.6f}, {});
    Node* card = Card(*ad, "LETTER WHEEL");
    AddText(*card, "promo", c.title, 0.42f, {0, 0.9f}, kAccent)->text->boxWidth = kCardWidth - 0.4f;
    AddText(*card, "line", c.line, 0.24f, {0, 0.1f}, kInk)->text->boxWidth = kCardWidth - 0.4f;
    AddText(*card, "more", c.more, 0.2f, {0, -0.45f}, kInkSoft);
    // A row of wheel tiles spelling the game's favourite word.
    const std::string word = "WORD";
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Subtracting 1.5, the middle index of four letters, centres the row: the tiles stand at
        // -1.125, -0.375, 0.375 and 1.125. A word of another length needs another middle.
        const float x = (static_cast<float>(i) - 1.5f) * 0.75f;
        Node* tile = AddSprite(*card, "tile", "tile", {0.65f, 0.65f}, {x, -1.4f});
        AddText(*tile, "letter", std::string(1, word[i]), 0.36f, {}, kInk);
    }
    AddClose(*ad, id);
    return ad;
}

// Sync finds these children by name and uses them without a null check, so a renamed child must be
// renamed there too. The check mark shares the countdown's place and starts hidden.
Node* HouseAdViews::BuildVideo(int id) {
    Node* ad = layer->AddChild("video");
    AddSprite(*ad, "backdrop", "dim", {5.4f, 9.6f}, {});
    Node* card = Card(*ad, "REWARDED VIDEO");
    AddText(*card, "promo", "", 0.36f, {0, 1.1f}, kAccent)->text->boxWidth = kCardWidth - 0.4f;
    AddText(*card, "line", "", 0.22f, {0, 0.55f}, kInk)->text->boxWidth = kCardWidth - 0.4f;
    AddText(*card, "count", "", 0.9f, {0, -0.4f}, kInk);
    AddSprite(*card, "check", "icon/check", {0.9f, 0.9f}, {0, -0.4f})->active = false;
    AddText(*card, "caption", "", 0.2f, {0, -1.25f}, kInkSoft)->text->boxWidth = kCardWidth - 0.4f;
    Node* bar = AddSprite(*card, "bar", "roundrect", {3.6f, 0.24f}, {0, -1.75f}, kTrack);
    AddSprite(*bar, "fill", "roundrect", {3.6f, 0.24f}, {}, kGold);
    AddClose(*ad, id);
    return ad;
}

// Runs on every Sync, so a changed view size takes effect at once. It expects the backdrop, card
// and close children that both full-screen builders add.
void HouseAdViews::LayOutFullScreen(Node& ad, const Camera& camera) const {
    const Vec2 half{camera.HalfWidth(), camera.orthographicSize};
    ad.FindChild("backdrop")->sprite->size = {half.x * 2, half.y * 2};
    // The card shrinks on a screen too small for it, never grows.
    const float fit =
        std::min({1.0f, (half.x * 2 - 0.4f) / kCardWidth, (half.y * 2 - 1.6f) / kCardHeight});
    ad.FindChild("card")->scale = {fit, fit, 1};
    ad.FindChild("close")->position = {half.x - kCloseMargin, half.y - kCloseMargin, 0};
}
