#pragma once

#include <array>
#include <string>

class Dropdown;
class IKeyValueStore;
class SoundManger;

// The player's settings: sound effects and music on or off, and the language that word
// translations go into. The two switches live in the store inverted (1 is off), so a
// fresh install plays both; each change reaches the sound manager at once.
class Setting {
public:
    static Setting* setting;

    std::string transFrom = "en"; // the words' own language; nothing in the game changes it
    std::string transTo = "en";
    std::string wordsource; // the word the translation popup shows until a found word is tapped
    // Codes the translation endpoint takes, by drop-down position.
    const std::array<std::string, 12> langs{"en", "zh-CN", "zh-TW", "de", "ja", "hi",
                                            "it", "ko",    "fr",    "pt", "es", "vi"};
    const std::string KEY_SOUND = "sound";
    const std::string KEY_MUSIC = "music";
    std::string key_lang = "lang";

    // Both must outlive the settings.
    Setting(IKeyValueStore& store, SoundManger& sounds);
    ~Setting();
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    bool MusicOn() const;
    void MusicOn(bool v);
    bool SoundOn() const;
    void SoundOn(bool v);
    // The stored drop-down position of the translation language; a position the drop-down
    // could never have stored (a damaged store) reads as English.
    int Language() const;

    void OnDropDownValueChange(const Dropdown& d);

    // Once every object of the screen exists (the sound manager's players included).
    void Start();

private:
    // The code at `position`, English off the table.
    const std::string& LangAt(int position) const;

    IKeyValueStore& store;
    SoundManger& sounds;
};
