// The game's music and effects through SDL's real audio path: the disk driver writes what
// the device pulls to a file, at about four times real time, and the file is read back.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "platform/AudioClip.h"
#include "platform/AudioPlayer.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "settings/SoundManger.h"
#include "support/ScopedEnv.h"
#include "ui/UI.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {
std::vector<float> ReadFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

} // namespace

TEST(DesktopAudio, MusicAndEffectsReachTheDeviceAndUnmutedMusicGoesOnWhereItGotTo) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("lw-audio-" + std::to_string(::getpid()) + ".raw");
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    const ScopedEnv delay("SDL_DISKAUDIODELAY", "5"); // ms between 1024-frame buffers

    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.audioDevice = true;
    Game game(std::move(setup));
    std::ostringstream out;
    ScriptRunner runner(game, out);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "audio");
    };
    AudioPlayer* music = game.sounds().AudiobgSources.at(0);
    const std::vector<float>& track = music->Clip()->samples;
    // Effects off first, so the output holds the music alone until they come back on. The
    // popup opens without the settings button, whose click would still be heard.
    UI::ShowPopup(1);
    run("wait 0.5\nclick settings/sound");
    auto playFor = [&](double seconds) {
        const double until = music->Time() + seconds;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (music->Time() < until && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    int channels = 0;
    {
        SdlAudioDevice device;
        ASSERT_TRUE(device.Open()) << device.Error();
        ASSERT_EQ(device.SampleRate(), 44100);
        channels = device.Channels();
        device.Connect(&game.runtime().mixer);
        playFor(1.0);
        run("click settings/music"); // off
        playFor(1.0);
        run("click settings/music"); // on again
        playFor(1.0);
        run("click settings/sound"); // effects on: its click is heard
        playFor(0.5);
        device.Disconnect();
    }
    const std::vector<float> raw = ReadFloats(file);
    std::filesystem::remove(file);
    ASSERT_GT(channels, 0);
    std::vector<float> left;
    for (std::size_t i = 0; i < raw.size(); i += static_cast<std::size_t>(channels)) {
        left.push_back(raw[i]);
    }
    ASSERT_GT(left.size(), 44100u * 3) << "the device wrote too little";

    // Where the track begins in the output: silence comes first, until the connection.
    const std::size_t probe = 22050; // half a second into the track, where it is not silent
    std::size_t start = left.size();
    for (std::size_t i = 0; i + probe + 512 < left.size() && start == left.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < 512 && same; ++j) {
            same = std::abs(left[i + probe + j] - track[probe + j]) < 1e-5f;
        }
        if (same) {
            start = i;
        }
    }
    ASSERT_LT(start, left.size()) << "the music track never came out of the device";

    // Against the track running on without a break: zero while it is heard, the track itself
    // while muted, the click once the effects are back.
    std::size_t silentFrom = 0, silentTo = 0, clickAt = 0;
    for (std::size_t i = start; i < left.size(); ++i) {
        const float expected = track[(i - start) % track.size()];
        const float residual = left[i] - expected;
        if (std::abs(residual) < 1e-5f) {
            continue;
        }
        if (std::abs(left[i]) < 1e-7f) {
            if (silentFrom == 0) {
                silentFrom = i;
            }
            silentTo = i;
        } else if (silentTo != 0 && clickAt == 0) {
            clickAt = i;
        } else if (clickAt == 0) {
            ADD_FAILURE() << "the music strays from its track at " << (i - start) / 44100.0 << " s";
            break;
        }
    }
    ASSERT_GT(silentFrom, start);
    const double muted = static_cast<double>(silentTo - silentFrom) / 44100.0;
    EXPECT_GT(muted, 0.8) << "silent while the music was off";
    EXPECT_LT(muted, 2.0);
    EXPECT_GT((silentFrom - start) / 44100.0, 0.8) << "heard before the mute";
    ASSERT_GT(clickAt, silentTo) << "the button's click with effects back on was not heard";
    EXPECT_GT((clickAt - silentTo) / 44100.0, 0.7)
        << "after the mute the track went on at its own position, no effect heard until on";
}

// The device opens beside the frame loop: whatever the sound libraries do to keep quiet,
// a line the game writes meanwhile must still reach standard error, and theirs must not.
TEST(DesktopAudio, OpeningTheDeviceLosesNoLineOfStandardErrorAndAddsNoNoise) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "alsa"); // with no card, ALSA complains
    const auto file = std::filesystem::temp_directory_path() /
                      ("lw-stderr-" + std::to_string(::getpid()) + ".txt");
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int sink = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(sink, 0);
    ::dup2(sink, 2);
    ::close(sink);
    std::atomic<bool> opening = true;
    std::thread opener([&opening] {
        for (int i = 0; i < 10; ++i) {
            SdlAudioDevice device;
        }
        opening = false;
    });
    int written = 0;
    while (opening || written < 200) {
        const std::string line = "line " + std::to_string(written++) + "\n";
        EXPECT_EQ(::write(2, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    opener.join();
    ::dup2(saved, 2);
    ::close(saved);

    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    int next = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line == "line " + std::to_string(next)) {
            ++next;
        } else {
            ADD_FAILURE() << "not the game's: " << line;
        }
    }
    EXPECT_EQ(next, written) << "lines went missing while the device opened";
}
