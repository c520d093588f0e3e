/*
 * Switches the world map between its themes and remembers the choice. Start restores the stored
 * theme, while a tap goes from the button through the controller's callback to OpenWorldmap and
 * then to onOpened. OpenWorldmap does not call onOpened itself, so restoring at start does not
 * notify the listener. Enabling refreshes pictures, locks and badges without changing the selected
 * theme.
 */
#include "game/worldmap/widgets/WorldmapTheme.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigStatics.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/TutorialData.h"

// ---- one theme button ----

void WorldmapSelectThemeUI::SetData(engine::SpriteRef picture, std::function<void(WorldmapType)> action, bool open) {
  // A null picture keeps the sprite the button already has.
  if (myImage && picture) myImage->SetSprite(std::move(picture));
  onClick = std::move(action);
  SetImage(open);
}

void WorldmapSelectThemeUI::SetImage(bool open) {
  if (myImage) myImage->SetGrey(!open);
}

void WorldmapSelectThemeUI::OnClickBtn() {
  BaseButtonUI::OnClickBtn();
  if (onClick) onClick(worldmapType);
}

void WorldmapSelectThemeUI::Select() {
  if (selectedGo) selectedGo->SetActive(true);
  for (auto& go : worldmapGo)
    if (go) go->SetActive(true);
}

void WorldmapSelectThemeUI::Deselect() {
  if (selectedGo) selectedGo->SetActive(false);
  for (auto& go : worldmapGo)
    if (go) go->SetActive(false);
}

// Read from the marker object, so a button without selectedGo reports false even after Select.
bool WorldmapSelectThemeUI::IsSelected() const { return selectedGo && selectedGo->activeSelf(); }

// ---- the switcher ----

void WorldmapThemeController::Start() { SetData(); }

void WorldmapThemeController::OnEnable() {
  UpdateBadge();
  RefreshData();
}

void WorldmapThemeController::SetData() {
  RefreshData();
  const int stored = PlayerPrefs::GetInt(PlayerPrefsConstants::WorldmapSelectType, 0);
  // Any stored value other than 1, including 2 for None, falls back to the first theme.
  OpenWorldmap(stored == 1 ? WorldmapType::Worldmap1 : WorldmapType::Worldmap0);
}

void WorldmapThemeController::RefreshData() {
  engine::Handle<WorldmapThemeController> self(this);
  // The index picks both the sprite and the theme whose lock is checked, so btns must follow the
  // order of WorldmapType. The tap, however, passes the button's own worldmapType.
  for (size_t i = 0; i < btns.size(); ++i) {
    WorldmapSelectThemeUI* button = btns[i].Get();
    if (!button) continue;
    button->SetData(GetSprite(static_cast<int>(i)),
                    [self](WorldmapType type) {
                      // The button keeps this callback, so the handle is checked in case the
                      // controller is gone.
                      if (!self) return;
                      self->HandleOnClick(type);
                      if (self->onOpened) self->onOpened(type);
                    },
                    CheckConditionOpenWorldmap(static_cast<WorldmapType>(i)));
  }
}

bool WorldmapThemeController::CheckConditionOpenWorldmap(WorldmapType type) {
  switch (type) {
    case WorldmapType::Worldmap0: return true;
    case WorldmapType::Worldmap1:
      return BaseUser::Instance().InfoData().CheckUnlockMap(ConfigStatics::REQUIRE_OPEN_WORLD_MAP_2);
    default: return false;
  }
}

void WorldmapThemeController::OpenWorldmap(WorldmapType type) {
  // Deselect first: two themes may share scenery objects.
  for (auto& button : btns)
    if (button && button->worldmapType != type) button->Deselect();
  // In a single loop, opening theme 0 would show a shared object through button 0 and then hide it
  // again through button 1.
  for (auto& button : btns)
    if (button && button->worldmapType == type) button->Select();
  selected_ = type;
  if (type == WorldmapType::Worldmap1) BaseUser::Instance().TutorialData().SetCompleteWorldmap1();
  PlayerPrefs::SetInt(PlayerPrefsConstants::WorldmapSelectType, static_cast<int>(type));
  // Comes after the tutorial mark is set, so the second theme's badge is worked out from the new
  // state.
  UpdateBadge();
}

void WorldmapThemeController::UpdateBadge() {
  if (!badges.empty() && badges[0]) badges[0]->UpdateBadge(false);
  if (badges.size() > 1 && badges[1]) {
    const bool unlocked = CheckConditionOpenWorldmap(WorldmapType::Worldmap1);
    badges[1]->UpdateBadge(unlocked && !BaseUser::Instance().TutorialData().IsCompleteSelectWorldmap2());
  }
}

engine::SpriteRef WorldmapThemeController::GetSprite(int index) const {
  return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)] : nullptr;
}
