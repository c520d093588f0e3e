// What a reward, gift or price names: the shell's item kinds under the
// configuration's name. Stored as integers in tables and in the profile.
#pragma once

#include "game/foundation/ItemKind.h"

using ItemType = ItemKind;

enum class SpecialItemType { Rune5Star, RandomRune3Star, RandomRune4Star, RandomRune5Star, None };

// The event kind a triple-event gift belongs to (its record id).
namespace GameEvent {
enum class TripleEventType { COMPLETE_MAP_5_3_STAR, EQUIP_6_RUNE_3_STAR_ANY_HERO, EQUIP_6_RUNE_5_STAR_ANY_HERO, NONE };
}  // namespace GameEvent
using GameEvent::TripleEventType;
