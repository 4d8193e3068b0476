#pragma once

#include "platform/AudioClip.h"

// Small additive synthesis for the game's clips, fast enough to run at start-up: sines from
// a table, each tone a few partials under an attack and an exponential decay.
class Synth {
public:
    struct Tone {
        float hz = 440;
        float seconds = 0.2f;
        float gain = 0.3f;
        float attack = 0.004f;
        float decay = 6;         // e-folds over the tone's length
        float partials[4] = {1}; // gains of the 1st to 4th harmonic
        float bend = 0;          // pitch change over the tone, in octaves
        float wobble = 0;        // slow vibrato depth, in octaves
    };

    static float NoteHz(float semitonesFromA4);
    // Adds `tone` to `clip` from `start` seconds; the clip grows as needed. With `wrap` the
    // tone runs on from the clip's start, for loops that must join without a seam.
    static void Add(AudioClip& clip, float start, const Tone& tone, bool wrap = false);
    // Scales the clip so that its loudest sample is `peak`.
    static void Normalise(AudioClip& clip, float peak);
    static float Sine(float cycles); // sin(2 pi cycles)
};
