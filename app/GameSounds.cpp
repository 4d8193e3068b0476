#include "app/GameSounds.h"

#include "app/Synth.h"
#include "settings/SoundManger.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <initializer_list>
#include <string>

namespace {
using Tone = Synth::Tone;

// The major pentatonic scale on C5 (semitones from A4), going up through the octaves.
float Pentatonic(std::size_t step) {
    static constexpr int scale[5] = {0, 2, 4, 7, 9};
    const auto octave = static_cast<int>(step / 5);
    return static_cast<float>(3 + 12 * octave + scale[step % 5]);
}

AudioClip Named(const std::string& name, int sampleRate) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = sampleRate;
    return clip;
}

std::string EffectName(SoundEffect effect) {
    return "effect" + std::to_string(ToIndex(effect));
}

// "effectE/S": named by step too, so a record of what played tells the steps apart.
std::string StepName(int effect, std::size_t step) {
    std::string name = "effect";
    name.append(std::to_string(effect)).append("/").append(std::to_string(step));
    return name;
}

// A wooden, marimba-like tick: a fundamental with a fourth harmonic that dies at once.
AudioClip Tick(const std::string& name, int rate, float semitones, float gain, float bend) {
    AudioClip clip = Named(name, rate);
    Tone body{Synth::NoteHz(semitones), 0.16f, gain, 0.002f, 7, {1, 0, 0.12f, 0}, bend};
    Synth::Add(clip, 0, body);
    Tone knock{Synth::NoteHz(semitones) * 4, 0.03f, gain * 0.35f, 0.001f, 5, {1}};
    Synth::Add(clip, 0, knock);
    return clip;
}

// A glassy bell: the fundamental, a bright upper partial and a little shimmer.
// With `wrap`, a ring past the clip's end goes on from its start (a loop's), as Synth::Add.
void Bell(AudioClip& clip, float at, float semitones, float seconds, float gain,
          bool wrap = false) {
    Synth::Add(clip, at,
               Tone{Synth::NoteHz(semitones), seconds, gain, 0.003f, 5, {1, 0.3f, 0, 0.12f}}, wrap);
    Synth::Add(clip, at,
               Tone{Synth::NoteHz(semitones) * 2.76f, seconds * 0.4f, gain * 0.18f, 0.002f, 6, {1}},
               wrap);
}

AudioClip Chime(const std::string& name, int rate, std::initializer_list<float> notes, float step,
                float ring, float gain) {
    AudioClip clip = Named(name, rate);
    float at = 0;
    for (float note : notes) {
        Bell(clip, at, note, ring, gain);
        at += step;
    }
    return clip;
}

AudioClip Click(int rate) {
    AudioClip clip = Named("effect1", rate);
    Synth::Add(clip, 0, Tone{Synth::NoteHz(12), 0.06f, 0.3f, 0.001f, 8, {1, 0.2f}, -0.4f});
    return clip;
}

AudioClip Pop(int rate) {
    AudioClip clip = Named("effect4", rate);
    Synth::Add(clip, 0, Tone{Synth::NoteHz(5), 0.09f, 0.3f, 0.002f, 6, {1}, 0.6f});
    return clip;
}

AudioClip Swell(int rate) {
    AudioClip clip = Named("effect5", rate);
    Synth::Add(clip, 0, Tone{Synth::NoteHz(-12), 0.35f, 0.22f, 0.12f, 4, {1, 0.3f}, 0.25f});
    return clip;
}

AudioClip ChapterOpens(int rate) {
    AudioClip clip = Named("effect0", rate);
    Synth::Add(clip, 0, Tone{Synth::NoteHz(-9), 0.3f, 0.16f, 0.05f, 4, {1, 0.4f}, 0.5f});
    Bell(clip, 0.08f, 10, 0.35f, 0.2f);
    Bell(clip, 0.16f, 15, 0.45f, 0.2f);
    return clip;
}

