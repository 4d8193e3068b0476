/*
 * Opening copies the stored switches into the popup's own flags; a click flips a flag, redraws its
 * picture and hands the new state to Setting. OnStart must come before any click, because a click
 * inverts the flag and not the stored switch.
 */
#include "settings/SettingPopup.h"

#include "platform/Dropdown.h"
#include "platform/Node.h"
#include "settings/Setting.h"

namespace {
void Show(Node* picture, const std::string& image) {
    // A toggle without a node or sprite still switches, just without a picture.
    if (picture != nullptr && picture->sprite) {
        picture->sprite->image = image;
    }
}
} // namespace

void SettingPopup::OnStart() {
    isMusic = setting.MusicOn();
    isSound = setting.SoundOn();
    UpdateSound(isSound);
    UpdateMusic(isMusic);
    if (dropdown != nullptr) {
        dropdown->SetValue(setting.Language());
    }
}

void SettingPopup::SoundClick() {
    isSound = !isSound;
    UpdateSound(isSound);
    setting.SoundOn(isSound);
}

void SettingPopup::MusicClick() {
    isMusic = !isMusic;
    UpdateMusic(isMusic);
    setting.MusicOn(isMusic);
}

void SettingPopup::UpdateSound(bool b) {
    Show(SoundButton, SoundSprites[b ? 0 : 1]);
}

void SettingPopup::UpdateMusic(bool b) {
    Show(MusicButton, MusicSprites[b ? 0 : 1]);
}
