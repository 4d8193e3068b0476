#include "settings/SettingPopup.h"

#include "platform/Dropdown.h"
#include "platform/Node.h"
#include "settings/Setting.h"

namespace {
void Show(Node* picture, const std::string& image) {
    if (picture != nullptr && picture->sprite) {
        picture->sprite->image = image;
    }
}
} // namespace

void SettingPopup::OnStart() {
    isMusic = Setting::setting->MusicOn();
    isSound = Setting::setting->SoundOn();
    UpdateSound(isSound);
    UpdateMusic(isMusic);
    if (dropdown != nullptr) {
        dropdown->SetValue(Setting::setting->Language());
    }
}

void SettingPopup::SoundClick() {
    isSound = !isSound;
    UpdateSound(isSound);
    Setting::setting->SoundOn(isSound);
}

void SettingPopup::MusicClick() {
    isMusic = !isMusic;
    UpdateMusic(isMusic);
    Setting::setting->MusicOn(isMusic);
}

void SettingPopup::UpdateSound(bool b) {
    Show(SoundButton, SoundSprites[b ? 0 : 1]);
}

void SettingPopup::UpdateMusic(bool b) {
    Show(MusicButton, MusicSprites[b ? 0 : 1]);
}