AudioClip Coins(int rate) {
    AudioClip clip = Named("effect11", rate);
    float at = 0;
    for (float note : {22.0f, 27.0f, 31.0f, 34.0f}) {
        Synth::Add(clip, at, Tone{Synth::NoteHz(note), 0.22f, 0.2f, 0.001f, 6, {1, 0, 0.25f}});
        Synth::Add(clip, at, Tone{Synth::NoteHz(note) * 2.76f, 0.08f, 0.07f, 0.001f, 5, {1}});
        at += 0.05f;
    }
    return clip;
}

// Four rising notes with a warm brass-like tone, the last held over a chord.
AudioClip Fanfare(int rate) {
    AudioClip clip = Named("effect12", rate);
    const float notes[4] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float at = static_cast<float>(i) * 0.14f;
        Synth::Add(clip, at,
                   Tone{Synth::NoteHz(notes[i]),
                        last ? 1.1f : 0.24f,
                        0.2f,
                        0.02f,
                        last ? 3.5f : 3,
                        {1, 0.5f, 0.25f, 0.12f},
                        0,
                        last ? 0.004f : 0});
    }
    for (float note : {-9.0f, -5.0f, -2.0f}) {
        Synth::Add(clip, 0.42f, Tone{Synth::NoteHz(note), 1.0f, 0.09f, 0.05f, 3, {1, 0.3f}});
    }
    Bell(clip, 0.42f, 27, 0.9f, 0.1f);
    return clip;
}

// The end of a chapter: the fanfare's rise carried an octave on, over a held chord, with
// bells falling like coins into the reward.
AudioClip ChapterFanfare(int rate) {
    AudioClip clip = Named("effect14", rate);
    const float notes[6] = {3, 7, 10, 15, 19, 22};
    for (int i = 0; i < 6; ++i) {
        const bool last = i == 5;
        const float at = static_cast<float>(i) * 0.11f;
        Synth::Add(clip, at,
                   Tone{Synth::NoteHz(notes[i]),
                        last ? 1.2f : 0.22f,
                        0.16f,
                        0.02f,
                        last ? 3.5f : 3,
                        {1, 0.5f, 0.25f, 0.12f},
                        0,
                        last ? 0.004f : 0});
    }
    for (float note : {-9.0f, -5.0f, -2.0f, 3.0f}) {
        Synth::Add(clip, 0.55f, Tone{Synth::NoteHz(note), 1.1f, 0.07f, 0.06f, 3, {1, 0.3f}});
    }
    for (int k = 0; k < 4; ++k) {
        Bell(clip, 0.6f + 0.09f * static_cast<float>(k), static_cast<float>(34 - 3 * k), 0.5f,
             0.07f);
    }
    return clip;
}

// A soft, low thud: a falling sine and its octave below, never harsh.
AudioClip Thud(int rate) {
    AudioClip clip = Named("effect13", rate);
    Synth::Add(clip, 0, Tone{Synth::NoteHz(-28), 0.26f, 0.4f, 0.004f, 7, {1, 0.15f}, -0.5f});
    Synth::Add(clip, 0.07f, Tone{Synth::NoteHz(-31), 0.22f, 0.28f, 0.004f, 7, {1}, -0.4f});
    return clip;
}

// In the browser the page's one thread makes everything in turn (no thread pool to wait for).
#ifdef __EMSCRIPTEN__
constexpr std::launch kAside = std::launch::deferred;
#else
constexpr std::launch kAside = std::launch::async;
#endif

