// The board's commands that are not about forming words: hints, back, quit, settings,
// rating, and the free-coins and free-hint offers paid after a rewarded video.
#include "ads/GoogleAdsManager.h"
#include "board/BoardController.h"
#include "board/GetFreePopup.h"
#include "platform/IAppServices.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "ui/UI.h"

namespace {
constexpr int kVideoCoins = 140;
const char* const kRateKey = "rate";
} // namespace

void BoardController::Hint() {
    if (isWin) {
        return;
    }
    // Too few coins: no charge and no letter, but the offer of a free hint for a video.
    if (wordBoard.BuyHint().result == WordBoard::HintResult::TooFewCoins) {
        GetFreePopup::freeCoin = false;
        ui.showPopup(PopupId::FreeOffer);
    }
}

void BoardController::hint() {
    wordBoard.Hint();
}

void BoardController::BackPress() {
    ui.back();
}

void BoardController::Quit() {
    if (appServices != nullptr) {
        appServices->Quit();
    }
}

void BoardController::SettingClick() {
    if (!isWin) {
        ui.showPopup(PopupId::Settings);
    }
}

void BoardController::GetFreeCoins() {
    if (!isWin) {
        GetFreePopup::freeCoin = true;
        ui.showPopup(PopupId::FreeOffer);
    }
}

void BoardController::ShowVideo() {
    // Without a video unit no answer would ever come; the offer says so instead.
    if (!ads.HasVideoUnit() || waitingForVideo) {
        return;
    }
    waitingForVideo = true;
    ui.showPopup(PopupId::Loading);
    // An advert network that never answers must not keep the player waiting for good.
    videoWaitEnd = rt.tweener.After(videoWaitSeconds, [this] {
        Log::Write("Unable to load video: no answer in time");
        ads.CancelVideoReward();
        EndVideoWait(true);
    });
    ads.RequestVideoReward();
}

void BoardController::EndVideoWait(bool failed) {
    waitingForVideo = false;
    rt.tweener.Kill(videoWaitEnd);
    WhenPopupsSettle([this] { ui.backImmediatePopup(true); });
    if (failed) {
        TipsShow("Unable to load video!");
    }
}

void BoardController::CancelVideoWait() {
    if (!waitingForVideo) {
        return;
    }
    ads.CancelVideoReward();
    EndVideoWait(false);
}

void BoardController::Reward() {
    const bool coins = GetFreePopup::freeCoin;
    rt.tweener.After(0.5f, [this, coins] {
        // What a video paid for outlives a power cut once it shows.
        IKeyValueStore::Batch paid(*rt.store, IKeyValueStore::Batch::Kind::Durable);
        if (coins) {
            AddCoins(kVideoCoins, txtcoins);
            TipsShow("+140 Coins!");
        } else {
            hint();
            TipsShow("Hint actived!");
        }
    });
}

void BoardController::VideoLoadDone() {
    EndVideoWait(false);
}

void BoardController::VideoLoadFailed() {
    Log::Write("Unable to load video");
    rt.tweener.Kill(videoWaitEnd);
    rt.tweener.After(0.5f, [this] { EndVideoWait(true); });
}

void BoardController::WhenPopupsSettle(std::function<void()> fn) {
    // The waiting popup may still be sliding in when the video answers; a close asked for
    // then would be dropped and leave it on screen for good, so it waits for the move.
    if (!ui.ismoving) {
        fn();
        return;
    }
    rt.tweener.After(0, [this, fn = std::move(fn)]() mutable { WhenPopupsSettle(std::move(fn)); });
}

void BoardController::Rate() {
    if (appServices != nullptr) {
        appServices->OpenLink("market://details?id=" + appServices->ApplicationIdentifier());
    }
    isRate(true);
    BackPress();
}

bool BoardController::isRate() const {
    return rt.store->GetInt(kRateKey, 0) > 0;
}

void BoardController::isRate(bool value) {
    rt.store->SetInt(kRateKey, value ? 1 : 0);
}

void BoardController::UpdateUIWithBannerOn() {
    for (std::size_t i = 0; i < UIObjects.size() && i < BannerOnPosition.size(); ++i) {
        UIObjects[i]->position.x = BannerOnPosition[i].x;
        UIObjects[i]->position.y = BannerOnPosition[i].y;
    }
}

void BoardController::OnFirstActive() {
    if (firstActiveDone) {
        return;
    }
    firstActiveDone = true;
    UpdateUIWithBannerOn();
    videoEvents.emplace_back(ads.OnVideoCompleted.Subscribe([this] { Reward(); }));
    videoEvents.emplace_back(ads.OnVideoLoadFailed.Subscribe([this] { VideoLoadFailed(); }));
    videoEvents.emplace_back(ads.OnVideoLoadDone.Subscribe([this] { VideoLoadDone(); }));
}
