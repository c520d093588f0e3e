// The player's settings (stored key "setting", not part of the cloud save):
// language, music, sound, screen shake, battery saving, graphics quality and
// the three heroes chosen for battle. The setters apply a change at once and
// save the section. The language in use lives under the plain key
// "language_local", which the start-up applies (ApplyLanguage).
//
// Every Setting starts from the defaults, a parsed copy included, but only
// InitData and InsertData touch the device.
#pragma once

#include "game/foundation/text/LanguageType.h"
#include "game/profile/sections/IData.h"

namespace Data {

class Setting : public SectionT<Setting> {
 public:
  static constexpr int kSlotCount = 3;

  Setting();

  Language::LanguageType Language() const { return static_cast<Language::LanguageType>(language); }
  Language::LanguageType GetLanguageType() const { return Language(); }
  // Switches the localisation when the code differs from the one in use,
  // stores it under "language_local" and tells the listeners. No section save.
  void SetLanguage(Language::LanguageType value);
  int OnMusic() const { return music; }
  void SetOnMusic(int value);
  int OnSound() const { return sound; }
  void SetOnSound(int value);
  int OnShake() const { return shake; }
  void SetOnShake(int value);
  int BatterySave() const { return batterySave; }
  void SetBatterySave(int value);
  // 0 low, 1 medium, 2 high; the screen that changes it applies it to the device.
  int QualityLevel() const { return qualityLevel; }
  void SetQualityLevel(int value);

  // Defaults, applied to the device (battery saving, quality 2).
  void InitData() override;
  // Takes a stored copy over and applies its sound, battery and quality; saves.
  void InsertData(const IChildrenData& data) override;
  // The language from "language_local" (the build default when missing or unknown).
  void ApplyLanguage();
  // Slot 0-2 takes the hero and no other slot keeps it; saves in every case.
  void SelectHero(int slot, int heroId);
  // -1 outside slots 0-2 and for a listed hero not owned; else the stored id.
  int GetSelectedHero(int slot) const;
  void ExcludeOtherSlot(int slot, int heroId);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("l", language);
    f.Field("m", music);
    f.Field("s", sound);
    f.Field("sh", shake);
    f.Field("b", batterySave);
    f.Field("q", qualityLevel);
    f.Field("h0", selectedHero[0]);
    f.Field("h1", selectedHero[1]);
    f.Field("h2", selectedHero[2]);
  }

 private:
  void SetDefaults();
  void TakeSlot(int slot, int heroId);
  void ApplySound() const;
  int& Slot(int slot) { return selectedHero[static_cast<size_t>(slot)]; }

  int language = 0;
  int music = 1;
  int sound = 1;
  int shake = 1;
  int batterySave = 0;
  int qualityLevel = 2;
  int selectedHero[kSlotCount] = {-1, -1, -1};
};

}  // namespace Data
