// A hero's skins, on its template: skin 0 is the hero as it comes, the
// others are offered in the hero room. Each skin has its index, whether it is
// held back (isLock: shown, not offered), a price (unused: skins are free),
// its picture and its animator controller. In the template the skins are
// parallel lists: "index", "isLock" (0 or 1), "price", "skillImg" and
// "animator"; a list shorter than "index" leaves the missing fields empty.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

struct SkinHero {
  std::string animator;  // animator controller path
  std::string skillImg;  // picture path
  int index = 0;
  int price = 0;
  bool isLock = false;
};

class BaseHeroSkinModule final : public engine::ComponentT<BaseHeroSkinModule> {
 public:
  std::vector<SkinHero> skins;
  void VisitFields(engine::FieldVisitor& visitor) override;
};
