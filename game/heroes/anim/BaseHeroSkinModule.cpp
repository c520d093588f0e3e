/*
 * Turns the skins into parallel lists for the visitor and builds them again from the lists, so one
 * method serves both a visitor that reads and one that fills.
 */
#include "game/heroes/anim/BaseHeroSkinModule.h"

#include <algorithm>

#include "engine/core/Fields.h"

void BaseHeroSkinModule::VisitFields(engine::FieldVisitor& visitor) {
  std::vector<int> index, isLock, price;
  std::vector<std::string> skillImg, animator;
  for (const SkinHero& skin : skins) {
    index.push_back(skin.index);
    isLock.push_back(skin.isLock ? 1 : 0);
    price.push_back(skin.price);
    skillImg.push_back(skin.skillImg);
    animator.push_back(skin.animator);
  }
  visitor.Field("index", index);
  visitor.Field("isLock", isLock);
  visitor.Field("price", price);
  visitor.Field("skillImg", skillImg);
  visitor.Field("animator", animator);
  // The length of index decides how many skins there are; the bounds checks below leave defaults
  // where another list is shorter.
  skins.assign(index.size(), SkinHero{});
  for (size_t i = 0; i < index.size(); ++i) {
    skins[i].index = index[i];
    if (i < isLock.size()) skins[i].isLock = isLock[i] != 0;
    if (i < price.size()) skins[i].price = price[i];
    if (i < skillImg.size()) skins[i].skillImg = skillImg[i];
    if (i < animator.size()) skins[i].animator = animator[i];
  }
}
