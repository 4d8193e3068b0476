#include "platform/sdl/SdlAudioDevice.h"

#include "platform/AudioMixer.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Sound libraries print their own complaints on standard error while SDL probes them; the
// game says in one line what came of it instead.
class QuietStandardError {
public:
    QuietStandardError() : saved(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStandardError() {
        if (saved >= 0) {
            ::dup2(saved, 2);
            ::close(saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved;
};
} // namespace

SdlAudioDevice::SdlAudioDevice(int sampleRate) : sampleRate(sampleRate) {
    const QuietStandardError quiet;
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