// Twelve seconds of a slow pad under a quiet arpeggio; every tone that runs past the end
// wraps to the start, so the loop has no seam. Made in one buffer, chord after chord: it is
// made aside, where nothing waits for it, and a buffer a chord would hold 9 MB at once.
AudioClip MusicLoop(int rate) {
    constexpr float kBar = 3;
    const auto length = static_cast<std::size_t>(4 * kBar * static_cast<float>(rate));
    static constexpr float chords[4][3] = {
        {-9, -5, -2}, {-16, -12, -9}, {-14, -10, -7}, {-11, -7, -4}};
    AudioClip clip = Named("music0", rate);
    clip.samples.assign(length, 0.0f);
    for (int c = 0; c < 4; ++c) {
        const float start = static_cast<float>(c) * kBar;
        for (float note : chords[c]) {
            Synth::Add(
                clip, start,
                Tone{Synth::NoteHz(note), kBar + 1.0f, 0.05f, 1.1f, 2.2f, {1, 0.18f}, 0, 0.002f},
                true);
        }
        Synth::Add(clip, start,
                   Tone{Synth::NoteHz(chords[c][0] - 12), kBar + 0.5f, 0.06f, 0.5f, 2.5f, {1}},
                   true);
        for (int n = 0; n < 6; ++n) {
            const float note = chords[c][n % 3] + (n < 3 ? 12.0f : 24.0f);
            Bell(clip, start + static_cast<float>(n) * kBar / 6, note, 0.8f, 0.025f, true);
        }
    }
    Synth::Normalise(clip, 0.3f);
    return clip;
}
} // namespace

GameSounds::GameSounds(int rate, Making making) : sampleRate(rate) {
    // Every vector is sized first: the recipes are kept by the clips' addresses.
    music.resize(1);
    effects.resize(EffectCount);
    ticks.resize(kTickSteps);
    takeBacks.resize(kTickSteps);
    const auto at = [this](SoundEffect effect) -> AudioClip& {
        return effects[static_cast<std::size_t>(ToIndex(effect))];
    };
    for (std::size_t step = 0; step < kTickSteps; ++step) {
        const float pitch = Pentatonic(step);
        const std::string add = StepName(ToIndex(SoundEffect::LetterAdd), step);
        const std::string back = StepName(ToIndex(SoundEffect::LetterTakeBack), step);
        Keep(
            ticks[step], add, [rate, add, pitch] { return Tick(add, rate, pitch, 0.32f, 0); },
            making);
        // Taking a letter back sounds the step of the letter left last, softer and sagging.
        Keep(
            takeBacks[step], back,
            [rate, back, pitch] { return Tick(back, rate, pitch, 0.22f, -0.12f); }, making);
    }
    Keep(
        at(SoundEffect::ChapterOpen), EffectName(SoundEffect::ChapterOpen),
        [rate] { return ChapterOpens(rate); }, making);
    Keep(
        at(SoundEffect::Button), EffectName(SoundEffect::Button), [rate] { return Click(rate); },
        making);
    // The first steps, as the board starts from them.
    Keep(
        at(SoundEffect::LetterAdd), ticks[0].name,
        [rate, name = ticks[0].name] { return Tick(name, rate, Pentatonic(0), 0.32f, 0); }, making);
    Keep(
        at(SoundEffect::LetterTakeBack), takeBacks[0].name,
        [rate, name = takeBacks[0].name] { return Tick(name, rate, Pentatonic(0), 0.22f, -0.12f); },
        making);
    Keep(
        at(SoundEffect::Pop), EffectName(SoundEffect::Pop), [rate] { return Pop(rate); }, making);
    Keep(
        at(SoundEffect::Swell), EffectName(SoundEffect::Swell), [rate] { return Swell(rate); },
        making);
    // The combo climbs the pentatonic scale: each find a little brighter than the last.
    for (int k = 0; k < 4; ++k) {
        const float root = Pentatonic(static_cast<std::size_t>(5 + k));
        const int effect = ToIndex(SoundEffect::Combo0) + k;
        Keep(
            effects[static_cast<std::size_t>(effect)], "effect" + std::to_string(effect),
            [rate, root, effect] {
                return Chime("effect" + std::to_string(effect), rate, {root, root + 7, root + 12},
                             0.06f, 0.6f, 0.2f);
            },
            making);
    }
    // The top chime rings for every letter of a revealed word, so it is short and light.
    Keep(
        at(SoundEffect::Combo4), EffectName(SoundEffect::Combo4),
        [rate] {
            return Chime("effect" + std::to_string(ToIndex(SoundEffect::Combo4)), rate,
                         {Pentatonic(12), Pentatonic(15)}, 0.035f, 0.3f, 0.18f);
        },
        making);
    Keep(
        at(SoundEffect::Coins), EffectName(SoundEffect::Coins), [rate] { return Coins(rate); },
        making);
    Keep(
        at(SoundEffect::Win), EffectName(SoundEffect::Win), [rate] { return Fanfare(rate); },
        making);
    Keep(
        at(SoundEffect::Wrong), EffectName(SoundEffect::Wrong), [rate] { return Thud(rate); },
        making);
    Keep(
        at(SoundEffect::ChapterComplete), EffectName(SoundEffect::ChapterComplete),
        [rate] { return ChapterFanfare(rate); }, making);
    // Played from the first frame on unless muted: made now, unless left aside.
    Keep(
        music[0], "music0", [rate] { return MusicLoop(rate); },
        making == Making::MusicAside ? Making::WhenPlayed : Making::AtOnce);
    musicLeftAside = making == Making::MusicAside;
}

