/*
 * Runs the ring menu on a tower point, from opening it to building, upgrading, selling, rallying
 * and buying skills. CallOptionAtPoint picks the buttons that fit the point, and TowerButton::Init
 * fills each one with its price, picture and lock. A first press arms a button and raises
 * OnPressed, a second raises OnConfirmed; the menu listens to both static delegates and acts on
 * tpc, the point it was opened for. A build press puts a preview tower on the point, which must be
 * either replaced by a confirmed build or returned to the pool by Close. The point's spent total
 * is kept in step with each purchase, because an early sale is priced from it.
 */
#include "game/battle/hud/TowerOption.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"

namespace Gameplay {

namespace {

const engine::Color kYellow{1, 0.85f, 0.2f, 1};
const engine::Color kInactive{0.6f, 0.6f, 0.6f, 1};
const engine::Color kNormal{1, 1, 1, 1};
const engine::Color kGrey{0.45f, 0.45f, 0.45f, 1};
constexpr const char* kLockImage = "UI/Battle/tower_lock";
constexpr const char* kConfirmImage = "UI/Battle/tower_confirm";
constexpr const char* kFlagImage = "UI/Battle/tower_rally";
constexpr const char* kSellImage = "UI/Battle/tower_sell";

void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// ---- one button ----

void TowerButton::Awake() {
  // Both delegates are static, so each button hears the presses of the others and can disarm
  // itself.
  GameData::OnGoldChange.Add(this, &TowerButton::HandleOnGoldChange);
  OnPressed.Add(this, &TowerButton::HandleOnPressed);
}

void TowerButton::OnDestroy() {
  GameData::OnGoldChange.Remove(this, &TowerButton::HandleOnGoldChange);
  OnPressed.Remove(this, &TowerButton::HandleOnPressed);
}

// Sets the flag PressButton tests along with the colours, so a grey button is also one that
// refuses to arm.
void TowerButton::SetAffordable(bool affordable) {
  notEnough = !affordable;
  if (icon) icon->SetColor(affordable ? kNormal : kGrey);
  if (cost) cost->SetColor(affordable ? kYellow : kInactive);
}

void TowerButton::Init(BaseTower* tower, ACTION action) {
  // The same buttons serve different points and actions, so whatever the last use left behind is
  // cleared before the action is looked at.
  isConfirm = false;
  isLock = false;
  notEnough = false;
  myAction = action;
  skillFill = 0;
  if (icon) icon->SetColor(kNormal);
  if (cost) cost->SetColor(kYellow);
  const IBattleTower* t = BattleHooks::Tower(tower);
  const GameData& data = GameData::Instance();
  switch (action) {
    case ACTION::BUILD:
    case ACTION::UPGRADE:
      if (!t) return;
      // The tower passed in is the one to be bought: a basic template for BUILD, the next level
      // for UPGRADE. The lock and the price are therefore those of the purchase, not of the tower
      // standing there.
      isLock = data.CheckTowerLock(t->Id(), t->Level(), t->Branch());
      if (isLock) {
        SetText(cost, "---");
        if (icon) icon->SetSpritePath(kLockImage);
        return;
      }
      OriginImage = t->Icon();
      if (icon) icon->SetSpritePath(OriginImage);
      iCost = t->Cost();
      SetAffordable(data.Gold() >= iCost);
      SetText(cost, std::to_string(iCost));
      return;
    case ACTION::SELL: {
      OriginImage = kSellImage;
      if (icon) icon->SetSpritePath(OriginImage);
      // Before the first wave a sale gives back all the tower took.
      const TowerPointController* point = t ? t->Point() : nullptr;
      // A tower built for 70 and upgraded for 110 has spent 180, and shows 180 before the first
      // wave; afterwards SellValue decides. No tower gives 0, and a tower without a point falls
      // back to its own cost.
      const int value = !t ? 0 : data.CurrentWave() <= 0 ? (point ? point->spent : t->Cost()) : t->SellValue();
      SetText(cost, std::to_string(value));
      return;
    }
    case ACTION::RALLY:
      if (icon) icon->SetSpritePath(kFlagImage);
      SetText(cost, "");
      return;
    case ACTION::SKILL: {
      // For skills the button's id is the skill index, so a tower with one skill leaves the button
      // with id 1 unfilled.
      if (!t || id >= t->SkillCount()) return;
      const int level = t->SkillLevel(id);
      // Level 0 fills a third, level 1 two thirds and level 2 the whole.
      skillFill = static_cast<float>(level + 1) / 3;
      OriginImage = t->SkillIcon(id);
      if (icon) icon->SetSpritePath(OriginImage);
      // The top level reuses isLock, which stops a purchase while PressButton still reports the
      // press.
      if (level >= 2) {
        SetText(cost, "max");
        isLock = true;
        return;
      }
      // The price is for the level to be reached: at level 0 it is that of level 1.
      iCost = t->SkillPrice(id, level + 1);
      SetText(cost, std::to_string(iCost));
      SetAffordable(data.Gold() >= iCost);
      return;
    }
  }
}

void TowerButton::HandleOnGoldChange() {
  // Only a greyed button with a price is looked at. At a cost of 100, 99 gold keeps it grey and
  // 100 lifts it.
  if (isLock || myAction == ACTION::SELL || myAction == ACTION::RALLY || !notEnough) return;
  if (GameData::Instance().Gold() >= iCost) SetAffordable(true);
}

void TowerButton::HandleOnPressed(TowerButton* button, ACTION) {
  // The pressed button hears its own event too and must stay armed; any other armed button gets
  // its picture back, so one press at most awaits confirming.
  if (!button || button->id == id || !isConfirm) return;
  isConfirm = false;
  if (icon) icon->SetSpritePath(OriginImage);
}

void TowerButton::PressButton() {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::CLICK);
  if (isLock) {
    // A maxed skill still reports the press, which disarms the other buttons; the menu does
    // nothing for SKILL at this stage.
    if (myAction == ACTION::SKILL) OnPressed.Invoke(this, ACTION::SKILL);
    return;
  }
  if (notEnough) {
    OnNotEnoughGold.Invoke(this, myAction);
    return;
  }
  const bool confirm = isConfirm;
  // Flipped before either event goes out, so listeners see the new state, and a confirmed button
  // is no longer armed when the menu closes or refills it.
  isConfirm = !isConfirm;
  if (confirm) {
    OnConfirmed.Invoke(this, myAction);
    return;
  }
  if (icon) icon->SetSpritePath(kConfirmImage);
  OnPressed.Invoke(this, myAction);
}

// ---- the menu ----

void TowerOption::Awake() {
  Instance = this;
  TowerButton::OnPressed.Add(this, &TowerOption::HandleOnPressed);
  TowerButton::OnConfirmed.Add(this, &TowerOption::HandleOnConfirmed);
}

void TowerOption::Start() {
  // A point chosen before Start keeps the menu open.
  if (!tpc) gameObject().SetActive(false);
}

void TowerOption::OnDestroy() {
  TowerButton::OnPressed.Remove(this, &TowerOption::HandleOnPressed);
  TowerButton::OnConfirmed.Remove(this, &TowerOption::HandleOnConfirmed);
  // Drops the rally listeners, which are added later than Awake, and tells a tower still waiting
  // for its rally point that it is off.
  HandleRallyCancel();
  if (Instance == this) Instance = nullptr;
}

void TowerOption::Open() { CallOptionAtPoint(tpc); }

engine::Vec2 TowerOption::InsideScreen(engine::Vec2 point) {
  // A point by the screen's edge keeps the whole ring, its prices included, on screen.
  const engine::Application& app = engine().app();
  const float scale = rectScale();
  const float x = kRingReach.x * scale, y = kRingReach.y * scale;
  const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
  // If the scaled reach is 150 on a width of 1280, a point at 40 moves to 150 and one at 1200 to
  // 1130. On a screen no wider than twice the reach the point goes to the middle, since std::clamp
  // is undefined when its low bound exceeds the high one.
  return {w > 2 * x ? std::clamp(point.x, x, w - x) : w / 2, h > 2 * y ? std::clamp(point.y, y, h - y) : h / 2};
}

float TowerOption::rectScale() {
  const auto* rect = GetComponent<engine::RectTransform>();
  const float s = rect ? rect->transform().lossyScale().x : 1;
  // A zero or negative scale would collapse or invert the margins in InsideScreen, so it counts as
  // 1.
  return s > 0 ? s : 1;
}

void TowerOption::InitSlot(size_t slot, BaseTower* tower, TowerButton::ACTION action) {
  if (slot >= myButton.size() || !myButton[slot]) return;
  // A kind whose template is missing gets no button.
  if (!tower) return;
  myButton[slot]->gameObject().SetActive(true);
  myButton[slot]->Init(tower, action);
}

void TowerOption::CallOptionAtPoint(TowerPointController* point) {
  // Everything is hidden first because InitSlot only ever turns buttons on; a slot the new point
  // does not use would otherwise keep its old button.
  for (TowerButton* button : myButton)
    if (button) button->gameObject().SetActive(false);
  tpc = point;
  if (!point) return;
  if (auto* camera = CameraController::Instance; camera && camera->myCamera) {
    const engine::Vec3 s = camera->myCamera->WorldToScreenPoint(point->transform().position());
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetScreenPosition(InsideScreen({s.x, s.y}));
  }
  const IBattleTower* t = BattleHooks::Tower(point->myTower);
  using A = TowerButton::ACTION;
  if (!t) {
    GameController* controller = GameController::Instance;
    for (size_t i = 0; i < 4; ++i) {
      // Slots 0 to 3 follow the order of basicTower. A short list or no controller gives null,
      // which InitSlot leaves hidden.
      BaseTower* kind = controller && i < controller->basicTower.size() ? controller->basicTower[i] : nullptr;
      InitSlot(i, kind, A::BUILD);
    }
  } else {
    if (t->HasTroops()) InitSlot(3, point->myTower, A::RALLY);
    if (IBattleUnits* units = BattleHooks::units) EventManager::OnSelectUnit(units->AsUnit(point->myTower));
    const std::vector<BaseTower*> next = t->NextLevelTowers();
    const bool sell = !t->Unsellable();
    // The number of next levels picks the layout: two branches take slots 0 and 1, a single
    // upgrade takes slot 4, and a tower at its last level offers skills in 0 and 1. SELL sits in
    // slot 5 in each case, unless the tower is unsellable.
    switch (next.size()) {
      case 2:
        if (sell) InitSlot(5, point->myTower, A::SELL);
        InitSlot(0, next[0], A::UPGRADE);
        InitSlot(1, next[1], A::UPGRADE);
        break;
      case 1:
        if (sell) InitSlot(5, point->myTower, A::SELL);
        InitSlot(4, next[0], A::UPGRADE);
        break;
      case 0:
        if (sell) InitSlot(5, point->myTower, A::SELL);
        InitSlot(0, point->myTower, A::SKILL);
        InitSlot(1, point->myTower, A::SKILL);
        break;
      default: break;
    }
  }
  gameObject().SetActive(true);
}

// Only RALLY and BUILD do anything on the first press; the other actions wait for
// HandleOnConfirmed.
void TowerOption::HandleOnPressed(TowerButton* button, TowerButton::ACTION action) {
  if (!button || !tpc) return;
  using A = TowerButton::ACTION;
  if (action == A::RALLY) {
    // The tower is remembered apart from tpc, so the rally still reaches it if the menu moves to
    // another point meanwhile.
    rallying_ = tpc->myTower;
    if (UIManager::Instance) UIManager::Instance->SetUIState(UI_STATE::RALLY);
    // Listening starts after SetUIState, so a UIStateChanged raised by that call cannot cancel the
    // rally it begins.
    EventManager::RallyDone.Add(this, &TowerOption::HandleRallyDone);
    EventManager::UIStateChanged.Add(this, &TowerOption::HandleRallyCancel);
    if (UIManager::Instance) UIManager::Instance->CloseCurrentUI(false);
    return;
  }
  if (action != A::BUILD) return;
  ITowerPool* pool = BattleHooks::towerPool;
  GameController* controller = GameController::Instance;
  const size_t kind = static_cast<size_t>(button->id);
  if (!pool || !controller || kind >= controller->basicTower.size()) return;
  // Trying one kind after another returns the earlier preview first. The point is emptied before
  // the new one is fetched, so a failed fetch leaves no pooled tower on it.
  if (tpc->myTower) pool->PushTower(tpc->myTower);
  tpc->myTower = nullptr;
  const IBattleTower* tmpl = BattleHooks::Tower(controller->basicTower[kind]);
  BaseTower* preview = tmpl ? pool->GetTower(tmpl->Id(), tmpl->Level(), tmpl->Branch()) : nullptr;
  IBattleTower* view = BattleHooks::Tower(preview);
  if (!view) return;
  // The preview is placed but not given InitTower; Close relies on that to tell it from a built
  // tower.
  view->SetPosition(tpc->transform().position());
  tpc->myTower = preview;
  if (IBattleUnits* units = BattleHooks::units) EventManager::OnSelectUnit(units->AsUnit(preview));
}

// A break reaches the shared close at the end, while a return leaves the menu open. button->id is
// read as the tower kind, the branch or the skill, depending on the action.
void TowerOption::HandleOnConfirmed(TowerButton* button, TowerButton::ACTION action) {
  if (!button || !tpc) return;
  using A = TowerButton::ACTION;
  ITowerPool* pool = BattleHooks::towerPool;
  IBattleTower* t = BattleHooks::Tower(tpc->myTower);
  UIManager* hud = UIManager::Instance;
  switch (action) {
    case A::BUILD: {
      GameController* controller = GameController::Instance;
      const size_t kind = static_cast<size_t>(button->id);
      if (!pool || !controller || kind >= controller->basicTower.size()) return;
      const IBattleTower* tmpl = BattleHooks::Tower(controller->basicTower[kind]);
      if (!tmpl) return;
      tpc->ShowPlot(false);
      // The preview goes back to the pool and a tower is taken afresh, which InitTower then brings
      // into play on this point.
      if (tpc->myTower) pool->PushTower(tpc->myTower);
      tpc->myTower = nullptr;
      BaseTower* tower = pool->GetTower(tmpl->Id(), tmpl->Level(), tmpl->Branch());
      IBattleTower* view = BattleHooks::Tower(tower);
      if (!view) return;
      view->SetPosition(tpc->transform().position());
      view->InitTower(*tpc);
      tpc->myTower = tower;
      // Starts the total afresh; upgrades and skills add to it until a sale sets it to 0.
      tpc->spent = view->Cost();
      EventManager::OnNewTowerBuilt(tower);
      break;
    }
    case A::UPGRADE: {
      if (!t) return;
      // The button with id 1 means the second branch; any other, the single upgrade's included,
      // means the first.
      const int branch = button->id == 1 ? 1 : 0;
      const std::vector<BaseTower*> next = t->NextLevelTowers();
      if (branch >= static_cast<int>(next.size())) return;
      const IBattleTower* up = BattleHooks::Tower(next[static_cast<size_t>(branch)]);
      TowerPointController* point = tpc;
      // Added up before OnUpgrade, while the old tower and its list of next levels are in place:
      // 70 spent plus an upgrade of 110 makes 180. It is stored only if the point ends up with a
      // different tower.
      const int spent = point->spent + (up ? up->Cost() : 0);
      BaseTower* before = point->myTower;
      t->OnUpgrade(branch);
      // Raised with the tower now on the point, never the next level's template,
      // which listeners (the first map's lesson marks towers unsellable) would change for the whole run.
      if (point->myTower && point->myTower != before) {
        EventManager::OnNewTowerBuilt(point->myTower);
        point->spent = spent;
      }
      break;
    }
    case A::SELL: {
      if (!t) return;
      // Kept aside so that the events after OnSell can still name the tower, whatever the point
      // holds by then.
      BaseTower* tower = tpc->myTower;
      t->OnSell();
      EventManager::OnTowerSold(tower);
      if (IBattleUnits* units = BattleHooks::units) EventManager::OnDeselectUnit(units->AsUnit(tower));
      tpc->myTower = nullptr;
      tpc->spent = 0;
      tpc->ShowPlot(true);
      break;
    }
    case A::SKILL: {
      if (!t || button->id >= t->SkillCount()) return;
      t->OnUpgradeSkill(button->id);
      // Read after the upgrade, so the price added is that of the level just reached: going from 0
      // to 1 adds the price of level 1, the one Init showed.
      const int level = t->SkillLevel(button->id);
      tpc->spent += t->SkillPrice(button->id, level);
      EventManager::OnUpgradeSkill(t->SkillAt(button->id), level);
      break;
    }
    // RALLY has done its work on the first press and has nothing to confirm.
    default: return;
  }
  if (hud) hud->CloseCurrentUI(true);
}

void TowerOption::Close() {
  // A menu closed already (a pan, or the tap that closed it, leaves it the HUD's current
  // panel) has nothing to drop: deselecting again would drop what was selected since.
  if (!gameObject().activeSelf()) return;
  if (tpc && tpc->myTower) {
    // Deselected while the tower is still on the point, before a preview can go back to the pool.
    if (IBattleUnits* units = BattleHooks::units) EventManager::OnDeselectUnit(units->AsUnit(tpc->myTower));
    const IBattleTower* t = BattleHooks::Tower(tpc->myTower);
    // A preview never initialised goes back; the point is empty again.
    if (t && !t->CanAttack()) {
      if (BattleHooks::towerPool) BattleHooks::towerPool->PushTower(tpc->myTower);
      tpc->myTower = nullptr;
    }
  }
  HideEvent.Invoke();
  gameObject().SetActive(false);
}

void TowerOption::HandleRallyDone(engine::Vec3 position, bool isSuccess) {
  if (IBattleTower* t = BattleHooks::Tower(rallying_)) t->HandleOnRallyDone(position, isSuccess);
  // Finishing shares the cancel path for its cleanup, so the tower gets HandleOnRallyCancel after
  // HandleOnRallyDone as well.
  HandleRallyCancel();
}

void TowerOption::HandleRallyCancel() {
  // With no rally under way only the listeners are removed, which lets OnDestroy call this at any
  // time.
  if (rallying_ && BattleHooks::Tower(rallying_)) BattleHooks::Tower(rallying_)->HandleOnRallyCancel();
  rallying_ = nullptr;
  EventManager::RallyDone.Remove(this, &TowerOption::HandleRallyDone);
  EventManager::UIStateChanged.Remove(this, &TowerOption::HandleRallyCancel);
}

}  // namespace Gameplay
