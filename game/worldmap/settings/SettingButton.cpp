/*
 * Runs one button of the settings menu, whose type field selects what a tap does. OnClickBtn
 * either flips a stored 0 or 1 in the player's settings or opens a popup, screen or outside page,
 * and then calls Refresh. Refresh also runs on enabling, so the off mark follows the profile and
 * not a copy kept in the button.
 */
#include "game/worldmap/settings/SettingButton.h"

#include <any>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/meta/ModeData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LanguageType.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/language/SelectLanguageScene.h"

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Does nothing when there is no scene stack. The receiver has to unpack data as exactly the type
// that was put in.
void Open(std::string_view scene, std::any data = {}) {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->PopUp(std::string(scene), std::move(data));
}

// Without a LockScene instance the feature counts as open; a lock applies only when the instance
// exists and its flag is false.
bool GiftCodeOpen() { return !LockScene::Instance || LockScene::Instance->OpenGiftCode; }
bool AchievementsOpen() { return !LockScene::Instance || LockScene::Instance->OpenAchievements; }

}  // namespace

void SettingButton::OnEnable() { Refresh(); }

// 0 means off and any other value on. Types without a switch report false, though Refresh does not
// ask for them.
bool SettingButton::SwitchIsOff() const {
  const Data::Setting& setting = Data::BaseUser::Instance().SettingData();
  switch (type) {
    case TypeBtnSetting::Sound: return setting.OnSound() == 0;
    case TypeBtnSetting::Music: return setting.OnMusic() == 0;
    case TypeBtnSetting::Shake: return setting.OnShake() == 0;
    case TypeBtnSetting::BatterySaver: return setting.BatterySave() == 0;
    default: return false;
  }
}

void SettingButton::Refresh() {
  // Takes the colours shown at this moment, so color and colorImg follow the widgets on each
  // refresh.
  if (LbName) color = LbName->color();
  if (IconImg) colorImg = IconImg->color();
  const bool hasSwitch = type == TypeBtnSetting::Sound || type == TypeBtnSetting::Music ||
                         type == TypeBtnSetting::Shake || type == TypeBtnSetting::BatterySaver;
  // offGo is left untouched for buttons without a switch, so its state in the layout stays.
  if (hasSwitch && offGo) offGo->SetActive(SwitchIsOff());
}

void SettingButton::OnClickBtn() {
  BaseButtonUI::OnClickBtn();
  Data::Setting* setting = &Data::BaseUser::Instance().SettingData();
  SSSceneManager* stack = SSSceneManager::Instance();
  switch (type) {
    case TypeBtnSetting::Sound:
      // A flip, not a decrement: 0 becomes 1, and any other value becomes 0.
      if (setting) setting->SetOnSound(setting->OnSound() == 0 ? 1 : 0);
      break;
    case TypeBtnSetting::Music:
      if (setting) setting->SetOnMusic(setting->OnMusic() == 0 ? 1 : 0);
      break;
    case TypeBtnSetting::Home:
      if (stack) stack->Screen(std::string(SceneNameConstants::MAIN_MENU));
      break;
    case TypeBtnSetting::Shake:
      if (setting) {
        setting->SetOnShake(setting->OnShake() == 0 ? 1 : 0);
        // Reads the value just stored, so the device vibrates when shaking has been turned on and
        // stays still when it has been turned off.
        if (setting->OnShake() != 0) engine().app().Vibrate();
      }
      break;
    case TypeBtnSetting::Backup: Open(SceneNameConstants::BACKUP_RESTORE_POPUP); break;
    case TypeBtnSetting::Achievement:
      if (AchievementsOpen()) WorldMap::WorldMapHooks::FlushAchievements();
      WorldMap::WorldMapHooks::ShowAchievementsUI();
      break;
    case TypeBtnSetting::Language: OpenSceneSelectLanguage(); break;
    case TypeBtnSetting::Community: WorldMap::WorldMapHooks::OpenFacebookGroup(); break;
    case TypeBtnSetting::Credit: Open(SceneNameConstants::CREDIT_POPUP); break;
    case TypeBtnSetting::MoreGame: WorldMap::WorldMapHooks::OpenMoreGamesLink(); break;
    case TypeBtnSetting::CheckIn: Open(SceneNameConstants::ROLLUP_POPUP); break;
    case TypeBtnSetting::GiftCode:
      // While gift codes are locked, the tap opens nothing.
      if (GiftCodeOpen()) Open(SceneNameConstants::GIFTCODE);
      break;
    case TypeBtnSetting::Feedback: Open(SceneNameConstants::FEEDBACK_POPUP); break;
    case TypeBtnSetting::BatterySaver:
      if (setting) setting->SetBatterySave(setting->BatterySave() == 0 ? 1 : 0);
      break;
    case TypeBtnSetting::Rate: StartupHooks::Get().OpenStoreLink(); break;
    case TypeBtnSetting::NewsFeed: Open(SceneNameConstants::NEWS_FEED_POPUP, std::any(newsFeedText)); break;
    case TypeBtnSetting::None: break;
  }
  // Comes after the switch so that the off mark shows the value the tap has just stored.
  Refresh();
}

// The passed colours apply only when open; a closed button turns grey and stops taking taps. Each
// part may be null and is then skipped.
void SettingButton::SetBtnState(bool open, engine::Text* label, engine::Image* picture, engine::Color labelColor,
                                engine::Color pictureColor) {
  if (label) label->SetColor(open ? labelColor : kGrey);
  if (picture) picture->SetColor(open ? pictureColor : kGrey);
  if (btn) btn->SetInteractable(open);
}

void SettingButton::OpenSceneSelectLanguage() {
  SelectLanguageData data;
  data.type = SelectLanguageType::SetLanguage;
  data.SplitCount = 4;
  // Turns each number from 0 up to kLanguageCount into a LanguageType, so the enum must run
  // without gaps from 0. The list keeps that order: entry 0 is the country of language 0.
  for (int i = 0; i < Language::kLanguageCount; ++i)
    data.list.push_back(CountryConstants::CountryOf(Language::LanguageCode(static_cast<Language::LanguageType>(i))));
  Open(SceneNameConstants::SELECT_LANGUAGE, std::any(data));
}