void GameSounds::MakeMusicAside() {
    const auto found = recipes.find(&music[0]);
    if (!musicLeftAside || musicAside.valid() || found == recipes.end()) {
        return;
    }
    musicAside = std::async(kAside, std::move(found->second));
    recipes.erase(found);
}

bool GameSounds::Ready(const AudioClip* clip) const {
    if (clip != &music[0] || !musicLeftAside) {
        return true;
    }
    if (!musicAside.valid()) {
        return !recipes.contains(clip); // made, or still left aside
    }
    // A deferred future (the browser's one thread) is made by Make, at once.
    return musicAside.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

void GameSounds::Keep(AudioClip& clip, const std::string& name, std::function<AudioClip()> recipe,
                      Making making) {
    if (making == Making::AtOnce) {
        clip = recipe();
        return;
    }
    // The name and rate now, for whatever lists the clips before one is played.
    clip = Named(name, sampleRate);
    recipes[&clip] = std::move(recipe);
}

void GameSounds::Make(const AudioClip* clip) {
    if (clip == &music[0] && musicAside.valid()) {
        music[0] = musicAside.get();
        return;
    }
    const auto found = recipes.find(clip);
    if (found == recipes.end()) {
        return;
    }
    AudioClip& own = *const_cast<AudioClip*>(clip); // one of this set's own clips
    own = found->second();
    recipes.erase(found);
}

std::vector<const AudioClip*> GameSounds::Music() const {
    std::vector<const AudioClip*> clips;
    for (const auto& clip : music) {
        clips.push_back(&clip);
    }
    return clips;
}

std::vector<const AudioClip*> GameSounds::Effects() const {
    std::vector<const AudioClip*> clips;
    for (const auto& clip : effects) {
        clips.push_back(&clip);
    }
    return clips;
}

const AudioClip* GameSounds::LetterTick(std::size_t step) const {
    return &ticks[std::min(step, kTickSteps - 1)];
}

const AudioClip* GameSounds::TakeBack(std::size_t step) const {
    return &takeBacks[std::min(step, kTickSteps - 1)];
}

void GameSounds::TuneLetterTicks(SoundManger& sounds, std::size_t selected) const {
    const auto add = static_cast<std::size_t>(ToIndex(SoundEffect::LetterAdd));
    const auto takeBack = static_cast<std::size_t>(ToIndex(SoundEffect::LetterTakeBack));
    if (sounds.fclips.size() > std::max(add, takeBack)) {
        sounds.fclips[add] = LetterTick(selected);
        sounds.fclips[takeBack] = TakeBack(selected >= 2 ? selected - 2 : 0);
    }
}
