/*
 * Runs the panels, the popup stack and the screen layout. A popup request goes through
 * ShowPopupByIndex, which starts a show or a hide in MovePopup; when that move ends, its callback
 * changes PopupsStack, and a follow-up such as AfterClose or AfterCover starts the next move or
 * clears ismoving. Panels change in LoadScenes under a fading overlay. The static functions
 * forward to the instance held in ui and, without one, do nothing or give a default.
 */
#include "ui/UI.h"

#include "platform/Camera.h"
#include "platform/InputState.h"
#include "platform/Node.h"
#include "ui/Popup.h"
#include "ui/SceneObject.h"
#include "ui/UIScaler.h"

#include <algorithm>
#include <utility>

UI* UI::ui = nullptr;
float UI::ScreenWidth = 5.4f;
float UI::ScreenHeight = 9.6f;

namespace {
constexpr Color kClearBlack{0, 0, 0, 0};
constexpr Color kOpaqueBlack{0, 0, 0, 1};
} // namespace

UI::UI(Tweener& tweener, const InputState& input, Camera& camera)
    : tweener(tweener), input(input), camera(camera) {
    ui = this;
}

UI::~UI() {
    for (TweenHandle move : moves) {
        tweener.Kill(move);
    }
    // A newer UI may have taken the place; its pointer and sizes are then left alone.
    if (ui == this) {
        ui = nullptr;
        ScreenWidth = 5.4f;
        ScreenHeight = 9.6f;
    }
}

void UI::Awake() {
    Relayout(setting.DefaultOrientation);
}

void UI::Relayout(int o) {
    // The order counts: this step sets ScreenWidth and ScreenHeight, which the scaling reads.
    UpdateUiOrientation(o);
    ScaleUIItems(o);
    PlaceUIItems(o);
}

void UI::Start() {
    LoadScene(PanelId::Map);
}

void UI::Update() {
    if (deviceOrientation) {
        const int device = deviceOrientation();
        // A window resized within its orientation changes the visible size all the same.
        if (device != screenOrientation || camera.screenSize != laidOutFor) {
            Relayout(device);
        }
    }
    if (input.KeyWentDown(KeyCode::A)) {
        Relayout(1);
    }
    if (input.KeyWentDown(KeyCode::B)) {
        Relayout(3);
    }
    if (input.KeyWentDown(KeyCode::P)) {
        ShowPopup(i);
        i += 1;
    }
}

float UI::DefaultWidth() {
    return ui != nullptr ? ui->setting.DefaultWidth : UISetting{}.DefaultWidth;
}

float UI::DefaultHeight() {
    return ui != nullptr ? ui->setting.DefaultHeight : UISetting{}.DefaultHeight;
}

// Panels

void UI::LoadScene(int index) {
    if (ui != nullptr) {
        ui->LoadScenes(index);
    }
}

void UI::LoadScenes(int index) {
    // Set before the switch itself, so BackTarget already goes by the panel on its way in.
    scenceloadedId = index;
    fade->active = true;
    if (currentScenes != nullptr) {
        fade->color = kClearBlack;
        currentScenes->onHide.Raise();
        tweener.After(fadeduration, [this, index] { SetOnScene(index); });
        // One leg to black, one back; the switch happens while the overlay is opaque.
        tweener.ColorTo(fade, kOpaqueBlack, fadeduration)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([this] {
                fade->active = false;
                currentScenes->onCompleted.Raise();
            });
    } else {
        // With no panel to fade away from, the new one is switched on at once under black and only
        // the leg back to clear runs.
        fade->color = kOpaqueBlack;
        tweener.ColorTo(fade, kClearBlack, fadeduration).OnComplete([this] {
            fade->active = false;
            if (currentScenes != nullptr) {
                currentScenes->onCompleted.Raise();
            }
        });
        SetOnScene(index);
    }
}

void UI::SetOnScene(int index) {
    SetOffScene();
    if (index >= 0 && static_cast<std::size_t>(index) < Scenes.size()) {
        Scenes[static_cast<std::size_t>(index)]->SetOn();
        currentScenes = Scenes[static_cast<std::size_t>(index)];
    }
}

void UI::SetOffScene() {
    // Goes over all panels, not just the current one, so onHide also reaches panels already off,
    // and reaches the one being left a second time after LoadScenes raised it.
    for (SceneObject* scene : Scenes) {
        scene->SetOff();
    }
}

SceneObject* UI::GetCurrentScene() {
    return ui != nullptr ? ui->currentScenes : nullptr;
}

int UI::SceneLoadedId() {
    return ui != nullptr ? ui->scenceloadedId : 0;
}

// Popups

void UI::ShowPopup(int index) {
    if (ui != nullptr) {
        ui->ShowPopupByIndex(index);
    }
}

