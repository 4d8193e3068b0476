#pragma once

#include "ads/GoogleAdsManager.h"
#include "app/BoardLayout.h"
#include "app/ControlRegistry.h"
#include "app/GameSounds.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/GrowPopup.h"
#include "board/InputModule.h"
#include "board/PoolObjects.h"
#include "platform/Button.h"
#include "platform/HeadlessAdSdk.h"
#include "platform/HeadlessAnalytics.h"
#include "platform/HeadlessAppServices.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Runtime.h"
#include "platform/UIControls.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The board of the real layout on a headless run time: a manual clock at 60 frames per
// second, an in-memory store and a recording mixer, a UI manager without panels or popups,
// an advert manager that is never started. Drags go straight to the board as the input
// module would send them.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BoardFixture();
    ~BoardFixture() override;

    // Sets up a level with these answer and extra words, as a board start does (a level won
    // before is not won any more).
    void Setup(std::vector<std::string> answers, std::vector<std::string> extra = {});
    // The wheel tiles showing `letter`, in placement order.
    std::vector<CharObject*> TilesOf(char16_t letter) const;
    CharObject* Tile(char16_t letter, int copy = 0) const;
    // One held frame over a tile (or a point), then the release.
    void Over(const CharObject* tile);
    void OverPoint(Vec2 world);
    void Release();
    // Drags across one tile per letter, never reusing a tile, and releases.
    void Spell(const std::string& word);
    void Advance(float seconds);
    std::vector<int> TakeSounds();
    std::string Tip() const;

    Runtime rt;
    LevelDataBase levels;
    DatabaseManager progress{*rt.store, levels};
    GameSounds clips;
    std::unique_ptr<SoundManger> sounds;
    UIControls controls{rt.root};
    ControlRegistry registry;
    UI ui{rt.tweener, rt.input, rt.camera};
    InputModule input{rt.camera};
    HeadlessAdSdk adSdk;
    HeadlessAnalytics analytics;
    HeadlessAppServices appServices;
    GoogleAdsManager ads{adSdk, analytics, appServices};
    std::unique_ptr<BoardLayout> layout;
    BoardController* board = nullptr;
};
