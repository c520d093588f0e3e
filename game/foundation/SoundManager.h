// The game's one audio component. It owns the music source (a looping menu
// track or the battle map's music), the environment source (the map's ambient
// loop), the voice source (one hero or tower line at a time) and a pool of
// effect sources played in turn, so overlapping effects do not cut each other
// off. It applies the player's music and sound switches, plays the UI sounds
// by UI_SOUND, draws random variants for attack, impact and power-up sounds,
// and silences the music when a battle ends. The mixer parameter
// "audioTrans" carries the music volume in decibels.
//
// Sources and clips are set up by the scene that creates the component.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioMixer;
}

// The effect pool: each one-shot goes to the next source, round robin.
class MultipleAudioSourceController : public engine::ComponentT<MultipleAudioSourceController> {
 public:
  // Plays the clip once on source activeAudioSource, over what it still
  // plays, then moves to the next source (back to 0 after the last).
  void PlayOneShot(const engine::AudioClipRef& audioClip);
  void Mute();
  void UnMute();

  std::vector<engine::Handle<engine::AudioSource>> audioSources;
  int activeAudioSource = 0;

 private:
  void SetMuted(bool muted);
};

class SoundManager : public engine::ComponentT<SoundManager> {
 public:
  enum class UI_SOUND : int {
    BACK,
    BUY,
    CLICK,
    CONFIRM,
    DEFEAT,
    POPUP_CLOSE,
    POPUP_OPEN,
    SKILL_SELECT,
    STAR,
    VICTORY,
    GEM_COUNT,
    GEM_PICK,
    PURCHASE,
  };
  static constexpr int kUiSoundCount = 13;
  static constexpr float MAX_VOLUME = 0.0f;
  static constexpr float MIN_VLOUME = -40.0f;
  static constexpr const char* kMusicParameter = "audioTrans";
  static constexpr const char* kMusicGroup = "Music";

  static inline SoundManager* Instance = nullptr;

  SoundManager() = default;
  SoundManager(const SoundManager& other);
  ~SoundManager() override;

  // Registers itself, makes sure the mixer exposes "audioTrans" (on the music
  // group), and listens for the end of battles.
  void Awake() override;
  void OnDestroy() override;

  // Applies the stored switches, then plays menu track 0.
  void UpdateData();
  // Puts the menu track on the music source unless it is there already;
  // muted unless music is on; started unless it plays. fadeIn has no effect.
  void PlayMusicMenu(int index, bool fadeIn = false);
  // Puts the map's music on the music source (restarting it), muted unless music is on.
  void PlayMusicMap(const engine::AudioClipRef& music);
  // Puts the ambient loop on the environment source and starts it, muted unless sound is on.
  void PlayEnvironmentSound(const engine::AudioClipRef& audio);
  void SetCanPlayMusic(bool isCan);
  // Mutes or unmutes the effect pool, the voice and the environment together.
  void SetCanPlaySound(bool isCan);
  // Mutes or unmutes the environment; outside a battle ("GamePlay" in no
  // stack) it also drops the ambient clip.
  void SetStateMusicEnvironment(bool isMute);
  // "audioTrans" back to 0 dB, music and environment muted.
  void StopBGMMusic();
  // Lowers "audioTrans" by 2 dB twenty times, one frame step apart, to -40
  // dB, then mutes the music and sets "audioTrans" back to 0. Run it on the
  // routine scheduler.
  engine::Routine FadeOutAudioBGM();

  void PlayArcherCast() { PlayRandom(archer_cast); }
  void PlayBarrackCast() { PlayRandom(barrack_cast); }
  void PlayBarrackDie() { PlayRandom(barrack_die); }
  void PlayMageCast() { PlayRandom(mage_cast); }
  void PlayGolemCast() { PlayRandom(golem_cast); }
  void PlayMageImpact() { PlayRandom(mage_impact); }
  void PlayGolemImpact() { PlayRandom(golem_impact); }
  void PlayItemMeteor() { PlayRandom(item_meteor); }
  void PlayTowerBuild() { PlaySound(tower_build); }
  void PlayTowerSell() { PlaySound(tower_sell); }
  void PlayItemFreeze() { PlaySound(item_freeze); }
  void PlayItemHealing() { PlaySound(item_healing); }
  // Any clip on the effect pool; no clip plays nothing.
  void PlaySound(const engine::AudioClipRef& clip);
  // Once on the voice source, only while no voice line plays (one requested meanwhile is dropped).
  void PlayVoiceSound(const engine::AudioClipRef& audio);
  void PlayUISound(UI_SOUND sound);

  engine::Handle<MultipleAudioSourceController> multipleAudioSourceController;
  engine::Handle<engine::AudioSource> BGM;
  engine::Handle<engine::AudioSource> Environment;
  engine::Handle<engine::AudioSource> Voice;

  std::vector<engine::AudioClipRef> m_menu;
  std::vector<engine::AudioClipRef> archer_cast, barrack_cast, barrack_die, mage_cast, golem_cast, mage_impact,
      golem_impact, item_meteor;
  engine::AudioClipRef tower_build, tower_sell, item_freeze, item_healing;
  // One clip per UI_SOUND, in its order.
  std::vector<engine::AudioClipRef> UI;

 private:
  void HandleOnFinishGame(bool isVictory);
  void PlayRandom(const std::vector<engine::AudioClipRef>& variants);
  engine::AudioMixer& audioMix();
  static bool IsMusicOn();
  static bool IsSoundOn();
};
