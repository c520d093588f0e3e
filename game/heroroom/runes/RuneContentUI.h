// What the rune screen's panels share: the kinds of result a panel reports
// and the base of the four panels and the rune menu. A panel reports every
// action through one callback with a RuneCallbackType and the rune; the
// panel switcher (RuneComposeController) decides what shows next.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/profile/runes/RuneItem.h"

namespace HeroRoom {

enum class RuneCallbackType {
  Menu,
  Compose,
  Enhance,
  Sell,
  Equip,
  UnEquip,
  Exit,
  ComposeComplete,
  EnhanceComplete,
  SellComplete,
  UnEquipOtherSet,
};

using RuneCallback = std::function<void(RuneCallbackType, const Data::RuneItemRef&)>;

class RuneContentUI : public engine::ComponentT<RuneContentUI> {
 public:
  RuneCallback callback;
  Data::RuneItemRef data;
  int heroId = 0;
  bool isUpdateAnimation = false;

  void SetUpdateAnimation(bool value) { isUpdateAnimation = value; }
  virtual void SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) {
    callback = std::move(onResult);
    data = rune;
    (void)hero;
  }
  virtual void SetData(int hero, RuneCallback onResult) {
    heroId = hero;
    callback = std::move(onResult);
  }

 protected:
  void Report(RuneCallbackType type, const Data::RuneItemRef& rune) const {
    if (callback) {
      RuneCallback keep = callback;  // the callee may replace ours
      keep(type, rune);
    }
  }
};

}  // namespace HeroRoom
