#include "engine/anim/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr double kEpsilon = kTimeTolerance;
constexpr int kMaxTransitionsPerTick = 16;
constexpr int kMaxStepsPerTick = 1024;
// A huge step over a tiny looping clip fires at most this many loops of events.
constexpr int kMaxLoopsPerTick = 1000;
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr int kHopsWarning = 0x7fff0001;

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
  }
  return "?";
}

}  // namespace

// --- life cycle ---------------------------------------------------------------

void Animator::Awake() { Bind(); }

// An animator that is not on an object yet (no engine) binds when it joins one.
void Animator::Bind() {
  if (slot_.bound || !IsAlive()) return;
  slot_.bound = true;
  slot_.system = &engine().Service<AnimatorSystem>();
  if (!controller_ && !controllerPath_.empty()) {
    SetRuntimeAnimatorController(slot_.system->LoadController(controllerPath_));
    return;
  }
  Rebind();
}

void Animator::OnEnable() {
  Bind();
  slot_.system->Register(*this);
  SampleVisuals();
}

void Animator::OnDisable() {
  ++serial_;
  slot_.system->Unregister(*this);
  if (!keepStateOnDisable) Rebind();
}

void Animator::VisitFields(FieldVisitor& visitor) {
  visitor.Field("controller", controllerPath_);
  visitor.Field("speed", speed_);
  bool unscaled = updateMode_ == AnimatorUpdateMode::UnscaledTime;
  visitor.Field("unscaledTime", unscaled);
  updateMode_ = unscaled ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal;
  visitor.Field("keepStateOnDisable", keepStateOnDisable);
  visitor.Field("clipFrames", clipFrames_);
  visitor.Field("spriteRenderer", spriteRenderer_);
  speed_ = std::max(speed_, 0.0f);
}

void Animator::SetClipFrames(std::vector<std::string> stateAndListNames) {
  clipFrames_ = std::move(stateAndListNames);
  visuals_.Unbind();
}

// Binds the visuals again whenever the controller changed since. Every
// animator's every frame: inline.
[[gnu::always_inline]] inline void Animator::SampleVisuals() {
  if (!controller_ || state_ < 0 || !IsAlive()) return;
  if (visuals_.boundTo() != controller_.get()) {
    SpriteRenderer* target = spriteRenderer_.Get();
    if (!target) target = GetComponent<SpriteRenderer>();
    if (!target) target = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    visuals_.Bind(engine(), controller_, clipFrames_, target);
  }
  // Many animators only drive logic (no frames, no curves): no call for them.
  if (visuals_.showsAnything()) visuals_.Sample(controller_->states()[state_], state_, time_);
}

void Animator::SetControllerPath(std::string path) {
  controllerPath_ = std::move(path);
  if (slot_.system) SetRuntimeAnimatorController(slot_.system->LoadController(controllerPath_));
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  // A swap is a binding of its own: the path's controller is not loaded for it.
  if (!slot_.bound && IsAlive()) {
    slot_.bound = true;
    slot_.system = &engine().Service<AnimatorSystem>();
  }
  if (controller == controller_) return;
  // Built in a buffer kept for every swap, then copied into the animator's own
  // (which keeps its room): a controller swap mid-battle allocates nothing.
  thread_local std::vector<AnimatorValue> values;
  values.clear();
  if (controller) {
    values.reserve(controller->parameters().size());
    for (const AnimatorParameter& p : controller->parameters()) {
      AnimatorValue v = p.defaultValue;
      if (controller_ && p.type != AnimatorParameterType::Trigger) {
        int old = controller_->FindParameter(p.hash);
        if (old >= 0 && controller_->parameters()[old].type == p.type) v = values_[old];
      }
      values.push_back(v);
    }
  }
  values_.assign(values.begin(), values.end());
  controller_ = std::move(controller);
  ++serial_;
  ++valuesVersion_;
  if (controller_) {
    Enter(controller_->defaultState(), 0);
  } else {
    state_ = -1;
  }
}

void Animator::Rebind() {
  Bind();
  ++serial_;
  if (!controller_) return;
  const auto& params = controller_->parameters();
  values_.resize(params.size());
  for (size_t i = 0; i < params.size(); ++i) values_[i] = params[i].defaultValue;
  ++valuesVersion_;
  Enter(controller_->defaultState(), 0);
}

