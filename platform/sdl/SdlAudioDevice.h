#pragma once

#include <SDL.h>
#include <atomic>
#include <string>

class AudioMixer;

// SDL's audio device pulling the mixer from its own thread. Opened before the game exists
// (the game needs to know whether a device keeps the players' time) and connected to the
// mixer once it does; until then it plays silence.
class SdlAudioDevice {
public:
    // Opens the default device; Open() tells whether that worked and Error() why not.
    explicit SdlAudioDevice(int sampleRate = 44100);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open() const { return device != 0; }
    const std::string& Error() const { return error; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

    // Starts playing `mixer` (null: silence); the mixer must outlive the connection.
    void Connect(AudioMixer* mixer);
    // Stops pulling; after it returns the callback no longer touches the mixer.
    void Disconnect();

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    std::atomic<AudioMixer*> mixer{nullptr};
    std::string error;
    int sampleRate;
    int channels = 2;
};
