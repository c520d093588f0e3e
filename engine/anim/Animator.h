// Animator: plays an AnimatorController on its object, one state at a time
// (no blending), driven by parameters, and sends the clips' timed events to the
// object's components as named messages (GameObject::SendMessage). The
// AnimatorSystem ticks every enabled animator in the Animation phase of the
// frame, with scaled time or, when asked, unscaled time.
//
// One tick of d = frame delta x speed (nothing at all happens when d is 0:
// no time, no transition, no event):
//   1. Transitions are tried at the current point (parameters set by this frame's
//      updates count). Condition-only transitions are always candidates; one with
//      an exit time only once the clip has reached that point (for a looping clip
//      with exit time below 1, from that point to the end of each loop).
//   2. Time advances. The clip's own time runs at d x state speed x its speedParam.
//      Events fire when the advance crosses them: those in (previous time, new time],
//      in time order, once per loop for looping clips; on entering a state the
//      start is included, so an event at 0 fires on the state's first tick and then
//      at each loop start. A non-looping clip stops at its end (normalizedTime keeps
//      growing past 1) and fires nothing more.
//   3. If the advance crosses an exit-time point whose transition's conditions hold
//      there, time stops at that point: the old state's events up to and including
//      the point fire, the transition is taken, and the rest of the delta plays in
//      the new state from 0 (its events from 0 on fire in the same tick, those at 0
//      even when no time is left), and so on.
//      So in a frame with a transition: events of the old state first (none when the
//      transition was taken at the start of the tick), then those of the new state;
//      nothing is lost or fired twice. A state left at the instant it was entered
//      (a condition already held) plays nothing, unless its clip is instant (length
//      0), whose events fire on entry. At most 16 transitions are taken per tick.
//   4. A message handler may set parameters (seen at the next transition point);
//      when it calls Play, Rebind, swaps the controller or disables the animator,
//      the rest of the tick is dropped (the new state's events start next tick).
// Points closer than kTimeTolerance (Time.h) count as reached, so frame steps
// that add up to an event's time fire it on that frame, as a wait of the same
// length ends on it.
//
// Parameters are addressed by name or by AnimatorHash / Animator::StringToHash.
// Unknown parameters and wrong types are logged once per controller and ignored.
// Play, SetRuntimeAnimatorController and Rebind take effect at once (state info
// reflects them).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipVisual.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorSystem;
class SpriteRenderer;

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

// A copy of the current state as game code reads and caches it.
struct AnimatorStateInfo {
  int shortNameHash = 0;
  int tagHash = 0;
  // Seconds played / clip length: the whole part counts loops; past 1 for a
  // finished non-looping clip. 1 for an instant (length 0) clip once played.
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;  // the state's own speed times its speed parameter
  bool loop = false;

  bool IsName(std::string_view name) const { return AnimatorHash(name) == shortNameHash; }
  bool IsName(int hash) const { return hash == shortNameHash; }
  bool IsTag(std::string_view tag) const { return AnimatorHash(tag) == tagHash; }
  bool IsTag(int hash) const { return hash == tagHash; }
};

class Animator final : public ComponentT<Animator> {
 public:
  Animator() = default;

  static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // The controller's path below data/anims (without ".json"), loaded through the
  // AnimatorSystem when the animator wakes (templates list it as "controller").
  const std::string& controllerPath() const { return controllerPath_; }
  void SetControllerPath(std::string path);
  // Swaps the controller at run time: bool, float and int values whose name and
  // type exist in the new controller are kept, the rest take its defaults;
  // pending triggers are dropped; the new default state starts at 0.
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  // 0 freezes the animator (no time, no transitions, no events); negative is 0.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  // Off (the default): disabling the animator (a pooled object put back)
  // rebinds it, so it comes back in its default state with parameter defaults.
  // Values and controllers set before it is enabled again survive, whatever the
  // order of the components whose enable hooks set them.
  bool keepStateOnDisable = false;

  // Triggers stay set until a transition consumes them or ResetTrigger.
  void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(AnimatorHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(AnimatorHash(name)); }
  int GetInteger(int id) const;
  // Whether a trigger is still waiting to be consumed.
  bool IsTriggerSet(int id) const;
  bool HasParameter(int id) const;

