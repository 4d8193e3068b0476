/*
 * Builds a complete board over an in-memory store and lets tests play it through the board's own
 * mouse handlers. A test calls Setup, then Spell, or Over and Release, and reads the outcome from
 * the board, TakeSounds or Tip. Time moves only through Advance, in steps of kFrame, and each
 * pointer move or release runs one frame itself.
 */
#include "support/BoardFixture.h"

#include "board/BoardServices.h"
#include "content/Letters.h"

#include <algorithm>
#include <cmath>

BoardFixture::BoardFixture()
    : rt(std::make_unique<MemoryKeyValueStore>()), clips(rt.mixer.SampleRate()) {
    rt.mixer.SetRecording(true);
    // Must exist before the layout, whose services are given *sounds.
    sounds = std::make_unique<SoundManger>(rt.mixer, clips.Music(), clips.Effects());
    layout = std::make_unique<BoardLayout>(BoardServices{rt, progress, *sounds, ui, ads, input},
                                           rt.root.AddChild("boardpanel"), controls, registry);
    board = layout->board.get();
}

BoardFixture::~BoardFixture() {
    // Tweens are ended while the board's nodes still exist; then the layout goes before the sounds
    // it was built with. board dangles from here on.
    rt.tweener.KillAll();
    layout.reset();
    sounds.reset();
}

void BoardFixture::Setup(std::vector<std::string> answers, std::vector<std::string> extra) {
    WordLevel level;
    level.stringData = std::move(answers);
    level.stringBonus = std::move(extra);
    board->Reset();
    // isWin is static, so a win in an earlier test would otherwise carry over.
    BoardController::isWin = false;
    board->SetupBoard(level);
}

std::vector<CharObject*> BoardFixture::TilesOf(char16_t letter) const {
    std::vector<CharObject*> tiles;
    for (CharObject* tile : board->selectableChars) {
        if (tile->data == letter) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

CharObject* BoardFixture::Tile(char16_t letter, int copy) const {
    // at() throws when the board has fewer copies of the letter; copies count from 0 in
    // selectableChars order.
    return TilesOf(letter).at(static_cast<std::size_t>(copy));
}

void BoardFixture::OverPoint(Vec2 world) {
    board->OnMouse({world.x, world.y, 0}, {}, 0);
    Advance(kFrame);
}

void BoardFixture::Over(const CharObject* tile) {
    OverPoint(tile->node->WorldPosition());
}

void BoardFixture::Release() {
    board->OnMouseUp({}, MouseState::MOVE);
    Advance(kFrame);
}

void BoardFixture::Spell(const std::string& word) {
    std::vector<const CharObject*> used;
    for (char16_t letter : ToLetters(word)) {
        const auto tiles = TilesOf(letter);
        // Takes a tile not yet used in this word, so a double letter needs two tiles.
        auto free = std::find_if(tiles.begin(), tiles.end(), [&](const CharObject* t) {
            return std::find(used.begin(), used.end(), t) == used.end();
        });
        // A failure leaves only Spell, without a Release: the caller runs on with the letters so
        // far still selected.
        ASSERT_NE(free, tiles.end()) << "no free tile for a letter of " << word;
        used.push_back(*free);
        Over(*free);
    }
    Release();
}

void BoardFixture::Advance(float seconds) {
    // Rounds up to whole frames. The small slack keeps float error from adding one:
    // Advance(kFrame) gives ceil(0.9999), a single frame.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4));
    for (int i = 0; i < frames; ++i) {
        rt.tweener.Update(kFrame);
        rt.particles.Update(kFrame);
    }
}

std::vector<int> BoardFixture::TakeSounds() {
    std::vector<int> effects;
    for (const auto& record : rt.mixer.TakePlayed()) {
        if (auto effect = sounds->EffectOf(record.player); effect && record.audible) {
            effects.push_back(*effect);
        }
    }
    return effects;
}

std::string BoardFixture::Tip() const {
    // A tip faded to alpha 0 counts as none, whatever text its node still holds.
    return board->texttips->color.a > 0 ? board->texttips->text->text : std::string();
}
