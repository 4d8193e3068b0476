#pragma once

#include "platform/AudioClip.h"
#include "settings/SoundEffect.h"

#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

class SoundManger;

// The game's clips, synthesised at start-up or each as it is first played: one music loop and an
// effect for each SoundEffect, at its number: the chapter opening, the button, a letter joining the
// word and one taken back, a soft pop, a low swell, the combo chimes rising with the count (the top
// one also rings as each letter of a found word appears), coins, the win fanfare, the
// thud of a wrong word and the fanfare of a chapter's end.
class GameSounds {
public:
    static constexpr int kEffectCount = EffectCount;
    // Letter ticks climb a pentatonic scale this many steps before they stay on the top one.
    static constexpr std::size_t kTickSteps = 10;

    // AtOnce makes every clip now; WhenPlayed gives each its name now and its samples at
    // Make, so a clip never played is never made and start-up makes only the music.
    // MusicAside is WhenPlayed with the music left to MakeMusicAside, which makes it on a
    // thread of its own, so that start-up makes nothing: Ready tells when it is done.
    enum class Making { AtOnce, WhenPlayed, MusicAside };
    explicit GameSounds(int sampleRate, Making making = Making::AtOnce);
    // The recipes are kept by the clips' addresses.
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Synthesises `clip` (one of this set's) if it has no samples yet, or waits for it when
    // it is being made aside. Called on the thread that plays it, before any player is
    // handed it: the mixer then only reads it.
    void Make(const AudioClip* clip);
    // False while `clip` is left to be made aside or is being made and is not done.
    bool Ready(const AudioClip* clip) const;
    // Starts making the music on a thread of its own, if it is left to be made aside.
    void MakeMusicAside();

    std::vector<const AudioClip*> Music() const;
    std::vector<const AudioClip*> Effects() const;

    // Tunes the letter's add and take-back effects to the word being formed: with `selected`
    // letters chosen, the next letter ticks one step above the last, and taking one back
    // sounds the step of the letter that is then last. Called as the board is about to sound
    // a letter.
    void TuneLetterTicks(SoundManger& sounds, std::size_t selected) const;
    const AudioClip* LetterTick(std::size_t step) const;
    const AudioClip* TakeBack(std::size_t step) const;

private:
    // Keeps `clip` named and empty with the way to make it, or makes it now.
    void Keep(AudioClip& clip, const std::string& name, std::function<AudioClip()> recipe,
              Making making);

    int sampleRate;
    std::unordered_map<const AudioClip*, std::function<AudioClip()>> recipes;
    bool musicLeftAside = false;
    std::future<AudioClip> musicAside; // the music while it is made on its own thread
    std::vector<AudioClip> music;
    std::vector<AudioClip> effects;
    std::vector<AudioClip> ticks;
    std::vector<AudioClip> takeBacks;
};
