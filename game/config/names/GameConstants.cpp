/*
 * Looks up the six sorting-layer ids by name, once, during static initialisation, and maps a
 * unit's size class to its display scale.
 */
#include "game/config/names/GameConstants.h"

#include "engine/render/SortingLayer.h"

const int SortingLayerConstants::MAP = engine::SortingLayer::NameToID("map");
const int SortingLayerConstants::UNIT = engine::SortingLayer::NameToID("unit");
const int SortingLayerConstants::BULLET = engine::SortingLayer::NameToID("bullet");
const int SortingLayerConstants::DEFAULT = engine::SortingLayer::NameToID("default");
const int SortingLayerConstants::UI = engine::SortingLayer::NameToID("UI");
const int SortingLayerConstants::EFFECT = engine::SortingLayer::NameToID("Effect");

float UnitSizeConstants::GetUnitSize(UnitSize size) {
  switch (size) {
    case UnitSize::TINY:
      return TINY;
    case UnitSize::HERO:
      return HERO_SIZE;
    case UnitSize::MINIBOSS:
      return MINI_BOSS;
    case UnitSize::BOSS:
      return BOSS;
    // Reached only by a value cast from outside the enum, since all four classes have a case
    // above.
    default:
      return 1.0f;
  }
}