void Animator::Play(int stateHash, float normalizedTime) {
  Bind();
  if (!controller_) return;
  int index = controller_->FindState(stateHash);
  if (index < 0) {
    if (slot_.system)
      Warn(stateHash, "[Animator] \"" + name() + "\": no state #" + std::to_string(stateHash) + " in " +
                        controller_->name());
    return;
  }
  ++serial_;
  Enter(index, std::max(0.0, static_cast<double>(normalizedTime) * controller_->states()[index].length));
}

// Runs in every tick of every animator: inline.
[[gnu::always_inline]] inline void Animator::Wrap(const AnimatorState& s) {
  const double L = s.length;
  if (!s.loop || L <= 0 || time_ + kEpsilon < L) return;
  const double crossed = std::floor((time_ + kEpsilon) / L);
  time_ -= crossed * L;
  loops_ += crossed;
  // After a step of absurdly many loops the subtraction is all rounding error.
  if (!(time_ > -2 * kEpsilon && time_ < L)) time_ = std::fmod(std::fmod(time_, L) + L, L);
}

void Animator::Enter(int state, double time) {
  state_ = state;
  time_ = time;
  loops_ = 0;
  entered_ = true;
  Wrap(controller_->states()[state]);
}

// --- parameters -----------------------------------------------------------------

void Animator::Warn(int key, std::string_view text) const { slot_.system->WarnOnce(controller_.get(), key, text); }

int Animator::Parameter(int id, AnimatorParameterType type, const char* use) const {
  if (!controller_) return -1;
  int index = controller_->FindParameter(id);
  // Warnings need the object's name: an animator not yet on an object stays
  // quiet. A parameter already warned about is not worded again: a unit that
  // sets an unknown trigger every attack must not build a line each time.
  auto quiet = [&] { return !slot_.system || slot_.system->Warned(controller_.get(), id); };
  if (index < 0) {
    if (!quiet())
      Warn(id, "[Animator] \"" + name() + "\": " + use + " of a parameter #" + std::to_string(id) + " that " +
                 controller_->name() + " does not have");
    return -1;
  }
  if (controller_->parameters()[index].type != type) {
    if (!quiet())
      Warn(id, "[Animator] \"" + name() + "\": " + use + " of parameter \"" + controller_->parameters()[index].name +
                 "\", which is a " + TypeName(controller_->parameters()[index].type));
    return -1;
  }
  return index;
}

void Animator::WriteInt(int index, int value) {
  if (values_[index].i == value) return;
  values_[index].i = value;
  ++valuesVersion_;
}
void Animator::WriteFloat(int index, float value) {
  if (std::bit_cast<uint32_t>(values_[index].f) == std::bit_cast<uint32_t>(value)) return;
  values_[index].f = value;
  ++valuesVersion_;
}

