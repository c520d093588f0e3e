// The enumerations every fighting unit shares. They travel as their integer
// values (tables, templates, events), so the numbers are fixed.
#pragma once

#include "game/config/names/GameConstants.h"  // UnitSize, with its display scales

enum class DamageType { PHYSICS = 0, MAGIC = 1, DIRECT = 2, DIRECT_IGNORE_RESISTANCE = 3 };
enum class AttackType { MELEE = 0, RANGED = 1, DAMAGE_OVER_TIME = 2, AOE = 3 };
enum class UnitType { GROUND = 0, FLY = 1, TOWER = 2, HERO = 3, CASTER = 4, BOSS = 5 };

// The stats a timed effect may raise or lower.
enum class StatType { HEALTH, MOVE_SPEED, ATTACK_SPEED, ARMOR, RESISTANCE, DAMAGE, CRIT_RATE, CRIT_DAMAGE, LIFE_STEAL };

// Words a floating combat text can show (the numbers are the text effect's).
enum class TEXT_TYPE { EXPLODE = 0, MAGIC = 1, BOW = 2, MELEE = 3, CRIT = 4, HEADSHOT = 5, ATK_SPEED = 6 };

// Kinds of timed effects, as the arrival rule, the boss rule and removal by type see them.
enum class EFFECT_TYPE {
  NONE = 0, SLOW = 1, DOT = 2, BUFF = 3, STUN = 4, SILENT = 5, BLEED = 6, DEBUFF = 7, PURIFY = 8,
  IMMORTAL = 9, UNDYING = 10, ATTACK_DAMAGE = 11, LIFE_STEAL = 12, CRIT_RATE = 13, CRIT_DAMAGE = 14,
  MOVE_SPEED = 15, EFFECT_BUFF = 16
};