  // Only layer 0 exists; any layer gives its state. An empty info without a controller.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool HasState(int layer, int stateHash) const;

  // Jumps to the state at a normalised time (0 restarts it; events at that very
  // point fire on the next tick). An unknown state is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0) { Play(AnimatorHash(state), normalizedTime); }
  void Play(int stateHash, float normalizedTime = 0);
  // Parameters back to their defaults and the default state from 0.
  void Rebind();
  // The first touch of a life (a setter, Play, a controller swap, or Awake,
  // whichever comes first) loads the controller named by the path, or restarts
  // a copied one from its defaults. Enable hooks of components before the
  // animator on its object run before its Awake, and must not lose what they set.

  // What the clips show (ClipVisual.h) goes to this renderer: the one named in
  // the template ("spriteRenderer"), else the one on the animator's object,
  // else the first below it. "clipFrames" in a template gives states frame
  // lists by name: ["attack", "orc_grunt/attack", "walk", "orc_grunt/walk"].
  const std::vector<std::string>& clipFrames() const { return clipFrames_; }
  void SetClipFrames(std::vector<std::string> stateAndListNames);

  // One tick of `deltaTime` seconds (the system passes the frame delta of the
  // update mode), then the clip's visuals are sampled. Public for tools and tests.
  void Advance(double deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class AnimatorSystem;

  void Bind();
  void Tick(double deltaTime);
  // The tick's full loop (transitions, events, exit times) for `budget` animator seconds.
  void TickThrough(double budget);
  void SampleVisuals();
  int Parameter(int id, AnimatorParameterType type, const char* use) const;
  void Enter(int state, double time);
  void Wrap(const AnimatorState& state);
  double StateRate(const AnimatorState& state) const;
  bool Due(const AnimatorTransition& t, const AnimatorState& s) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool TryTransitions(bool withExitTime);
  bool TryList(const std::vector<AnimatorTransition>& list, bool withExitTime, bool exitTimesOnly);
  // Parameter writes: a change moves valuesVersion_ on.
  void WriteInt(int index, int value);
  void WriteFloat(int index, float value);
  double NextExitPoint(const AnimatorState& s, double after, bool inclusive, double until) const;
  void AddExitPoints(const std::vector<AnimatorTransition>& list, const AnimatorState& s, double after,
                     bool inclusive, double until, double& best) const;
  bool FireEvents(const AnimatorState& s, double from, bool inclusive, double to, uint32_t serial,
                  std::shared_ptr<const AnimatorController>& keep);
  bool Interrupted(uint32_t serial) const;
  void Warn(int key, std::string_view text) const;

  // What every tick reads comes first, next to the object's own identity:
  // a battle ticks a hundred animators a frame, each in memory of its own.
  std::shared_ptr<const AnimatorController> controller_;
  // A copy wakes, registers and rebinds on its own.
  struct Life {
    AnimatorSystem* system = nullptr;
    int index = -1;  // slot in the system's list
    bool bound = false;  // see Bind
    Life() = default;
    Life(const Life&) {}
    Life& operator=(const Life&) { return *this; }
  };
  Life slot_;
  int state_ = -1;
  float speed_ = 1;
  double time_ = 0;       // seconds into the clip; within the current loop for looping clips
  double loops_ = 0;      // loops completed by a looping clip
  uint32_t serial_ = 0;  // bumped by Play, Rebind, controller swaps and disabling
  // Conditions read only the values, so once every transition without an exit
  // time failed in a state, they fail again there until a value changes: a
  // tick then tries the exit-time ones alone.
  uint32_t valuesVersion_ = 0;  // moved on by every change of values_ or the controller
  uint32_t failedVersion_ = 0;
  int failedState_ = -1;  // none
  bool entered_ = false;  // the state has not been advanced since it was entered
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  std::vector<AnimatorValue> values_;
  ClipVisualPlayer visuals_;
  std::string controllerPath_;
  std::vector<std::string> clipFrames_;
  Handle<SpriteRenderer> spriteRenderer_;
};

}  // namespace engine
