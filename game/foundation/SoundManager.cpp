/*
 * Plays the game's music, ambience, voice lines and effects on sources held through handles, so a
 * missing source makes a call do nothing. Music and ambience go through PutClip, while effects end
 * in PlaySound, which hands the clip to the round-robin pool. The player's switches act by muting,
 * not by stopping playback. Awake must run first: it publishes Instance, exposes the mixer
 * parameter that the fade and StopBGMMusic write, and subscribes to FinishGame, which OnDestroy
 * undoes.
 */
#include "game/foundation/SoundManager.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/platform/TimeManager.h"

namespace {

// Putting a clip on a source stops what it plays, as the game expects.
void PutClip(engine::AudioSource& source, const engine::AudioClipRef& clip) {
  // Stopping first also lets PlayMusicMap's isPlaying test find a silent source, so the new clip
  // gets started.
  source.Stop();
  source.SetClip(clip);
}

}  // namespace

void MultipleAudioSourceController::PlayOneShot(const engine::AudioClipRef& audioClip) {
  if (audioSources.empty()) return;
  // The index and the list are both public, so an index left outside a shortened list starts again
  // at 0.
  if (activeAudioSource < 0 || activeAudioSource >= static_cast<int>(audioSources.size())) activeAudioSource = 0;
  if (engine::AudioSource* source = audioSources[static_cast<size_t>(activeAudioSource)].Get())
    source->PlayOneShot(audioClip);
  // The turn moves on even when the handle was empty, so one lost source costs one effect and does
  // not block the pool. With 3 sources, index 2 gives (2 + 1) % 3 = 0.
  activeAudioSource = (activeAudioSource + 1) % static_cast<int>(audioSources.size());
}

void MultipleAudioSourceController::Mute() { SetMuted(true); }
void MultipleAudioSourceController::UnMute() { SetMuted(false); }

void MultipleAudioSourceController::SetMuted(bool muted) {
  for (auto& handle : audioSources)
    if (engine::AudioSource* source = handle.Get()) source->SetMute(muted);
}

// Copies the clips only. The four source handles start empty, so the copy is silent until it is
// given sources of its own.
SoundManager::SoundManager(const SoundManager& other)
    : engine::ComponentT<SoundManager>(other),
      m_menu(other.m_menu),
      archer_cast(other.archer_cast),
      barrack_cast(other.barrack_cast),
      barrack_die(other.barrack_die),
      mage_cast(other.mage_cast),
      golem_cast(other.golem_cast),
      mage_impact(other.mage_impact),
      golem_impact(other.golem_impact),
      item_meteor(other.item_meteor),
      tower_build(other.tower_build),
      tower_sell(other.tower_sell),
      item_freeze(other.item_freeze),
      item_healing(other.item_healing),
      UI(other.UI) {}

SoundManager::~SoundManager() {
  // A newer manager may already have registered itself, and its Instance must survive the end of
  // this one.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::Awake() {
  Instance = this;
  engine::AudioMixer& mixer = audioMix();
  float value = 0;
  // A failed read means the parameter is not exposed yet. When it is, its current value is left
  // alone.
  if (!mixer.GetFloat(kMusicParameter, value)) {
    if (!mixer.HasGroup(kMusicGroup)) mixer.AddGroup(kMusicGroup);
    mixer.ExposeParameter(kMusicParameter, MAX_VOLUME, kMusicGroup);
  }
  // A group already chosen for the source is kept.
  if (engine::AudioSource* bgm = BGM.Get(); bgm && bgm->outputGroup().empty()) bgm->SetOutputGroup(kMusicGroup);
  // ResetDelegate does not empty FinishGame, so this subscription lasts from battle to battle.
  EventManager::FinishGame.Add(this, &SoundManager::HandleOnFinishGame);
}

void SoundManager::OnDestroy() {
  EventManager::FinishGame.Remove(this, &SoundManager::HandleOnFinishGame);
  if (Instance == this) Instance = nullptr;
}

engine::AudioMixer& SoundManager::audioMix() { return engine().Service<engine::AudioSystem>().mixer(); }

// Without a settings hook, music and sound both count as on.
bool SoundManager::IsMusicOn() { return !ServiceHooks::soundSettings || ServiceHooks::soundSettings->IsMusicOn(); }
bool SoundManager::IsSoundOn() { return !ServiceHooks::soundSettings || ServiceHooks::soundSettings->IsSoundOn(); }

void SoundManager::HandleOnFinishGame(bool) { StopBGMMusic(); }

void SoundManager::UpdateData() {
  if (engine::AudioSource* bgm = BGM.Get()) bgm->SetMute(!IsMusicOn());
  if (auto* pool = multipleAudioSourceController.Get()) {
    if (IsSoundOn()) pool->UnMute();
    else pool->Mute();
  }
  // When track 0 is already playing this does not restart it, so the switches can be applied again
  // without a break in the music.
  PlayMusicMenu(0);
}

