/*
 * Carries an item from the bag press to the ground tap that uses it. Start binds the item objects
 * to their slots and then resets the display. A slot press reaches OnItemSelected, which stores
 * selectID and waits for TargetDone; that handler makes the item act and calls UseItem on the
 * slot. A slot's cooldown lives in two places, a scheduled CanUseAgain and the mask tween, and the
 * two must be changed together.
 */
#include "game/battle/hud/InventoryButton.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/hooks/ItemHooks.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/units/PowerUpData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/LockScene.h"

namespace Gameplay {

namespace {

Invoke::InvokeCallbackUtils& Scheduler() { return Invoke::InvokeCallbackUtils::EnsureInstance(); }

bool IsTestBuild() { return LockScene::Instance && LockScene::Instance->IsTest; }

// Without a session the count is 0, so OnPressed refuses the slot.
int Owned(int id) {
  IBattleSession* session = ScreenHooks::session;
  return session ? std::max(0, session->ItemQuantity(id)) : 0;
}

std::string Seconds(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

// ---- a slot ----

void ItemButton::OnEnable() { RefreshQuantity(); }

void ItemButton::OnDestroy() {
  run_.maskTween.Kill();
  // Uses Instance and skips the cancel when there is no scheduler, since nothing can then be
  // pending.
  if (Invoke::InvokeCallbackUtils::Instance) Invoke::InvokeCallbackUtils::Instance->CancelInvoke(this);
}

void ItemButton::RefreshQuantity() {
  if (quantity) quantity->SetText(std::to_string(Owned(id)));
}

// A missing item or a negative cooldown gives 0, which the callers treat as over at once.
float ItemButton::Cooldown() const {
  const IBattleItem* item = myItem();
  return item ? std::max(0.0f, item->Cooldown()) : 0.0f;
}

void ItemButton::Init() {
  isAvailable = true;
  if (myImage) {
    if (const IBattleItem* item = myItem()) myImage->SetSpritePath(item->Icon());
    myImage->SetGrey(!myItem());
  }
  if (mask) mask->SetFillAmount(0);
}

void ItemButton::OnPressed() {
  // Refuses a slot that is cooling down, has no item or is out of stock. The battle's allowance is
  // checked by the bag, not here.
  if (!isAvailable || !myItem() || Owned(id) < 1) return;
  if (inventoryButton) inventoryButton->OnItemSelected(id);
}

void ItemButton::SetInvokeCooldown(float time) {
  // At most one CanUseAgain may be pending: an older one would end the new wait too early.
  Scheduler().CancelInvoke(this);
  if (time <= 0) {
    isAvailable = true;  // a cooldown of 0 is over at once
    return;
  }
  Scheduler().Invoke(this, &ItemButton::CanUseAgain, time);
}

void ItemButton::AnimateMask(float from, float seconds) {
  // The old tween goes first even when there is no mask, so two tweens never drive the same fill.
  run_.maskTween.Kill();
  if (!mask) return;
  mask->SetFillAmount(from);
  if (seconds <= 0) {
    mask->SetFillAmount(0);
    return;
  }
  auto& tweens = engine().Service<engine::TweenManager>();
  run_.maskTween = engine::TweenFillAmount(tweens, *mask, 0, seconds);
  // Linear keeps the fill equal to the share of time left, which UpdateTimeRemainCooldown and the
  // test label multiply by the cooldown. With another ease both would be wrong.
  run_.maskTween.SetEase(engine::Ease::Linear);
  if (IsTestBuild() && cooldownLb) {
    // The callbacks hold a handle, not a bare pointer, so they do nothing once the slot is gone.
    engine::Handle<ItemButton> self(this);
    run_.maskTween.OnUpdate([self] {
      if (self && self->mask && self->cooldownLb)
        self->cooldownLb->SetText(Seconds(self->mask->fillAmount() * self->Cooldown()));
    });
    run_.maskTween.OnComplete([self] {
      if (self && self->cooldownLb) self->cooldownLb->SetText(Seconds(self->Cooldown()));
    });
  }
}

void ItemButton::UseItem() {
  const float cooldown = Cooldown();
  // Must precede SetInvokeCooldown, which sets the flag back to true at once for a cooldown of 0.
  isAvailable = false;
  SetInvokeCooldown(cooldown);
  if (IBattleSession* session = ScreenHooks::session) {
    session->SpendItem(id);
  } else {
    Log::Warning("[GamePlay] no player session; the used item is not taken from the stock");
  }
  // After the spending, so that the label shows the reduced stock.
  RefreshQuantity();
  EventManager::OnUseItem(id, 1);
  AnimateMask(1, cooldown);
}

void ItemButton::UpdateTimeRemainCooldown(float increment) {
  if (increment <= 0) return;
  if (isAvailable) {
    if (mask) mask->SetFillAmount(0);
    return;
  }
  run_.maskTween.Kill();
  const float cooldown = Cooldown();
  // Reads the time left back from the mask and shortens it. With a cooldown of 20, a fill of 0.5
  // and an increment of 4, 6 seconds are left and the mask restarts at 6 / 20 = 0.3. Without a
  // mask the fill counts as 0 and the wait ends now.
  const float left = (mask ? mask->fillAmount() : 0) * cooldown - increment;
  // Testing the cooldown here also keeps the division below away from zero.
  if (left <= 0 || cooldown <= 0) {
    if (mask) mask->SetFillAmount(0);
    Scheduler().CancelInvoke(this);
    isAvailable = true;
    return;
  }
  AnimateMask(left / cooldown, left);
  SetInvokeCooldown(left);
}

// ---- the bag ----

void InventoryButton::Awake() { Instance = this; }

void InventoryButton::OnDestroy() {
  EventManager::TargetDone.Remove(this, &InventoryButton::EventManager_TargetDone);
  // A newer bag may have taken Instance over, so it is cleared only when it still points here.
  if (Instance == this) Instance = nullptr;
}

void InventoryButton::Start() {
  // Items must be bound before Init, because each slot's Init takes its icon and grey state from
  // the item.
  ReadData();
  Init();
}

ItemButton* InventoryButton::Slot(int id) const {
  // Matches on the slot's id, not on its place in the list.
  for (const auto& slot : myItemButton)
    if (slot && slot->id == id) return slot.Get();
  return nullptr;
}

void InventoryButton::ReadData() {
  for (const auto& handle : myItemButton) {
    ItemButton* slot = handle.Get();
    if (!slot) continue;
    IBattleItem* item = ItemHooks::items ? ItemHooks::items->Item(slot->id) : nullptr;
    if (item) {
      auto row = Data::BaseData::Instance().GetLocalData<LocalData::PowerUpItemData>(LocalDataType::Item, slot->id);
      if (row) {
        item->SetData(*row);
      } else {
        Log::Error("[GamePlay] no power-up row " + std::to_string(slot->id) + "; its slot is disabled");
        // An item without its data row is dropped, which leaves the slot grey and its presses
        // ignored.
        item = nullptr;
      }
    }
    slot->SetItem(item);
  }
}

void InventoryButton::Init() {
  RestoreState();
  if (myImage) myImage->SetGrey(false);
  NumberItem = StartGameData::numberItem();
  ShowNumberItem();
  for (const auto& slot : myItemButton)
    if (slot) slot->Init();
  ShowButton();
}

void InventoryButton::RestoreState() {
  // selectID is left alone on purpose of order: the tap handler closes the bag first and looks up
  // the chosen slot afterwards.
  isSelected = false;
  if (itemBar) itemBar->SetActive(false);
  if (myImage) myImage->SetSpritePath(bagSprite);
  if (selectedImage) selectedImage->SetActive(false);
}

void InventoryButton::ShowNumberItem() {
  if (!ItemLb) return;
  engine::GameObject* badge = ItemLb->gameObject().parent();
  const GameMode mode = StartGameData::selectedMode();
  // These modes hide the counter, but NumberItem still falls with each use and still gates the
  // bag.
  if (mode == GameMode::CAMPAIGN || mode == GameMode::HERO_TRIAL || mode == GameMode::CHALLENGE) {
    if (badge) badge->SetActive(false);
    ItemLb->SetText("");
    return;
  }
  if (badge) badge->SetActive(true);
  ItemLb->SetText(std::to_string(std::max(0, NumberItem)));
}

void InventoryButton::OnPressed() {
  UIManager* hud = UIManager::Instance;
  if (isSelected) {
    // Hidden directly, so the bar goes away even when there is no UIManager to close it.
    if (itemBar) itemBar->SetActive(false);
    if (hud) hud->CloseCurrentUI(true);
    return;
  }
  if (NumberItem > 0) {
    if (hud) hud->TryOpenUI(this);
    return;
  }
  if (myImage) myImage->SetGrey(true);
}

void InventoryButton::Open() {
  EventManager::OnDeselectUnit(UIManager::Instance ? UIManager::Instance->currentUnit : nullptr);
  if (itemBar) itemBar->SetActive(true);
  isSelected = true;
}

void InventoryButton::Close() {
  RestoreState();
  EventManager::TargetDone.Remove(this, &InventoryButton::EventManager_TargetDone);
}

void InventoryButton::OnItemSelected(int id) {
  ItemButton* slot = Slot(id);
  if (!slot || !slot->myItem()) return;
  if (selectedImage) selectedImage->SetActive(true);
  selectID = id;
  if (myImage) myImage->SetSpritePath(slot->myItem()->Icon());
  if (itemBar) itemBar->SetActive(false);
  if (UIManager* hud = UIManager::Instance) hud->SetUIState(UI_STATE::TARGET);
  // Choosing a second item before the tap must not add a second subscription; one tap uses one
  // item.
  EventManager::TargetDone.Remove(this, &InventoryButton::EventManager_TargetDone);
  EventManager::TargetDone.Add(this, &InventoryButton::EventManager_TargetDone);
}

void InventoryButton::EventManager_TargetDone(engine::Vec3 point, bool isSuccess) {
  // Comes before the checks, so a failed tap ends the aiming too, without costing an item.
  Close();
  // Close was called directly rather than through the UIManager, so its pointer to this bag is
  // cleared here.
  if (UIManager* hud = UIManager::Instance; hud && hud->currentUI == this) hud->currentUI = nullptr;
  if (!isSuccess || NumberItem <= 0) return;
  ItemButton* slot = Slot(selectID);
  IBattleItem* item = slot ? slot->myItem() : nullptr;
  if (!item) return;
  item->Init({point.x, point.y, point.y / 10});
  slot->UseItem();
  // The battle's allowance is counted apart from the saved stock, which UseItem has already
  // reduced.
  --NumberItem;
  ShowNumberItem();
}

void InventoryButton::HideButton() {
  // The button stays visible: it turns grey and stops taking presses.
  if (button) button->SetInteractable(false);
  if (myImage) myImage->SetGrey(true);
}

void InventoryButton::ShowButton() {
  if (button) button->SetInteractable(true);
  if (myImage) myImage->SetGrey(false);
}

}  // namespace Gameplay
