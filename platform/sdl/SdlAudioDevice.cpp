#include "platform/sdl/SdlAudioDevice.h"

#include "platform/AudioMixer.h"

#include <algorithm>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace {
#ifndef __EMSCRIPTEN__
void Ignore(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints its complaints (no card, no configuration) on standard error while SDL
// probes it; the game says in one line what came of it instead. ALSA's own error handler
// keeps it quiet: standard error is the other threads' too, and none of their lines may
// be lost while the device opens.
void QuietAlsa() {
#ifndef __EMSCRIPTEN__ // the browser's audio has no ALSA beneath it
    static const bool quiet = [] {
        // The library SDL uses, loaded or not yet; the handle stays open for the handler.
        void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa == nullptr) {
            return false;
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto setHandler =
            reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler != nullptr && setHandler(&Ignore) == 0;
    }();
    (void)quiet;
#endif
}
} // namespace

SdlAudioDevice::SdlAudioDevice(int sampleRate) : sampleRate(sampleRate) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts any rate or format the hardware wants; only the channel count may change.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    channels = have.channels;
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Connect(AudioMixer* m) {
    if (device == 0) {
        return;
    }
    SDL_LockAudioDevice(device);
    mixer.store(m);
    SDL_UnlockAudioDevice(device);
}

void SdlAudioDevice::Disconnect() {
    Connect(nullptr);
}

void SdlAudioDevice::Callback(void* userdata, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    const auto frames =
        static_cast<std::size_t>(bytes) / sizeof(float) / static_cast<std::size_t>(self->channels);
    AudioMixer* m = self->mixer.load();
    if (m == nullptr) {
        std::fill(out, out + frames * static_cast<std::size_t>(self->channels), 0.0f);
        return;
    }
    m->Mix(out, frames, self->channels);
}
