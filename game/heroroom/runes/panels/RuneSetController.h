// The five rune sets on a tab bar: a tab shows its set when unlocked, and
// only the next set to buy shows its unlock button (sets 0 and 1 are free,
// 2 to 4 bought in order at the prices of chest row 0). Selecting an
// unlocked tab makes its set the one in use (saved) and shows the selected
// hero's slots in it; a locked tab is refused and the tab of the set in use
// is selected again. An unlock tests the lock and the price again when the
// answer comes, so two yes answers pay once.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace LocalData {
class RewardItemData;
}

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

class ShopTabbarWidget;

namespace HeroRoom {

class RuneListHero;
class RuneListItem;

class RuneSetTabItemUI final : public engine::ComponentT<RuneSetTabItemUI> {
 public:
  engine::Handle<engine::GameObject> setGo, unlockGo, lockedGo;
  int setIndex = 0;
  std::function<void(int)> onClickUnlock;

  void SetData(bool unlocked, bool showUnlock, std::function<void(int)> onUnlock);
  void OnClickUnLock();
};

class RuneSetController final : public engine::ComponentT<RuneSetController> {
 public:
  static constexpr int kSets = 5;

  int runeSetIndex = 0;
  engine::Handle<RuneListItem> items;
  engine::Handle<RuneListHero> heros;
  engine::Handle<ShopTabbarWidget> tabbar;
  std::array<engine::Handle<RuneSetTabItemUI>, kSets> listRuneSet;

  void SetsIndex(int index);
  void CheckShowRuneSetUI();
  void OnTabbarChanged(int index);
  void UpdateChangeSetsData(int index);
  void UpdateChangeSetUI();
  void HandleOnClickUnlock(int setIndex);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  // The price of a set (2 to 4), or none.
  static std::shared_ptr<LocalData::RewardItemData> UnlockPrice(int setIndex);

  static RuneSetController& Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at);

 private:
  void Unlock(int setIndex);
};

}  // namespace HeroRoom
