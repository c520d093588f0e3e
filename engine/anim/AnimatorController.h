// Animator controllers: the states, parameters, transitions and timed events of
// an object's animations, read from data and shared, immutable, by every
// Animator (and SkeletonAnimation) that plays them. Units attack, cast and
// finish moves through these events, so a controller file is gameplay data.
//
// Format (data/anims/<name>.json; only "states" is required):
//
//   { "parameters": { "attack": "trigger", "die": "trigger", "moving": true,
//                     "move_speed": 1.0, "attack_speed": 1.0, "pos": 0 },
//     "default": "walk",
//     "states": [
//       { "name": "walk", "tag": "move", "length": 1.0, "loop": true, "speedParam": "move_speed",
//         "events": [ { "time": 0.25, "name": "Step" }, { "at": 0.75, "name": "Step", "arg": 2 } ] },
//       { "name": "idle", "length": 0.5, "loop": true },
//       { "name": "attack", "length": 0.6, "speedParam": "attack_speed", "then": "walk",
//         "events": [ { "time": 0.4, "name": "Attack" } ] },
//       { "name": "die", "length": 1.2, "events": [ { "at": 1, "name": "OnDeathEnd" } ] } ],
//     "transitions": [
//       { "from": "any", "to": "die", "when": ["die"] },
//       { "from": "any", "to": "attack", "when": ["attack"] },
//       { "from": "walk", "to": "idle", "when": ["!moving"] },
//       { "from": "idle", "to": "walk", "when": ["moving", "move_speed > 0.1"] } ],
//     "skins": ["default", "gold"] }
//
// parameters  name -> "trigger" | "bool" | "float" | "int" (default false / 0), or a
//             default value: true/false is a bool, a number written with a fraction
//             or exponent (1.0) a float, a whole number (1) an int.
// states      name (unique), tag (""), length in seconds (1; 0 is an instant clip,
//             else 0.001 to 3600), loop (false), speed (1; -100 to 100), speedParam (a
//             float parameter multiplying the speed), events, then (a state to go to
//             when the clip ends: a transition at exit time 1 without conditions, tried
//             after the state's listed ones).
// events      time in seconds or "at" in normalised time (0..1), name (the message sent
//             to the object's components), optional arg (int, float or string).
// transitions from (a state name or "any"), to, when (conditions that must all hold),
//             exitTime (normalised, 0 to 1000; present = "has exit time": the transition is only
//             possible from that point of the clip on, see Animator.h), self ("any"
//             only: may re-enter the current state; default true when the transition
//             uses a trigger, false otherwise, so a bool-driven one does not restart
//             its target every frame).
// conditions  "p" (trigger set / bool true), "!p" (bool false), "p == v", "p != v"
//             (bool or int), "p > v", "p < v" (float or int).
// skins       skin names offered to SkeletonAnimation; the Animator ignores them.
// A state may also carry what its clip shows: "frames", "frameRate",
// "frameTimes" and "curves" (format in ClipVisual.h).
// default     the state entered first; the first state when absent.
//
// Transitions are tried in order: every "any" transition first (file order), then
// those of the current state (file order, its "then" last); the first whose
// conditions hold is taken and consumes the triggers it tested.
//
// Bad input is logged with the file's name and skipped piece by piece (a state,
// transition, condition or event; a length, speed, loop, exitTime or self of the
// wrong type or out of its range drops its state or transition); a file that is
// not JSON or has no valid state gives no controller. Parse never throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipVisual.h"
#include "engine/core/Message.h"

namespace engine {

class Logger;

// The id of a state, tag or parameter name (32-bit FNV-1a; "" is 0). Stable
// across runs and platforms, so game code may keep such ids as constants.
constexpr int AnimatorHash(std::string_view name) {
  if (name.empty()) return 0;
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

enum class AnimatorParameterType : uint8_t { Trigger, Bool, Float, Int };

// A parameter's value; bools and triggers use `i` (0 or 1).
struct AnimatorValue {
  float f = 0;
  int i = 0;
};

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorValue defaultValue;
};

enum class AnimatorConditionOp : uint8_t { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters()
  AnimatorConditionOp op = AnimatorConditionOp::If;
  float threshold = 0;     // floats
  int intThreshold = 0;    // ints and bools
};

inline constexpr int kAnyState = -1;

struct AnimatorTransition {
  int from = kAnyState;  // state index or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalised
  bool canTransitionToSelf = false;
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip, within [0, length]
  std::string name;
  MessageId message;
  MessageArg arg;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::string tag;
  int tagHash = 0;
  float length = 1;
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;  // index of a float parameter, or -1
  std::vector<AnimationEvent> events;  // sorted by time, file order among equals
  std::vector<AnimatorTransition> transitions;
  bool anyExitTime = false;  // whether one of `transitions` has an exit time
  ClipVisual visual;  // frames and curves, when the clip shows any
};

class AnimatorController {
 public:
  // Parses the format above. `source` names the file in log lines. Null when the
  // text is not JSON or yields no valid state.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string_view source,
                                                        Logger& log);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyTransitions_; }
  // Whether one of the "any" transitions has an exit time.
  bool anyStateExitTime() const { return anyExitTime_; }
  const std::vector<std::string>& skins() const { return skins_; }
  int defaultState() const { return defaultState_; }

  // Index of the state or parameter with that name or hash, or -1.
  int FindState(int hash) const;
  int FindState(std::string_view name) const { return FindState(AnimatorHash(name)); }
  int FindParameter(int hash) const;
  bool HasSkin(std::string_view skin) const;

 private:
  friend class AnimatorControllerReader;
  std::string name_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> anyTransitions_;
  std::vector<std::string> skins_;
  int defaultState_ = 0;
  bool anyExitTime_ = false;
};

}  // namespace engine