void SoundManager::PlayMusicMenu(int index, bool) {
  engine::AudioSource* bgm = BGM.Get();
  if (!bgm) return;
  if (index < 0 || index >= static_cast<int>(m_menu.size())) {
    Log::Error("[Sound] No menu music track " + std::to_string(index));
    return;
  }
  const engine::AudioClipRef& track = m_menu[static_cast<size_t>(index)];
  if (bgm->clip() != track) PutClip(*bgm, track);
  bgm->SetMute(!IsMusicOn());
  // Playback starts even when muted, which lets SetCanPlayMusic make the music audible later by
  // lifting the mute alone.
  if (!bgm->isPlaying()) bgm->Play();
}

void SoundManager::PlayMusicMap(const engine::AudioClipRef& music) {
  engine::AudioSource* bgm = BGM.Get();
  if (!bgm) return;
  PutClip(*bgm, music);
  bgm->SetMute(!IsMusicOn());
  if (!bgm->isPlaying()) bgm->Play();
}

void SoundManager::PlayEnvironmentSound(const engine::AudioClipRef& audio) {
  engine::AudioSource* environment = Environment.Get();
  if (!environment) return;
  PutClip(*environment, audio);
  environment->SetMute(!IsSoundOn());
  environment->Play();
}

void SoundManager::SetCanPlayMusic(bool isCan) {
  if (engine::AudioSource* bgm = BGM.Get()) bgm->SetMute(!isCan);
}

void SoundManager::SetCanPlaySound(bool isCan) {
  if (auto* pool = multipleAudioSourceController.Get()) {
    if (isCan) pool->UnMute();
    else pool->Mute();
  }
  if (engine::AudioSource* voice = Voice.Get()) voice->SetMute(!isCan);
  // The flag is inverted here because the callee takes "mute", not "can play".
  SetStateMusicEnvironment(!isCan);
}

void SoundManager::SetStateMusicEnvironment(bool isMute) {
  engine::AudioSource* environment = Environment.Get();
  if (!environment) return;
  environment->SetMute(isMute);
  // With no screen stack hook the game counts as outside a battle.
  bool inBattle = ServiceHooks::screenStack && ServiceHooks::screenStack->IsSceneInAnyStack("GamePlay");
  // This runs for unmuting too: outside a battle the ambience stops either way, and
  // PlayEnvironmentSound has to supply a clip again.
  if (!inBattle) PutClip(*environment, nullptr);
}

void SoundManager::StopBGMMusic() {
  // The silence comes from the mutes below. The volume returns to full so that the next track,
  // unmuted by its play method, is not left faint.
  audioMix().SetFloat(kMusicParameter, MAX_VOLUME);
  if (engine::AudioSource* bgm = BGM.Get()) bgm->SetMute(true);
  if (engine::AudioSource* environment = Environment.Get()) environment->SetMute(true);
}

engine::Routine SoundManager::FadeOutAudioBGM() {
  // The manager may go while the fade waits: look it up again after each wait.
  engine::Handle<SoundManager> self(this);
  float volume = MAX_VOLUME;
  for (int step = 0; step < 20; ++step) {
    // Twenty steps of 2 dB lead from 0 through -2 and -4 down to -40, the value of MIN_VLOUME.
    volume -= 2;
    self->audioMix().SetFloat(kMusicParameter, volume);
    co_await engine::WaitSeconds(TimeManager::GetDeltaTime());
    // From here on members are reached through self, since the component may have been destroyed
    // during the wait.
    if (!self) co_return;
  }
  // Mute before restoring the volume; in the other order the music could be heard at full level
  // for a moment.
  if (engine::AudioSource* bgm = self->BGM.Get()) bgm->SetMute(true);
  self->audioMix().SetFloat(kMusicParameter, MAX_VOLUME);
}

void SoundManager::PlaySound(const engine::AudioClipRef& clip) {
  if (!clip) return;
  if (auto* pool = multipleAudioSourceController.Get()) pool->PlayOneShot(clip);
}

void SoundManager::PlayVoiceSound(const engine::AudioClipRef& audio) {
  engine::AudioSource* voice = Voice.Get();
  if (!voice || !audio || voice->isPlaying()) return;
  voice->PlayOneShot(audio);
}

void SoundManager::PlayUISound(UI_SOUND sound) {
  int index = static_cast<int>(sound);
  // The enum value is the index into UI: VICTORY is 9, so the list needs at least 10 clips for it.
  if (index < 0 || index >= static_cast<int>(UI.size())) {
    Log::Error("[Sound] No UI sound " + std::to_string(index));
    return;
  }
  PlaySound(UI[static_cast<size_t>(index)]);
}

void SoundManager::PlayRandom(const std::vector<engine::AudioClipRef>& variants) {
  if (variants.empty()) {
    Log::Error("[Sound] A sound set without clips was asked to play");
    return;
  }
  // The size serves as an exclusive upper bound: 3 variants give indexes 0 to 2.
  PlaySound(variants[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(variants.size())))]);
}