void Animator::SetTrigger(int id) {
  Bind();
  if (int i = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) WriteInt(i, 1);
}
void Animator::ResetTrigger(int id) {
  Bind();
  if (int i = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) WriteInt(i, 0);
}
bool Animator::IsTriggerSet(int id) const {
  int i = Parameter(id, AnimatorParameterType::Trigger, "IsTriggerSet");
  return i >= 0 && values_[i].i != 0;
}
void Animator::SetBool(int id, bool value) {
  Bind();
  if (int i = Parameter(id, AnimatorParameterType::Bool, "SetBool"); i >= 0) WriteInt(i, value ? 1 : 0);
}
bool Animator::GetBool(int id) const {
  int i = Parameter(id, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[i].i != 0;
}
void Animator::SetFloat(int id, float value) {
  Bind();
  if (int i = Parameter(id, AnimatorParameterType::Float, "SetFloat"); i >= 0) WriteFloat(i, value);
}
float Animator::GetFloat(int id) const {
  int i = Parameter(id, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
  Bind();
  if (int i = Parameter(id, AnimatorParameterType::Int, "SetInteger"); i >= 0) WriteInt(i, value);
}
int Animator::GetInteger(int id) const {
  int i = Parameter(id, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[i].i : 0;
}
bool Animator::HasParameter(int id) const { return controller_ && controller_->FindParameter(id) >= 0; }

// --- state ----------------------------------------------------------------------

// Read in every tick of every animator: inline.
[[gnu::always_inline]] inline double Animator::StateRate(const AnimatorState& s) const {
  double rate = s.speed;
  if (s.speedParameter >= 0) rate *= values_[s.speedParameter].f;
  return std::isfinite(rate) ? rate : 0;  // an infinite speed parameter freezes the clip
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& s = controller_->states()[state_];
  info.shortNameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.length = s.length;
  info.loop = s.loop;
  info.speed = static_cast<float>(StateRate(s));
  if (s.length > 0) {
    info.normalizedTime = static_cast<float>(loops_ + time_ / s.length);
  } else {
    info.normalizedTime = entered_ ? 0.0f : 1.0f;
  }
  return info;
}

bool Animator::HasState(int /*layer*/, int stateHash) const {
  return controller_ && controller_->FindState(stateHash) >= 0;
}

// --- the tick -------------------------------------------------------------------

bool Animator::Due(const AnimatorTransition& t, const AnimatorState& s) const {
  if (!t.hasExitTime || s.length <= 0) return true;
  const double L = s.length;
  const double point = t.exitTime * L;
  if (s.loop && t.exitTime < 1) return time_ + kEpsilon >= point;
  return loops_ * L + time_ + kEpsilon >= point;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorValue& v = values_[c.parameter];
    const bool isFloat = controller_->parameters()[c.parameter].type == AnimatorParameterType::Float;
    bool ok = false;
    switch (c.op) {
      case AnimatorConditionOp::If: ok = v.i != 0; break;
      case AnimatorConditionOp::IfNot: ok = v.i == 0; break;
      case AnimatorConditionOp::Equals: ok = v.i == c.intThreshold; break;
      case AnimatorConditionOp::NotEqual: ok = v.i != c.intThreshold; break;
      case AnimatorConditionOp::Greater: ok = isFloat ? v.f > c.threshold : v.i > c.intThreshold; break;
      case AnimatorConditionOp::Less: ok = isFloat ? v.f < c.threshold : v.i < c.intThreshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::TryList(const std::vector<AnimatorTransition>& list, bool withExitTime, bool exitTimesOnly) {
  const AnimatorState& s = controller_->states()[state_];
  for (const AnimatorTransition& t : list) {
    if (exitTimesOnly && !t.hasExitTime) continue;
    if (t.from == kAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
    if (t.hasExitTime && !(withExitTime && Due(t, s))) continue;
    if (!ConditionsHold(t)) continue;
    for (const AnimatorCondition& c : t.conditions)
      if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger) WriteInt(c.parameter, 0);
    Enter(t.to, 0);
    return true;
  }
  return false;
}

bool Animator::TryTransitions(bool withExitTime) {
  const AnimatorState& s = controller_->states()[state_];
  const bool failed = failedState_ == state_ && failedVersion_ == valuesVersion_;
  if (failed && !(withExitTime && (s.anyExitTime || controller_->anyStateExitTime()))) return false;
  if (TryList(controller_->anyStateTransitions(), withExitTime, failed) ||
      TryList(s.transitions, withExitTime, failed))
    return true;
  failedState_ = state_;
  failedVersion_ = valuesVersion_;
  return false;
}

void Animator::AddExitPoints(const std::vector<AnimatorTransition>& list, const AnimatorState& s, double after,
                             bool inclusive, double until, double& best) const {
  const double L = s.length;
  const double low = inclusive ? after - 2 * kEpsilon : after + kEpsilon;  // points must lie above
  for (const AnimatorTransition& t : list) {
    if (!t.hasExitTime) continue;
    if (t.from == kAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
    // Looping clips keep their time within the loop: the next point is in this
    // loop or the next; a point past the first loop counts from the clip's start.
    double point = t.exitTime * L;
    if (s.loop && t.exitTime < 1) {
      if (point <= low) point += L;
    } else if (s.loop) {
      point -= loops_ * L;
    }
    if (point > low && point <= until + kEpsilon) best = std::min(best, point);
  }
}

double Animator::NextExitPoint(const AnimatorState& s, double after, bool inclusive, double until) const {
  double best = kNever;
  if (!s.anyExitTime && !controller_->anyStateExitTime()) return best;
  AddExitPoints(controller_->anyStateTransitions(), s, after, inclusive, until, best);
  AddExitPoints(s.transitions, s, after, inclusive, until, best);
  return best;
}

bool Animator::Interrupted(uint32_t serial) const { return serial_ != serial || !isActiveAndEnabled(); }

bool Animator::FireEvents(const AnimatorState& s, double from, bool inclusive, double to, uint32_t serial,
                          std::shared_ptr<const AnimatorController>& keep) {
  if (s.events.empty()) return true;
  const double low = inclusive ? from - 2 * kEpsilon : from + kEpsilon;
  const double high = to + kEpsilon;
  auto fire = [&](const AnimationEvent& e) {
    // A handler may swap the controller; the event's data must outlive its delivery.
    if (!keep) keep = controller_;
    slot_.system->CountEvent();
    gameObject().SendMessage(e.message, e.arg);
    return !Interrupted(serial);
  };
  const double L = s.length;
  if (!s.loop || L <= 0) {
    for (const AnimationEvent& e : s.events) {
      if (e.time > high) break;
      if (e.time > low && !fire(e)) return false;
    }
    return true;
  }
  // `from` lies within the current loop, so the first loop to scan is this one.
  // Loops are counted in whole numbers: past 2^53 clip lengths adding L to a
  // double no longer moves it, so the count, not the time, ends the scan.
  double first = 0;
  if (high - low > kMaxLoopsPerTick * L) first = std::floor(high / L - kMaxLoopsPerTick);
  for (int loop = 0; loop <= kMaxLoopsPerTick + 1; ++loop) {
    const double base = (first + loop) * L;
    for (const AnimationEvent& e : s.events) {
      const double x = base + e.time;
      if (x > high) return true;
      if (x > low && !fire(e)) return false;
    }
  }
  return true;
}

void Animator::Advance(double deltaTime) {
  Tick(deltaTime);
  SampleVisuals();
}

// Only Advance calls it, for every animator every frame: inline there.
[[gnu::always_inline]] inline void Animator::Tick(double deltaTime) {
  if (!controller_ || state_ < 0 || !slot_.system) return;
  double budget = deltaTime * speed_;  // animator seconds left in this tick
  if (!(budget > 0) || !std::isfinite(budget)) return;
  {
    // Most ticks of a battle: a clip playing on with its ways out failed
    // since nothing changed, no exit time to meet and no events to fire. The
    // same arithmetic as the full loop below, without its bookkeeping.
    const AnimatorState& s = controller_->states()[state_];
    if (!entered_ && failedState_ == state_ && failedVersion_ == valuesVersion_ && !s.anyExitTime &&
        !controller_->anyStateExitTime() && s.length > 0 && s.events.empty()) {
      const double rate = StateRate(s);
      if (rate > 0) {
        time_ = time_ + budget * rate;
        Wrap(s);
        return;
      }
    }
  }
  TickThrough(budget);
}

// Out of line, so the common tick above saves no registers for it.
[[gnu::noinline]] void Animator::TickThrough(double budget) {
  const uint32_t serial = serial_;
  std::shared_ptr<const AnimatorController> keep;
  int hops = 0;
  // Exit points of a state just entered are met by its first advance instead.
  bool withExitTime = !entered_;
  for (int step = 0; step < kMaxStepsPerTick; ++step) {
    // TryTransitions' own first check, here too: most ticks nothing changed
    // since the state's ways out last failed, and they cost no call.
    const AnimatorState& now = controller_->states()[state_];
    const bool settled = failedState_ == state_ && failedVersion_ == valuesVersion_ &&
                         !(withExitTime && (now.anyExitTime || controller_->anyStateExitTime()));
    if (!settled && TryTransitions(withExitTime)) {
      withExitTime = false;
      if (++hops >= kMaxTransitionsPerTick) {
        Warn(kHopsWarning, "[Animator] \"" + name() + "\": more than " + std::to_string(kMaxTransitionsPerTick) +
                               " transitions in one tick in " + controller_->name());
        return;
      }
      continue;
    }
    const AnimatorState& s = controller_->states()[state_];
    if (s.length <= 0) {
      // An instant clip fires its events once on entry, then waits for a way out.
      if (!entered_) return;
      if (!FireEvents(s, 0, true, 0, serial, keep)) return;
      entered_ = false;
      withExitTime = true;
      continue;
    }
    const double rate = StateRate(s);
    if (budget <= 0 || !(rate > 0)) {
      // Entered with no time left (or at speed 0): its events at the start still
      // belong to this tick.
      if (!entered_) return;
      if (!FireEvents(s, time_, true, time_, serial, keep)) return;
      entered_ = false;
      withExitTime = true;
      continue;
    }
    const double from = time_;
    const bool inclusive = entered_;
    const double until = from + budget * rate;
    const double point = NextExitPoint(s, from, inclusive, until);
    const double to = std::min(until, point);
    // Most states have no events: no call for them, every tick.
    if (!s.events.empty() && !FireEvents(s, from, inclusive, to, serial, keep)) return;
    entered_ = false;
    time_ = to;
    Wrap(s);
    if (point == kNever) return;
    budget = to >= until ? 0 : budget - (to - from) / rate;
    withExitTime = true;
  }
}

}  // namespace engine
