/*
 * Builds and fills two battle popups. RegisterNoticeScenes ties each scene name to a builder,
 * which creates the canvas, panel, pictures and labels and stores handles to them in the popup
 * component. When a popup is opened, OnSet receives the caller's payload as a std::any and fills
 * those widgets. A payload of the wrong type is logged and leaves the popup empty rather than
 * failing.
 */
#include "game/battle/ui/notices/NewEnemyScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSMotion.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace {

// Lets OnSet run even where a label was never bound or is gone.
void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

namespace NewEnemy {

void NewEnemyScene::OnSet(const std::any& data) {
  // The pointer form of any_cast returns null for an empty any or another type instead of
  // throwing. Even an unsigned or long id counts as no id, so callers must pass a plain int.
  const int* id = std::any_cast<int>(&data);
  const int kinds = Data::BaseData::Instance().configGuide.MaxNumberEnemy;
  if (!id || *id < 0 || *id >= kinds) {
    Log::Error("[NewEnemy] popup opened without a valid enemy id" +
               (id ? ": " + std::to_string(*id) : std::string()));
    enemyId = -1;
    // Everything is blanked, so a popup used before does not keep the previous enemy's text and
    // picture.
    SetText(nameLb, "");
    SetText(detailsLb, "");
    SetText(newdetailsLb, "");
    if (myIcon) myIcon->SetSprite(nullptr);
    return;
  }
  enemyId = *id;
  // The bare number ends each key. Id 7 reads "enemy/enemy_name7" and "enemy/enemy_details7", but
  // the third key has an underscore before it: "enemy/enemy_new_details_7".
  const std::string n = std::to_string(enemyId);
  SetText(nameLb, LocalizeUtils::GetText("enemy/enemy_name" + n));
  SetText(detailsLb, LocalizeUtils::GetText("enemy/enemy_details" + n));
  SetText(newdetailsLb, LocalizeUtils::GetText("enemy/enemy_new_details_" + n));
  if (myIcon) myIcon->SetSprite(Data::BaseData::Instance().GetImageFromResources(PathUtils::GuideEnemyIcon(enemyId), false));
}

}  // namespace NewEnemy

namespace Tutorial {

void NewTowerScene::OnEnable() {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::POPUP_OPEN);
}

void NewTowerScene::OnDisable() {
  Gameplay::BattleScreens::Get().HideCamera();
}

void NewTowerScene::OnSet(const std::any& data) {
  const auto* given = std::any_cast<NewTowerData>(&data);
  if (!given) Log::Error("[NewTower] popup opened without its data");
  // Kept as a copy, so the popup does not depend on the caller's payload. Without data the default
  // has an empty key and no towers, which hides every picture and empties the text.
  myData = given ? *given : NewTowerData{};
  if (towerImage.size() > myData.towers.size())
    Log::Warning("[NewTower] " + std::to_string(myData.towers.size()) + " pictures for " +
                 std::to_string(towerImage.size()) + " places; the rest are hidden");
  for (size_t i = 0; i < towerImage.size(); ++i) {
    engine::Image* image = towerImage[i].Get();
    if (!image) continue;
    const bool shown = i < myData.towers.size();
    // Set both ways, so a place hidden by an earlier opening comes back. With one picture for two
    // places, place 0 shows it and place 1 is hidden.
    image->gameObject().SetActive(shown);
    if (shown) image->SetSprite(myData.towers[i]);
  }
  // An empty key skips the lookup and gives an empty description.
  if (description) description->SetText(myData.key.empty() ? std::string() : LocalizeUtils::GetText(myData.key));
}

void NewTowerScene::Close() { Gameplay::BattleScreens::Get().Close(); }

}  // namespace Tutorial

