#pragma once

#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/Tweener.h"
#include "platform/Vec.h"
#include "ui/PanelId.h"
#include "ui/PopupId.h"
#include "ui/UIItem.h"
#include "ui/UISetting.h"

#include <functional>
#include <vector>

class Camera;
class Node;
class Popup;
class SceneObject;
class UIScaler;
struct InputState;

// The single manager of the full-screen panels and the popups. Panels switch behind a
// black fade; popups open and close by number on a stack, one transition at a time, and
// the back operation closes the top popup or opens the panel's back popup. It also sizes
// the view for the screen's orientation and rescales the registered items.
class UI {
public:
    using UIItem = ::UIItem;

    static UI* ui;
    static float ScreenWidth;
    static float ScreenHeight;

    UI(Tweener& tweener, const InputState& input, Camera& camera);
    ~UI();
    UI(const UI&) = delete;
    UI& operator=(const UI&) = delete;

    UISetting setting;
    std::vector<SceneObject*> Scenes; // index = panel number
    std::vector<Popup*> Popups;       // index = popup number
    Node* fade = nullptr;             // the black overlay
    SceneObject* currentScenes = nullptr;
    int scenceloadedId = 0;
    int screenOrientation = 1;
    Event<> OnOrientationChange;
    std::vector<UIScaler*> scalers;
    float fadeduration = 0.5f;
    int i = 0; // next popup of the test key
    Node* Blocker = nullptr;
    std::vector<Popup*> PopupsStack; // bottom first
    bool ismoving = false;
    // The device's current orientation code; unset, the last one seen is kept.
    std::function<int()> deviceOrientation;
    // The code the items were last laid out for: the device's, or a test layout's.
    int layoutOrientation = 1;

    // The creation step, once the layout has filled the fields: sizes the view.
    void Awake();
    // The start step: the first load of panel 0.
    void Start();
    // Every frame: orientation changes and the test keys.
    void Update();

    static float DefaultWidth();
    static float DefaultHeight();

    static void LoadScene(int index);
    static void LoadScene(PanelId id) { LoadScene(ToIndex(id)); }
    void LoadScenes(int index);
    void LoadScenes(PanelId id) { LoadScenes(ToIndex(id)); }
    void SetOnScene(int index);
    void SetOffScene();
    static SceneObject* GetCurrentScene();
    static int SceneLoadedId();

    static void ShowPopup(int index);
    static void ShowPopup(PopupId id) { ShowPopup(ToIndex(id)); }
    void showPopup(int index);
    void showPopup(PopupId id) { showPopup(ToIndex(id)); }
    bool ShowPopupByIndex(int index);
    static bool Back();
    static void BackImmediatePopup(bool isClear);
    static void SetDefaulPopups();
    // The same on this manager, for code that holds it.
    bool back();
    void backImmediatePopup(bool isClear);
    void setDefaulPopups();
    void _ShowPopup(Popup* popup, int add, std::function<void()> next);
    void _HidePopup(Popup* popup, int remove, std::function<void()> next);
    void MovePopup(Popup* popup, Vec3 startposition, Vec3 startscale, Vec3 endposition,
                   Vec3 endscale, Ease ease, Event<>& onStart, Event<>& OnComplete, int isAdd,
                   std::function<void()> next);

    void SetScreenSize(int o);
    void UpdateUiOrientation(int o);
    void ScaleUIItems(int o);
    // Puts every registered item where its orientation entry for `o` says.
    void PlaceUIItems(int o);
    static void AddOnOrientationChange(std::function<void()> handler);

    // The popup number of `popup`, or -1.
    int IndexOf(const Popup* popup) const;

private:
    int BackTarget() const;
    void SetBlocker(bool on);
    void AfterClose(Popup* top);
    void AfterCover(Popup* top, Popup* requested);
    // Sizes the view, rescales and re-places the items: the whole re-lay for `o`.
    void Relayout(int o);

    Tweener& tweener;
    const InputState& input;
    Camera& camera;
    std::vector<TweenHandle> moves; // the running popup tweens
    int generation = 0;             // moves by SetDefaulPopups
    Vec2 laidOutFor{};              // the screen's pixels at the last re-lay
};
