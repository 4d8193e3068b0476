/*
 * Builds sound clips in memory by adding tones sample by sample. Add mixes a tone into whatever
 * the clip already holds, so tones may overlap and their sum may grow loud; Normalise then
 * rescales the whole clip and belongs after the last Add. The sine table serves Sine, which Add
 * uses just for vibrato, while the partials themselves come from rotating phasors.
 */
#include "app/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
constexpr int kTable = 4096;

// Filled once, on the first call. The extra last entry closes the cycle, so Sine can interpolate
// from entry 4095 to its neighbour without wrapping the index.
const std::array<float, kTable + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTable + 1> t{};
        for (int i = 0; i <= kTable; ++i) {
            t[static_cast<std::size_t>(i)] =
                std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(i) / kTable);
        }
        return t;
    }();
    return table;
}
} // namespace

float Synth::Sine(float cycles) {
    const auto& table = SineTable();
    // Keeps the fractional part, for negative input too: -0.25 becomes 0.75, which is entry 3072
    // and a sine of -1.
    float f = cycles - std::floor(cycles);
    f *= kTable;
    const int i = static_cast<int>(f);
    const float frac = f - static_cast<float>(i);
    return table[static_cast<std::size_t>(i)] +
           (table[static_cast<std::size_t>(i) + 1] - table[static_cast<std::size_t>(i)]) * frac;
}

float Synth::NoteHz(float semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

void Synth::Add(AudioClip& clip, float start, const Tone& tone, bool wrap) {
    const float rate = static_cast<float>(clip.sampleRate);
    const auto from = static_cast<std::size_t>(start * rate);
    const auto length = static_cast<std::size_t>(tone.seconds * rate);
    // Only an unwrapped tone lengthens the clip, with silence to mix into. A wrapped one keeps the
    // loop's length, so an empty clip has nowhere to put it and returns below, before the modulo
    // by `size`.
    if (!wrap && clip.samples.size() < from + length) {
        clip.samples.resize(from + length, 0.0f);
    }
    const std::size_t size = clip.samples.size();
    if (size == 0) {
        return;
    }
    // Each partial is a rotating phasor: two multiplies a sample instead of a sine. The
    // step is worked out afresh every 64 samples for bends and vibrato, and the phasor's
    // length put back to 1 against rounding drift.
    constexpr std::size_t kBlock = 64;
    const float tau = 2 * std::numbers::pi_v<float>;
    // Multiplied in once a sample, this reaches e^-decay at the tone's end; a decay of 6 leaves
    // about 0.0025.
    const float decayPerSample = std::exp(-tone.decay / static_cast<float>(length));
    const float attackSamples = tone.attack * rate;
    const float tailSamples = 0.004f * rate;
    float re[4] = {1, 1, 1, 1}, im[4] = {0, 0, 0, 0};
    float stepRe[4] = {1, 1, 1, 1}, stepIm[4] = {0, 0, 0, 0};
    int partials = 0;
    for (int p = 0; p < 4; ++p) {
        // Ends as the highest harmonic in use, not the number of non-zero gains: {1, 0, 0.5, 0}
        // gives 3.
        partials = tone.partials[p] != 0 ? p + 1 : partials;
    }
    float envelope = 1;
    std::size_t index = from % size;
    for (std::size_t i = 0; i < length; ++i) {
        // Also true at sample 0, which sets the real steps before the first rotation.
        if (i % kBlock == 0) {
            const float t = static_cast<float>(i) / rate;
            const float progress = static_cast<float>(i) / static_cast<float>(length);
            const float hz =
                tone.hz * std::exp2(tone.bend * progress + tone.wobble * Sine(t * 5.0f));
            for (int p = 0; p < partials; ++p) {
                const float angle = tau * hz * static_cast<float>(p + 1) / rate;
                stepRe[p] = std::cos(angle);
                stepIm[p] = std::sin(angle);
                const float norm = 1 / std::sqrt(re[p] * re[p] + im[p] * im[p]);
                re[p] *= norm;
                im[p] *= norm;
            }
        }
        float sample = 0;
        for (int p = 0; p < partials; ++p) {
            // The new real part waits in `r` because the next line still needs the old one.
            const float r = re[p] * stepRe[p] - im[p] * stepIm[p];
            im[p] = im[p] * stepRe[p] + re[p] * stepIm[p];
            re[p] = r;
            sample += tone.partials[p] * im[p];
        }
        const auto fi = static_cast<float>(i);
        // With an attack of 0 the comparison is false from the start, so nothing is divided by
        // zero.
        const float attack = fi < attackSamples ? fi / attackSamples : 1.0f;
        // A short fade at the very end so no tone stops with a click.
        const float left = static_cast<float>(length - i);
        const float tail = left < tailSamples ? left / tailSamples : 1.0f;
        clip.samples[index] += tone.gain * sample * attack * envelope * tail;
        envelope *= decayPerSample;
        // Only a wrapped tone continues from here; one longer than the loop goes round again and
        // adds to itself.
        if (++index == size) {
            index = 0;
        }
    }
}

void Synth::Normalise(AudioClip& clip, float peak) {
    float loudest = 0;
    for (float s : clip.samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent clip stays as it is. Otherwise quiet clips are raised as well as loud ones lowered:
    // a loudest sample of 1.6 and a peak of 0.8 scale by 0.5.
    if (loudest > 0) {
        const float k = peak / loudest;
        for (float& s : clip.samples) {
            s *= k;
        }
    }
}