namespace Gameplay {

namespace {

// Returns the panel, not the canvas root, because the widgets go inside the panel. Builders reach
// the root through panel.parent() and put the popup component there, beside SSRoot.
engine::GameObject& PopupRoot(engine::Engine& e, const char* name, engine::Vec2 panelSize) {
  engine::Canvas& canvas = engine::CreateCanvas(e, name);
  PopupWidgets::ScaleWithScreen(canvas);
  engine::GameObject& root = canvas.gameObject();
  root.AddComponent<SSRoot>();
  engine::GameObject& panel = engine::CreateUiObject(e, "Panel", &root, panelSize);
  panel.AddComponent<engine::Image>().SetColor({0.12f, 0.12f, 0.16f, 1});
  panel.AddComponent<SSuGUIScaleAnimation>();
  return panel;
}

void BuildNewEnemy(engine::Engine& e, engine::Scene&) {
  engine::GameObject& panel = PopupRoot(e, NewEnemy::NewEnemyScene::kName, {760, 440});
  auto& popup = panel.parent()->AddComponent<NewEnemy::NewEnemyScene>();
  auto& icon = PopupWidgets::Part(e, "Icon", panel, {-230, 30}, {240, 240}).AddComponent<engine::Image>();
  icon.SetPreserveAspect(true);
  // Pictures take no part in hit tests, so they cannot catch a tap meant for a button.
  icon.SetRaycastTarget(false);
  popup.myIcon = &icon;
  popup.nameLb = &PopupWidgets::Label(e, "Name", panel, {120, 170}, {440, 50}, 34);
  popup.detailsLb = &PopupWidgets::Label(e, "Details", panel, {120, 70}, {440, 120}, 22);
  popup.newdetailsLb = &PopupWidgets::Label(e, "NewDetails", panel, {120, -60}, {440, 110}, 22);
  engine::Button& close = PopupWidgets::LabelButton(e, "ButtonExit", panel, {0, -175}, {200, 64}, LocalizeUtils::GetText("button/btnok"), {});
  close.gameObject().AddComponent<UI::ButtonExit>();
}

void BuildNewTower(engine::Engine& e, engine::Scene&) {
  engine::GameObject& panel = PopupRoot(e, Tutorial::NewTowerScene::kName, {760, 440});
  auto& popup = panel.parent()->AddComponent<Tutorial::NewTowerScene>();
  for (int i = 0; i < 2; ++i) {
    const std::string name = "Tower_" + std::to_string(i);
    // Centres at x -130 and 130. At a width of 200 the pictures span -230 to -30 and 30 to 230,
    // leaving 60 between them.
    auto& image = PopupWidgets::Part(e, name, panel, {-130.0f + 260.0f * static_cast<float>(i), 70}, {200, 200})
                      .AddComponent<engine::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    // The order of adding matters: OnSet pairs place i with picture i of the data.
    popup.towerImage.emplace_back(&image);
  }
  popup.description = &PopupWidgets::Label(e, "Description", panel, {0, -90}, {700, 90}, 22);
  // The button's callback holds a handle, not a reference, so a click after the popup is gone does
  // nothing.
  engine::Handle<Tutorial::NewTowerScene> self(&popup);
  engine::Button& close = PopupWidgets::LabelButton(e, "ButtonClose", panel, {0, -175}, {200, 64}, LocalizeUtils::GetText("button/btnok"), [self] {
    if (self) self->Close();
  });
  close.gameObject().AddComponent<BaseButtonUI>();
}

// A name already registered keeps its first builder, so RegisterNoticeScenes may be called more
// than once.
void Register(engine::Engine& engine, const char* name, engine::SceneBuilder builder) {
  if (!engine.scenes().IsRegistered(name)) engine.scenes().Register(name, std::move(builder));
}

}  // namespace

void RegisterNoticeScenes(engine::Engine& engine) {
  Register(engine, NewEnemy::NewEnemyScene::kName, BuildNewEnemy);
  Register(engine, Tutorial::NewTowerScene::kName, BuildNewTower);
}

}  // namespace Gameplay