void UI::showPopup(int index) {
    ShowPopupByIndex(index);
}

int UI::IndexOf(const Popup* popup) const {
    const auto it = std::find(Popups.begin(), Popups.end(), popup);
    return it == Popups.end() ? -1 : static_cast<int>(it - Popups.begin());
}

// With an empty stack the popup is shown; the top popup's own number closes it; another number
// covers the top. False means the number names no popup: a request dropped or refused still
// returns true.
bool UI::ShowPopupByIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Popups.size()) {
        return false;
    }
    if (ismoving) {
        return true; // dropped: one transition at a time, no queue
    }
    ismoving = true;
    SetBlocker(true);
    Popup* popup = Popups[static_cast<std::size_t>(index)];
    if (PopupsStack.empty()) {
        // The 1, 0 or -1 handed on tells MovePopup to push the popup, leave the stack alone or
        // remove the popup once the move ends.
        _ShowPopup(popup, 1, [this] { ismoving = false; });
        return true;
    }
    Popup* top = PopupsStack.back();
    if (top == popup) {
        if (!top->isBackable) {
            // ismoving is still set while the handlers run, so a popup they ask for here is
            // dropped.
            top->BackOveride.Raise();
            ismoving = false;
            return true;
        }
        _HidePopup(top, -1, [this, top] { AfterClose(top); });
    } else {
        _HidePopup(top, 0, [this, top, popup] { AfterCover(top, popup); });
    }
    return true;
}

void UI::AfterClose(Popup* top) {
    if (top->isDisable) {
        top->node->active = false;
    }
    // MovePopup has already taken top off the stack, so what is left lay beneath it.
    if (PopupsStack.empty()) {
        ismoving = false;
        SetBlocker(false);
    } else {
        // The popup beneath slides back in without being pushed again.
        _ShowPopup(PopupsStack.back(), 0, [this] { ismoving = false; });
    }
}

void UI::AfterCover(Popup* top, Popup* requested) {
    if (top->isOveridePopup) {
        if (top->isDisable) {
            top->node->active = false;
        }
        // The covered popup keeps its entry: [A] becomes [A, B], and closing B brings A back.
        _ShowPopup(requested, 1, [this] { ismoving = false; });
    } else {
        // A popup that may not be covered leaves instead, and the request is refused.
        if (auto it = std::find(PopupsStack.rbegin(), PopupsStack.rend(), top);
            it != PopupsStack.rend()) {
            // A reverse iterator's base() points one past its element, so the base of the next one
            // is the element itself.
            PopupsStack.erase(std::next(it).base());
        }
        ismoving = false;
    }
}

void UI::SetBlocker(bool on) {
    if (Blocker != nullptr) {
        Blocker->active = on;
    }
}

int UI::BackTarget() const {
    if (!PopupsStack.empty()) {
        return IndexOf(PopupsStack.back());
    }
    return scenceloadedId == ToIndex(PanelId::Board) ? ToIndex(PopupId::Settings)
                                                     : ToIndex(PopupId::MapBack);
}

bool UI::Back() {
    return ui != nullptr && ui->back();
}

bool UI::back() {
    return ShowPopupByIndex(BackTarget());
}

void UI::BackImmediatePopup(bool isClear) {
    if (ui != nullptr) {
        ui->backImmediatePopup(isClear);
    }
}

void UI::backImmediatePopup(bool isClear) {
    UI& self = *this;
    // With nothing open there is nothing to take down; pushing the panel's back popup
    // here would slide a popup out that was never shown.
    if (isClear && self.PopupsStack.empty()) {
        return;
    }
    const int number = self.BackTarget();
    if (number < 0 || static_cast<std::size_t>(number) >= self.Popups.size()) {
        return;
    }
    Popup* item = self.Popups[static_cast<std::size_t>(number)];
    if (isClear) {
        // Popups beneath are forgotten, [A, B] becoming [B], so nothing slides back in after the
        // close.
        self.PopupsStack.assign(1, item);
    }
    const bool backable = item->isBackable;
    // Lifted only for the call, so that a popup which is not backable closes too; ShowPopupByIndex
    // reads the flag before it returns.
    item->isBackable = true;
    self.ShowPopupByIndex(number);
    item->isBackable = backable;
}

void UI::SetDefaulPopups() {
    if (ui != nullptr) {
        ui->setDefaulPopups();
    }
}

