/*
 * Gives each clip a mixer player at the same position in a parallel list, and the static calls
 * forward to the instance constructed last, so one must exist before they are used. Effects are
 * range-checked and played as one-shots. Music passes the ready test first, and a track that fails
 * it stays in waiting until PlayWaiting tries again.
 */
#include "settings/SoundManger.h"

#include "platform/AudioMixer.h"
#include "platform/AudioPlayer.h"

#include <algorithm>
#include <utility>

SoundManger* SoundManger::soundManger = nullptr;

SoundManger::SoundManger(AudioMixer& mixer, std::vector<const AudioClip*> bclips,
                         std::vector<const AudioClip*> fclips)
    : bclips(std::move(bclips)), fclips(std::move(fclips)) {
    soundManger = this;
    // A music player gets its track only when PlayBg asks for it.
    for (std::size_t k = 0; k < this->bclips.size(); ++k) {
        AudiobgSources.push_back(mixer.AddPlayer(true, true));
    }
    // The this-> matters in both loops: the constructor's parameters have the same names and were
    // moved from, so the bare name would find an emptied list and add no players.
    for (std::size_t k = 0; k < this->fclips.size(); ++k) {
        AudioSources.push_back(mixer.AddPlayer(false, false));
    }
}

SoundManger::~SoundManger() {
    if (soundManger == this) {
        soundManger = nullptr;
    }
}

void SoundManger::PlaySound(int index, float volume) {
    soundManger->_playSound(index, volume);
}

void SoundManger::combo(int value) {
    soundManger->PlayCombo(value);
}

void SoundManger::PlayCombo(int value) {
    // Counts above 4 share the top chime: 2 plays effect 8, and 7 plays effect 10. No volume is
    // passed, so the player keeps the one it last had.
    _playSound(ToIndex(SoundEffect::Combo0) + std::min(value, 4));
}

void SoundManger::PlayBg(int idx) {
    soundManger->playBg(idx);
}

void SoundManger::playBg(int idx) {
    // Unlike an effect number, a track number outside the list throws here, through at().
    AudioPlayer* player = AudiobgSources.at(static_cast<std::size_t>(idx));
    const AudioClip* clip = bclips.at(static_cast<std::size_t>(idx));
    if (ready && !ready(clip)) {
        // A track asked for several times while not ready is queued once, so it starts once.
        if (std::find(waiting.begin(), waiting.end(), idx) == waiting.end()) {
            waiting.push_back(idx);
        }
        return;
    }
    if (beforePlay) {
        beforePlay(clip);
    }
    player->SetClip(clip);
    player->Play();
}

void SoundManger::PlayWaiting() {
    if (waiting.empty()) {
        return;
    }
    // The list is emptied before the loop because playBg may append to waiting, which must not
    // change while it is being walked.
    const std::vector<int> asked = std::exchange(waiting, {});
    for (int idx : asked) {
        playBg(idx); // waits again if still not ready
    }
}

void SoundManger::SoundOn() {
    soundManger->soundOn();
}
void SoundManger::SoundOff() {
    soundManger->soundOff();
}
void SoundManger::MusicOn() {
    soundManger->musicOn();
}
void SoundManger::MusicOff() {
    soundManger->musicOff();
}

void SoundManger::_playSound(int index, float volume) {
    if (index < 0 || static_cast<std::size_t>(index) >= fclips.size()) {
        return;
    }
    // The volume is set on the player, so it also holds for later plays that pass none.
    AudioSources[static_cast<std::size_t>(index)]->SetVolume(volume);
    _playSound(index);
}

void SoundManger::_playSound(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fclips.size()) {
        return;
    }
    const auto k = static_cast<std::size_t>(index);
    if (beforePlay) {
        beforePlay(fclips[k]);
    }
    AudioSources[k]->PlayOneShot(fclips[k]);
}

void SoundManger::ButtonClick() {
    Play(SoundEffect::Button);
}

void SoundManger::soundOn() {
    for (AudioPlayer* player : AudioSources) {
        player->SetMute(false);
    }
}

void SoundManger::soundOff() {
    for (AudioPlayer* player : AudioSources) {
        player->SetMute(true);
    }
}

void SoundManger::musicOn() {
    for (AudioPlayer* player : AudiobgSources) {
        player->SetMute(false);
    }
}

void SoundManger::musicOff() {
    for (AudioPlayer* player : AudiobgSources) {
        player->SetMute(true);
    }
}

std::optional<int> SoundManger::EffectOf(std::size_t playerIndex) const {
    for (std::size_t k = 0; k < AudioSources.size(); ++k) {
        // Matches the mixer's own index, not the position in the list; a music player matches no
        // effect and gives nullopt.
        if (AudioSources[k]->Index() == playerIndex) {
            return static_cast<int>(k);
        }
    }
    return std::nullopt;
}
