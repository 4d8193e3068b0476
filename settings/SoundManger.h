#pragma once

#include "settings/SoundEffect.h"

#include <functional>
#include <optional>
#include <vector>

struct AudioClip;
class AudioMixer;
class AudioPlayer;

// Plays the music tracks and the numbered sound effects (named by SoundEffect), one player per
// clip, so effects of different numbers never cut each other off and repeats of one number
// overlap.
class SoundManger {
public:
    static SoundManger* soundManger;

    std::vector<const AudioClip*> bclips; // music; track k plays on music player k
    std::vector<const AudioClip*> fclips; // effects; the position is the effect number
    std::vector<AudioPlayer*> AudioSources;
    std::vector<AudioPlayer*> AudiobgSources;
    // Called with a clip just before a player is handed it: clips made when first played
    // are made here.
    std::function<void(const AudioClip*)> beforePlay;
    // Whether a clip can be made without waiting; a music track that cannot is handed to its
    // player by PlayWaiting once it can. None: every clip can.
    std::function<bool(const AudioClip*)> ready;

    SoundManger(AudioMixer& mixer, std::vector<const AudioClip*> bclips,
                std::vector<const AudioClip*> fclips);
    ~SoundManger();
    SoundManger(const SoundManger&) = delete;
    SoundManger& operator=(const SoundManger&) = delete;

    static void PlaySound(int index, float volume);
    static void combo(int value);
    static void PlayBg(int idx);
    static void SoundOn();
    static void SoundOff();
    static void MusicOn();
    static void MusicOff();

    void _playSound(int index, float volume);
    void _playSound(int index);
    // Game code plays effects by name, at the volume every game call uses.
    void Play(SoundEffect effect) { _playSound(ToIndex(effect), 1); }
    // The chime of a find at combo count `value`.
    void PlayCombo(int value);
    void playBg(int idx);
    // Starts the music tracks asked for before they were ready that are ready now. Called
    // every frame.
    void PlayWaiting();
    void ButtonClick();
    void soundOn();
    void soundOff();
    void musicOn();
    void musicOff();

    // The effect number a mixer player belongs to, for the runner's record of sounds.
    std::optional<int> EffectOf(std::size_t playerIndex) const;

private:
    std::vector<int> waiting; // music tracks asked for and not ready
};