void UI::setDefaulPopups() {
    UI& self = *this;
    // Moves still running would otherwise land later: push a popup that is off, clear the
    // moving flag of a newer transition, or raise events for a popup no longer shown.
    for (TweenHandle move : self.moves) {
        self.tweener.Kill(move);
    }
    self.moves.clear();
    // A move whose completion is running at this moment is past killing; the changed number makes
    // it stop once its event returns.
    ++self.generation;
    self.ismoving = false;
    self.PopupsStack.clear();
    self.SetBlocker(false);
    for (Popup* popup : self.Popups) {
        popup->node->active = false;
        // Taken down at once, it still ends as any popup ends: its looping motion, its
        // request or its spinner stop in its hide events.
        const Popup::Phase phase = std::exchange(popup->phase, Popup::Phase::Hidden);
        // A Shown popup gets both hide events. A Hiding one gets only the second, as its
        // OnHideStart was raised when the hide began.
        if (phase == Popup::Phase::Shown) {
            popup->OnHideStart.Raise();
        }
        if (phase != Popup::Phase::Hidden) {
            popup->onHideComplete.Raise();
        }
    }
}

void UI::_ShowPopup(Popup* popup, int add, std::function<void()> next) {
    popup->phase = Popup::Phase::Shown;
    MovePopup(popup, popup->hidePosition, popup->hideScale, popup->showPosition, popup->showScale,
              popup->showcompletetype, popup->onShowStart, popup->onShowComplete, add,
              std::move(next));
}

void UI::_HidePopup(Popup* popup, int remove, std::function<void()> next) {
    popup->phase = Popup::Phase::Hiding;
    MovePopup(popup, popup->showPosition, popup->showScale, popup->hidePosition, popup->hideScale,
              popup->hidetype, popup->OnHideStart, popup->onHideComplete, remove,
              [popup, next = std::move(next)] {
                  popup->phase = Popup::Phase::Hidden;
                  if (next) {
                      next();
                  }
              });
}

void UI::MovePopup(Popup* popup, Vec3 startposition, Vec3 startscale, Vec3 endposition,
                   Vec3 endscale, Ease ease, Event<>& onStart, Event<>& OnComplete, int isAdd,
                   std::function<void()> next) {
    std::erase_if(moves, [this](TweenHandle h) { return !tweener.IsActive(h); });
    Node* node = popup->node;
    // Posed before it is switched on, so it does not appear where it last stood; the start event
    // then finds the node active.
    node->position = startposition;
    node->scale = startscale;
    node->active = true;
    onStart.Raise();
    const float duration = setting.PopupMoveDuration;
    moves.push_back(tweener.Scale(node, endscale, duration));
    const int started = generation;
    moves.push_back(
        tweener.Move(node, endposition, duration, ease)
            .OnComplete([this, popup, &OnComplete, isAdd, started, next = std::move(next)] {
                // Raised before the stack changes: a handler of onShowComplete finds a new popup
                // not yet pushed and ismoving still set.
                OnComplete.Raise();
                if (generation != started) {
                    return; // the popups were reset meanwhile
                }
                if (isAdd > 0) {
                    PopupsStack.push_back(popup);
                } else if (isAdd < 0) {
                    // The popup leaving is the top entry.
                    auto it = std::find(PopupsStack.rbegin(), PopupsStack.rend(), popup);
                    if (it != PopupsStack.rend()) {
                        PopupsStack.erase(std::next(it).base());
                    }
                }
                if (next) {
                    next();
                }
            }));
}

// Orientation and scaling

void UI::SetScreenSize(int o) {
    if (deviceOrientation) {
        screenOrientation = deviceOrientation();
    }
    const float pxW = camera.screenSize.x;
    const float pxH = camera.screenSize.y;
    // Orientation 1 fixes the visible height, any other the visible width. With a DefaultHeight of
    // 9.6, a 960 x 480 screen gives h = 2.4, so ScreenHeight is 4.8 and ScreenWidth 9.6.
    const float h =
        o == 1 ? setting.DefaultHeight * 0.5f : setting.DefaultHeight / pxW * pxH * 0.5f;
    camera.orthographicSize = h;
    ScreenHeight = 2 * camera.orthographicSize;
    ScreenWidth = ScreenHeight / pxH * pxW;
}

void UI::UpdateUiOrientation(int o) {
    SetScreenSize(o);
    layoutOrientation = o;
    laidOutFor = camera.screenSize;
    // Handlers can read the new screen size here, but the UI items are not yet scaled or placed
    // for it.
    OnOrientationChange.Raise();
}

void UI::ScaleUIItems(int o) {
    for (UIScaler* scaler : scalers) {
        for (UIItem& item : scaler->UIItems) {
            item.ScaleObject(DefaultWidth(), DefaultHeight(), ScreenWidth, ScreenHeight, o);
        }
    }
}

void UI::PlaceUIItems(int o) {
    for (UIScaler* scaler : scalers) {
        for (UIItem& item : scaler->UIItems) {
            item.UpdateOrientation(o);
        }
    }
}

void UI::AddOnOrientationChange(std::function<void()> handler) {
    // Without a UI the handler is dropped, so it has to be added after one is built.
    if (ui != nullptr) {
        ui->OnOrientationChange += std::move(handler);
    }
}
