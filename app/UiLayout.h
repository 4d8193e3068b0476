#pragma once

#include "board/GetFreePopup.h"
#include "levelmap/StatsPopup.h"
#include "settings/SettingPopup.h"
#include "translate/TranslatePopup.h"
#include "ui/GuidePopup.h"
#include "ui/Home.h"
#include "ui/LoadingPopup.h"
#include "ui/Popup.h"
#include "ui/SceneObject.h"
#include "ui/UI.h"
#include "ui/UIScaler.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Button;
class ControlRegistry;
class Dropdown;
class ScrollView;
class Setting;
class SoundManger;
class UIControls;
struct Runtime;

// The UI shell of the screen: the two panels, the popup shield, the popups with their
// looks, poses and controls, and the fade overlay, wired to the UI manager. Later layouts
// fill the panels and hook their controllers onto the popups' nodes and events.
class UiLayout {
public:
    // The settings and the sound manager must outlive the layout.
    UiLayout(Runtime& rt, UIControls& controls, ControlRegistry& registry, Setting& setting,
             SoundManger& sounds);
    ~UiLayout();
    UiLayout(const UiLayout&) = delete;
    UiLayout& operator=(const UiLayout&) = delete;

    // The start step: the first load of the map behind the fade.
    void Start();
    // Every frame, after the pointer and the back key (the watcher `home` hears it on the
    // pointer's stack): the manager's orientation and test keys.
    void Step();

    // The device's orientation code: the window's shape (wider than tall is 3, else 1)
    // unless the device has been turned by hand.
    int DeviceOrientation() const;
    // Turns the device to `code` (1 to 4); the screen takes the matching shape.
    void TurnDevice(int code);

    UI ui;
    Node* shell;
    Node* mapPanel;
    Node* boardPanel;
    Node* blocker;
    Node* popupLayer;
    Node* fade;
    SceneObject map;
    SceneObject board;
    std::array<std::unique_ptr<Popup>, PopupCount> popups;
    Popup& popup(PopupId id) { return *popups[static_cast<std::size_t>(ToIndex(id))]; }
    GuidePopup guide;
    LoadingPopup loading;
    SettingPopup settingPopup;
    Home home;
    UIScaler scaler;

    // What the popups' own controllers show and listen to.
    struct MapBackNodes {
        Button* quit;
        Button* close;
    } mapback{};
    struct SettingsNodes {
        Button* sound;
        Button* music;
        Node* soundIcon; // the pictures that show each switch
        Node* musicIcon;
        Dropdown* language;
        Button* close;
        std::array<std::string, 2> soundSprites; // on, off
        std::array<std::string, 2> musicSprites;
    } settings{};
    struct WinNodes {
        std::array<Node*, 8> markers;             // one per level of the chapter
        std::array<std::string, 2> markerSprites; // not passed, passed
        Node* rays;                               // the decoration that pulses
        Node* message;                            // LEVEL COMPLETE, or the chapter's end
        Node* chapter;
        Node* reward;       // a chapter's reward: a coin and its amount
        Node* rewardAmount; // "+500"
        Button* next;
    } win{};
    struct FreeNodes {
        Node* title;
        Node* des;
        Node* icon;
        Node* btn;                              // the watch button's label
        std::array<std::string, 2> iconSprites; // coins, hint
        Button* watch;
        Node* watchIcon;
        std::array<GetFreePopup::WatchLook, 2> watchLooks; // a video to watch, none
        Button* close;
    } freeOffer{};
    struct TranslateNodes {
        Node* word;
        Node* transWord;
        Button* close;
        Button* retry; // shown after a failed fetch
        Node* title;
        Node* definition;
        TranslatePopup::DefinitionPlace definitionAlone;            // with no translation below it
        TranslatePopup::DefinitionPlace definitionAboveTranslation; // with one
        Node* translation; // the translation's line, divider and retry
    } translate{};
    struct RateNodes {
        Button* rate;
        Button* close;
    } rate{};
    struct JarNodes {
        Node* summary; // how many are found
        ScrollView* list;
        Button* close;
    } jar{};
    struct StatsNodes {
        std::array<Node*, StatsPopup::FigureCount> values; // each figure's number
        Button* close;
    } stats{};

private:
    // The press of a button.
    void PlayClick();
    static Node* Picture(Node* parent, const std::string& name, const std::string& image, Vec2 size,
                         Vec3 at, Color color = Color::White());
    static Node* Label(Node* parent, const std::string& name, const std::string& text,
                       float fontSize, Vec3 at, Color color);
    Button* AddButton(Node* parent, const std::string& name, const std::string& image, Vec2 size,
                      Vec3 at, const std::string& label = {}, Color labelColor = Color::White());
    Button* AddClose(Node* parent, Vec3 at, PopupId popup);
    // A hidden popup: its node, its card and the title's ribbon.
    Popup& AddPopup(PopupId number, const std::string& name, Vec2 panelSize, PopupPoses poses,
                    const std::string& title);
    void BuildMapBack();
    void BuildSettings();
    void BuildWin();
    void BuildFree();
    void BuildGuide();
    void BuildTranslate();
    void BuildLoading();
    void BuildRate();
    // Each popup's frame: shrunk whole to fit the screen, and centred when it must be.
    void FitPopups();
    void BuildJar();
    void BuildStats();

    Runtime& rt;
    UIControls& controls;
    ControlRegistry& registry;
    Setting& setting;
    SoundManger& sounds;
    std::vector<std::unique_ptr<Button>> buttons;
    std::unique_ptr<Dropdown> languageDropdown;
    std::unique_ptr<ScrollView> jarList;
    std::optional<int> turned;
    // What a popup's frame fits: its card, where it rests shown, whether a title's ribbon
    // stands over the card's top edge.
    struct PopupExtent {
        float width;
        float height;
        float shownY;
        bool titled;
    };
    std::vector<Node*> popupFits;
    std::vector<PopupExtent> popupExtents;
};
