// The enumerations the hero unit and its modules share. They travel as their
// integer values (templates, saved states), so the numbers are fixed.
#pragma once

enum class StateUnit { IDLE = 0, RALLY = 1, ATTACK = 2, DIE = 3, MOVE = 4, SKILL = 5, NONE = 6 };

// How a move is made: a straight line, or through the path agent.
enum class HeroMoveType { NOT_AI = 0, AI = 1 };

// The kind of move a movement module runs; the base module only makes NORMAL ones.
enum class MoveType { NORMAL = 0, FLY = 1, TELEPORT = 2, JUMP = 3 };

// The sound sets of a hero's sound module.
enum class SoundType {
  ATTACK = 0, ATTACK_RANGE = 1, SKILL0 = 2, SKILL1 = 3, SKILL2 = 4, SKILL3 = 5,
  TAKEDAMAGE = 6, DIE = 7, VOICE_HERO = 8, VOICE_SKILL0 = 9
};

// Where a skill goes when the skill module collects them: AUTO to the
// passive list, CONTROL to the active list (the skill button).
enum class SkillType { AUTO = 0, CONTROL = 1 };
// A passive-list skill: PASSIVE is never cast by the hero core; ACTIVE is cast
// in place of an attack when its condition holds.
enum class AutoSkillType { PASSIVE = 0, ACTIVE = 1 };
