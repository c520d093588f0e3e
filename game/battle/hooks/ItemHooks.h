// The power-up item objects of the bag's slots, a later part of the game. The
// bag reaches each through this view; the items part registers the source.
// With none registered every slot is empty and disabled.
#pragma once

#include <string>

#include "engine/core/Vector.h"

namespace LocalData {
class PowerUpItemData;
}

namespace Gameplay {

class IBattleItem {
 public:
  virtual ~IBattleItem() = default;
  virtual int Id() const = 0;
  virtual float Cooldown() const = 0;  // seconds; 0 or less: usable again at once
  virtual std::string Icon() const = 0;
  virtual void SetData(const LocalData::PowerUpItemData& row) = 0;
  // Acts at the point (x, y, y / 10).
  virtual void Init(engine::Vec3 position) = 0;
};

class IBattleItems {
 public:
  virtual ~IBattleItems() = default;
  // The item object of power-up id in this battle, or null.
  virtual IBattleItem* Item(int id) = 0;
};

struct ItemHooks {
  static inline IBattleItems* items = nullptr;
};

}  // namespace Gameplay
