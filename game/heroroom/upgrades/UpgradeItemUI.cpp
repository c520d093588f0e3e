/*
 * Draws one level cell in its bought, buyable or grey state and reports when it is chosen. SetData
 * picks the state from the line's bought level and the stars left, and stores the callback that
 * OnValueChanged calls with the line, the level and the current sprite. Select takes the same path
 * from code, without sound or animation. The cell decides nothing about buying, so its owner has
 * to call SetData again after levels or stars change.
 */
#include "game/heroroom/upgrades/UpgradeItemUI.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/heroroom/HeroRoomWidgets.h"

namespace HeroRoom {

namespace {

namespace PW = Gameplay::PopupWidgets;

constexpr engine::Color kNormal{1, 1, 1, 1};
// The grey material: a dark, desaturated tint.
constexpr engine::Color kGreyTint{0.35f, 0.35f, 0.38f, 1};

}  // namespace

// Sets the grey flag and the colours together. The cost badge is black in both states and differs
// in opacity, 0.55 or 0.75. Without withLabel the cost text keeps the colour it had.
void UpgradeItemUI::Tint(bool normal, bool withLabel) {
  grey = !normal;
  const engine::Color colour = normal ? kNormal : kGreyTint;
  if (engine::Image* picture = img.Get()) picture->SetColor(colour);
  if (engine::Image* star = imgStar.Get()) star->SetColor(colour);
  if (engine::GameObject* star = starGo.Get())
    if (engine::Image* image = star->GetComponent<engine::Image>()) image->SetColor(normal ? engine::Color{0, 0, 0, 0.55f} : engine::Color{0, 0, 0, 0.75f});
  if (withLabel)
    if (engine::Text* label = lbStar.Get()) label->SetColor(normal ? kNormal : engine::Color{0.6f, 0.6f, 0.6f, 1});
}

// With a bought level of 2, cells 0 and 1 show the sign, cell 2 is normal if the stars cover it,
// and cells 3 and up are grey. A bought level of -1 matches no cell, so a locked line is grey
// throughout. A null cost shows a dash and counts as not affordable.
void UpgradeItemUI::SetData(int line, int level, int bought, const LocalData::UpgradeItemData::UpgradeData* cost,
                            int spendable, Callback onChosen, engine::ToggleGroup* group) {
  callback = std::move(onChosen);
  index = line;
  indexItem = level;
  if (engine::Toggle* t = toggle.Get()) t->SetGroup(group);
  if (engine::Text* label = lbStar.Get()) label->SetText(cost ? std::to_string(cost->Star()) : std::string("-"));
  if (level < bought) {
    if (engine::GameObject* star = starGo.Get()) star->SetActive(false);
    if (engine::GameObject* sign = unlockGo.Get()) sign->SetActive(true);
    // The picture alone is recoloured, as the cost badge is hidden. If a reset makes the cell
    // unbought again, the Tint call below sets the badge colours anew.
    if (engine::Image* picture = img.Get()) picture->SetColor(kNormal);
    grey = false;
    return;
  }
  if (engine::GameObject* star = starGo.Get()) star->SetActive(true);
  if (engine::GameObject* sign = unlockGo.Get()) sign->SetActive(false);
  const bool affordable = level == bought && cost && spendable >= cost->Star();
  Tint(affordable, true);
}

// Greys the cell regardless of levels and stars, until the next SetData decides again.
void UpgradeItemUI::Lock() {
  if (engine::GameObject* star = starGo.Get()) star->SetActive(true);
  if (engine::GameObject* sign = unlockGo.Get()) sign->SetActive(false);
  Tint(false, false);
}

void UpgradeItemUI::OnValueChanged(bool isSelect) {
  BaseToggleUI::OnValueChanged(isSelect);
  // Losing the selection is not reported; the cell chosen instead makes its own report.
  if (!isSelect) return;
  if (engine::GameObject* light = highLightAnimation.Get()) light->SetActive(true);
  engine::SpriteRef picture = img.Get() ? img->sprite() : engine::SpriteRef{};
  if (callback) callback(index, indexItem, std::move(picture));
}

// Switches sound and animation off for the call and puts back the values found, not a fixed true.
// The toggle is set without notification because OnValueChanged has already run, and a second
// report would follow otherwise.
void UpgradeItemUI::Select() {
  const bool sound = IsSound, animation = IsAnimation;
  IsSound = IsAnimation = false;
  OnValueChanged(true);
  if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(true);
  IsSound = sound;
  IsAnimation = animation;
}

// The sign starts hidden and the cost label empty; SetData fills both in. The star and its label
// are children of the cost badge, so hiding starGo hides all three.
UpgradeItemUI& UpgradeItemUI::Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at,
                                    const std::string& picture, const std::string& star) {
  engine::GameObject& cell = PW::Panel(e, "Level", parent, at, {96, 96}, Widgets::kCell);
  auto& toggle = cell.AddComponent<engine::Toggle>();
  // At 104 against the cell's 96, the frame stands out by 4 on each side. It takes no raycasts, so
  // clicks go to the cell's toggle.
  engine::GameObject& frame = PW::Panel(e, "Chosen", cell, {0, 0}, {104, 104}, {1, 0.85f, 0.3f, 0.45f});
  frame.GetComponent<engine::Image>()->SetRaycastTarget(false);
  toggle.SetGraphic(frame.GetComponent<engine::Image>());
  auto& ui = cell.AddComponent<UpgradeItemUI>();
  ui.toggle = &toggle;
  ui.highLightAnimation = &frame;
  ui.img = &Widgets::Picture(e, "Picture", cell, {0, 8}, {76, 76}, picture);
  engine::GameObject& cost = PW::Panel(e, "Cost", cell, {0, -34}, {90, 26}, {0, 0, 0, 0.55f});
  cost.GetComponent<engine::Image>()->SetRaycastTarget(false);
  ui.starGo = &cost;
  ui.imgStar = &Widgets::Picture(e, "Star", cost, {-20, 0}, {24, 24}, star);
  ui.lbStar = &PW::Label(e, std::string("Stars"), cost, {14, 0}, {40, 26}, 20);
  engine::GameObject& bought = PW::Panel(e, "Bought", cell, {30, 30}, {28, 28}, Widgets::kGreen);
  bought.GetComponent<engine::Image>()->SetRaycastTarget(false);
  PW::Label(e, "Tick", bought, {0, 0}, {28, 28}, "+", 22);
  bought.SetActive(false);
  ui.unlockGo = &bought;
  return ui;
}

}  // namespace HeroRoom
