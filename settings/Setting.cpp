/*
 * Each change of a switch is written to the store and then passed to the sound manager, while
 * Start applies the stored values once at launch. The language is kept as a drop-down position and
 * turned into a code through langs.
 */
#include "settings/Setting.h"

#include "platform/Dropdown.h"
#include "platform/IKeyValueStore.h"
#include "settings/SoundManger.h"

Setting* Setting::setting = nullptr;

Setting::Setting(IKeyValueStore& store, SoundManger& sounds) : store(store), sounds(sounds) {
    setting = this;
}

Setting::~Setting() {
    // A later instance may have taken the pointer over, and then it is left alone.
    if (setting == this) {
        setting = nullptr;
    }
}

bool Setting::MusicOn() const {
    return store.GetInt(KEY_MUSIC, 0) == 0;
}

void Setting::MusicOn(bool v) {
    store.SetInt(KEY_MUSIC, v ? 0 : 1);
    if (v) {
        sounds.musicOn();
    } else {
        sounds.musicOff();
    }
}

bool Setting::SoundOn() const {
    return store.GetInt(KEY_SOUND, 0) == 0;
}

void Setting::SoundOn(bool v) {
    store.SetInt(KEY_SOUND, v ? 0 : 1);
    if (v) {
        sounds.soundOn();
    } else {
        sounds.soundOff();
    }
}

int Setting::Language() const {
    const int position = store.GetInt(key_lang, 0);
    // With 12 codes, 11 is the last position kept; 12 or -1 gives 0.
    return position >= 0 && static_cast<std::size_t>(position) < langs.size() ? position : 0;
}

void Setting::OnDropDownValueChange(const Dropdown& d) {
    transTo = LangAt(d.value());
    store.SetInt(key_lang, d.value());
}

void Setting::Start() {
    // The switches first, so a muted track never sounds for a moment.
    if (store.GetInt(KEY_MUSIC, 0) != 0) {
        sounds.musicOff();
    } else {
        sounds.musicOn();
    }
    if (store.GetInt(KEY_SOUND, 0) != 0) {
        sounds.soundOff();
    } else {
        sounds.soundOn();
    }
    transTo = LangAt(Language());
    // Asked for even with music off: the players are only muted, so switching music on later just
    // lifts the mute.
    sounds.playBg(0);
}

const std::string& Setting::LangAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= langs.size()) {
        return langs[0];
    }
    return langs[static_cast<std::size_t>(position)];
}
