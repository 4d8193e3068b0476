#pragma once

#include <array>
#include <string>

class Dropdown;
class Node;
class Setting;

// The settings popup: a toggle for sound and one for music, each picture showing its
// switch, and the drop-down of translation languages. It reads the switches afresh each
// time it opens, so a change made elsewhere shows the next time.
class SettingPopup {
public:
    Node* SoundButton = nullptr; // the sound toggle's picture
    Node* MusicButton = nullptr;
    std::array<std::string, 2> SoundSprites; // on, off
    std::array<std::string, 2> MusicSprites;
    bool isMusic = true;
    bool isSound = true;
    Dropdown* dropdown = nullptr; // options in the order of Setting::langs

    explicit SettingPopup(Setting& setting) : setting(setting) {}

    void OnStart();
    void SoundClick();
    void MusicClick();
    void UpdateSound(bool b);
    void UpdateMusic(bool b);

private:
    Setting& setting;
};
