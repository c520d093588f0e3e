/*
 * Keeps the settings section and passes its values on to the device, the sound manager and the
 * localisation. Loading goes through InsertData, which checks language, quality and hero ids
 * before using them. The language takes its own path: InsertData only records it, and
 * ApplyLanguage replaces it with the separately stored one through SetLanguage. Hero ids enter the
 * slots through TakeSlot, on load as on selection, so a hero holds at most one slot.
 */
#include "game/profile/sections/Setting.h"

#include "game/config/names/BuildLimits.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/platform/DeviceUtils.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/SectionJson.h"

namespace Data {

namespace {

bool IsKnownLanguage(int value) { return value >= 0 && value < Language::kLanguageCount; }

int DefaultLanguage() { return static_cast<int>(BuildLimits().DefaultLanguage); }

bool IsSlot(int slot) { return slot >= 0 && slot < Setting::kSlotCount; }

// A stored slot names a hero of the tables, or none (-1).
int StoredHero(int heroId) {
  const int heroes = BaseData::Instance().configHero.MaxNumberHero;
  // While the hero count is 0 or less an id can't be checked, so it is kept rather than losing the
  // player's choice. With 10 heroes, -1 to 9 pass and 10 becomes -1.
  return heroes <= 0 || (heroId >= -1 && heroId < heroes) ? heroId : -1;
}

constexpr int kHighestQuality = 2;

}  // namespace

Setting::Setting() : SectionT(std::string(PlayerPrefsConstants::SETTING)) { SetDefaults(); }

void Setting::SetDefaults() {
  language = DefaultLanguage();
  music = sound = shake = 1;
  // The constructor comes through here for parsed copies too, so the device is queried only once
  // an engine is bound; otherwise battery saving starts off.
  batterySave = GameEngine::IsBound() && DeviceUtils::IsLowEndDevice() ? 1 : 0;
  qualityLevel = 2;
  for (int& slot : selectedHero) slot = -1;
}

void Setting::InitData() {
  SetDefaults();
  DeviceUtils::SetUpBatterySave(batterySave == 1);
  DeviceUtils::SetUpQualityLevel(2);
}

void Setting::InsertData(const IChildrenData& data) {
  const Setting* stored = As<Setting>(data);
  if (!stored) return;
  language = IsKnownLanguage(stored->language) ? stored->language : DefaultLanguage();
  music = stored->music;
  sound = stored->sound;
  ApplySound();
  shake = stored->shake;
  batterySave = stored->batterySave;
  DeviceUtils::SetUpBatterySave(batterySave == 1);
  const int quality = stored->qualityLevel;
  qualityLevel = quality >= 0 && quality <= kHighestQuality ? quality : kHighestQuality;
  // The stored quality is the player's choice: apply it, not the default.
  DeviceUtils::SetUpQualityLevel(qualityLevel);
  // Going through TakeSlot also removes duplicates, and the later slot wins: stored heroes 4, 4,
  // -1 end as -1, 4, -1.
  for (int slot = 0; slot < kSlotCount; ++slot) TakeSlot(slot, StoredHero(stored->selectedHero[slot]));
  SaveDataIfChanged();
}

void Setting::SetLanguage(Language::LanguageType value) {
  language = static_cast<int>(value);
  const std::string code(Language::LanguageCode(value));
  engine::Localization* store = LocalizeUtils::Store();
  // The field is already set at this point, so Language() reports the new value even when the
  // localisation needs no switch and nothing is stored or announced.
  if (code.empty() || (store && store->CurrentLanguage() == code)) return;
  Log::Info("Set language: " + code);
  if (store) store->SetCurrentLanguage(code);
  PlayerPrefs::SetInt(PlayerPrefsConstants::LANGUAGE_LOCAL, language);
  PlayerPrefs::Save();
  // The cached texts are dropped after the store has switched and before the listeners are told,
  // so that none of them picks up a text cached in the old language.
  LocalizeUtils::ClearCachedLocalize();
  LocalizeUtils::RefreshLocalize();
  DescriptionUtils::Init();
  EventManager::LanguageChange();
}

void Setting::ApplyLanguage() {
  int stored = PlayerPrefs::GetInt(PlayerPrefsConstants::LANGUAGE_LOCAL, DefaultLanguage());
  if (!IsKnownLanguage(stored)) {
    Log::Warning("[Setting] Unknown stored language " + std::to_string(stored) + "; the default is used");
    stored = DefaultLanguage();
  }
  SetLanguage(static_cast<Language::LanguageType>(stored));
  Log::Info("Apply language: " + std::string(Language::LanguageCode(Language())));
}

void Setting::SetOnMusic(int value) {
  music = value;
  ApplySound();
  SaveData();
}

void Setting::SetOnSound(int value) {
  sound = value;
  ApplySound();
  SaveData();
}

void Setting::SetOnShake(int value) {
  shake = value;
  SaveData();
}

void Setting::SetBatterySave(int value) {
  batterySave = value;
  DeviceUtils::SetUpBatterySave(value == 1);
  SaveData();
}

void Setting::SetQualityLevel(int value) {
  qualityLevel = value;
  SaveData();
}

void Setting::ExcludeOtherSlot(int slot, int heroId) {
  if (IsSlot(slot) && Slot(slot) == heroId) Slot(slot) = -1;
}

void Setting::TakeSlot(int slot, int heroId) {
  if (!IsSlot(slot)) return;
  for (int other = 0; other < kSlotCount; ++other) {
    if (other != slot) ExcludeOtherSlot(other, heroId);
  }
  Slot(slot) = heroId;
}

void Setting::SelectHero(int slot, int heroId) {
  TakeSlot(slot, heroId);
  SaveData();
}

void Setting::ApplySound() const {
  if (!SoundManager::Instance) return;
  SoundManager::Instance->SetCanPlayMusic(music > 0);
  SoundManager::Instance->SetCanPlaySound(sound > 0);
}

int Setting::GetSelectedHero(int slot) const {
  if (!IsSlot(slot)) return -1;
  const int heroId = selectedHero[slot];
  const Info& info = BaseUser::Instance().InfoData();
  // The slot itself is left unchanged, so the stored choice shows again once the hero is unlocked.
  if (info.GetHeroItem(heroId) && !info.CheckUnlockHero(heroId)) return -1;
  return heroId;
}

template class SectionT<Setting>;

}  // namespace Data
