// One settings entry: a button of a kind that toggles a stored switch of the
// profile's Setting section or opens a screen. The switch kinds show their
// off indicator while the switch is off; every tap re-reads the profile.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/profile/startup/StartupHooks.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

enum class TypeBtnSetting {
  Sound = 0,
  Music = 1,
  Home = 2,
  Shake = 3,
  Backup = 4,
  Achievement = 5,
  Language = 6,
  Community = 7,
  Credit = 8,
  MoreGame = 9,
  CheckIn = 10,
  GiftCode = 11,
  Feedback = 12,
  BatterySaver = 13,
  Rate = 15,
  NewsFeed = 16,
  None = 17,
};

class SettingButton final : public engine::ComponentT<SettingButton, BaseButtonUI> {
 public:
  engine::Handle<engine::GameObject> offGo;
  TypeBtnSetting type = TypeBtnSetting::None;
  engine::Handle<engine::Text> LbName;
  engine::Handle<engine::Image> IconImg;
  std::string newsFeedText;  // the news-feed popup's data
  // The label's and the icon's colours as found when the button was enabled.
  engine::Color color{1, 1, 1, 1};
  engine::Color colorImg{1, 1, 1, 1};

  void OnEnable() override;
  void OnClickBtn() override;
  void Refresh();
  // Available (the given colours, tappable) or not (grey, not tappable).
  void SetBtnState(bool open, engine::Text* label, engine::Image* picture, engine::Color labelColor,
                   engine::Color pictureColor);

  // The language choice in language mode: every language, four a row.
  static void OpenSceneSelectLanguage();

 private:
  bool SwitchIsOff() const;
};

// The start-up chain's language choice (a first run, the main menu's button)
// answered with the settings' choice; the rest goes to the services before.
class SettingStartup final : public ForwardingStartupServices {
 public:
  void OpenSceneSelectLanguage() override { SettingButton::OpenSceneSelectLanguage(); }
};
