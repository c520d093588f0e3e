// The HUD's power-up bag and its item slots. The bag opens a bar of slots
// (slot i holds power-up i); choosing a slot puts the HUD in TARGET and the
// next ground tap uses the item there: the item acts, one is taken from the
// saved stock, the slot cools down and the battle's allowance drops by one.
// The allowance shows on the bag only in modes where it is a real limit.
//
// Slot cooldowns run on the delayed-callback scheduler (battle time); the
// mask's fill, animated on battle time too, is the share still to go and is
// what UpdateTimeRemainCooldown reads back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "game/battle/hud/UIGameplay.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay {

class IBattleItem;
class InventoryButton;

class ItemButton : public engine::ComponentT<ItemButton> {
 public:
  int id = 0;  // the power-up of this slot
  engine::Handle<engine::Text> quantity;
  engine::Handle<engine::Image> myImage;
  engine::Handle<engine::Image> mask;
  engine::Handle<engine::Text> cooldownLb;  // test builds: seconds left
  engine::Handle<InventoryButton> inventoryButton;
  bool isAvailable = true;

  // The slot's item object, from ItemHooks at set-up; null leaves the slot disabled.
  IBattleItem* myItem() const { return run_.item; }
  void SetItem(IBattleItem* item) { run_.item = item; }

  void OnEnable() override;
  void OnDestroy() override;
  void Init();
  void OnPressed();
  void UseItem();
  void UpdateTimeRemainCooldown(float increment);
  void RefreshQuantity();
  // The cooldown in seconds (0 when the slot has no item).
  float Cooldown() const;

 private:
  void SetInvokeCooldown(float time);
  void CanUseAgain() { isAvailable = true; }
  void AnimateMask(float from, float seconds);
  struct Run {
    IBattleItem* item = nullptr;
    engine::Tween maskTween;
  };
  engine::FreshOnCopy<Run> run_;
};

class InventoryButton : public engine::ComponentT<InventoryButton>, public UIGameplay {
 public:
  static inline InventoryButton* Instance = nullptr;

  bool isSelected = false;
  engine::Handle<engine::Image> myImage;
  engine::Handle<engine::GameObject> selectedImage;
  engine::Handle<engine::GameObject> itemBar;
  std::string bagSprite = "UI/Battle/item_bag";
  std::vector<engine::Handle<ItemButton>> myItemButton;
  engine::Handle<engine::Text> ItemLb;  // its parent is the counter badge
  engine::Handle<engine::Button> button;
  int selectID = -1;
  int NumberItem = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open() override;
  void Close() override;
  UI_STATE GetUIType() const override { return UI_STATE::NORMAL; }

  void OnPressed();
  void OnItemSelected(int id);
  void HideButton();
  void ShowButton();
  void ShowNumberItem();
  void EventManager_TargetDone(engine::Vec3 point, bool isSuccess);
  ItemButton* Slot(int id) const;

 private:
  void ReadData();
  void Init();
  void RestoreState();
};

}  // namespace Gameplay
