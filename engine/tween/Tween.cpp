/*
 * Runs timed animations of object transforms and of values read and written through callbacks.
 * Each tween is a record in a chunk that never moves, and a handle names it by index and
 * generation. Once per Update phase OnPhase walks active_, and Update takes each record through
 * its delay, Begin, repeated ApplyAt calls and Finish. Release makes handles stale at once, while
 * FlushReleased recycles the slot when busy_, raised around walks and user callbacks, is back to
 * zero.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"

namespace engine {

namespace {

// Frame steps are summed, so a tween may land a hair short of its total; this tolerance ends it in
// that frame instead of the next.
constexpr double kEndEpsilon = 1e-6;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

}  // namespace

// --- targets --------------------------------------------------------------------

TweenTarget::TweenTarget(const Object* object) {
  // A null object leaves the target in its default state.
  if (!object) return;
  kind_ = Kind::Object;
  key_ = static_cast<uint64_t>(object->GetInstanceID());
  object_ = Handle<Object>(object);
}

TweenTarget::TweenTarget(const void* key) {
  if (!key) return;
  kind_ = Kind::Key;
  key_ = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
}

// --- records --------------------------------------------------------------------

struct TweenManager::Record {
  uint32_t index = 0;
  // Goes up each time the record is released; a handle carrying an older number no longer finds
  // it.
  uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool unscaled = false;
  bool relative = false;
  // The caller supplied `from`: Begin neither asks the getter nor overwrites it.
  bool fixedFrom = false;
  Kind kind = Kind::Value;
  // How many of the four components ApplyAt computes.
  uint8_t arity = 1;
  uint8_t axes = 0x7;  // which of x, y, z a position tween writes
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // -1: for ever
  float duration = 0;
  float delay = 0;
  double delayElapsed = 0;
  double elapsed = 0;
  // `change` is to - from, computed once in Begin.
  TweenValue from, to, change;
  TweenValue amount;  // punch or shake strength
  int vibrato = 10;
  // Scales the backward swings of a punch, the odd entries of its path; 0 removes them.
  float elasticity = 1;
  // In degrees: how far each shake direction may stray to either side of a half turn.
  float randomness = 90;
  bool fadeOut = true;
  std::vector<Vec3> path;  // punch and shake offsets; keeps its capacity across lives
  TweenTarget target;
  Handle<GameObject> object;
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
};

// The destructor unsubscribes through engine_, so the engine must outlive the manager.
TweenManager::TweenManager(Engine& engine) : engine_(engine) { engine_.SubscribePhase(FramePhase::Update, *this); }

TweenManager::~TweenManager() { engine_.UnsubscribePhase(FramePhase::Update, *this); }

Tween TweenManager::Make(Record*& out) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = recordCount_++;
    if (index / kChunk >= chunks_.size()) {
      // A new chunk leaves the earlier ones where they are, so a Record reference held during a
      // callback survives that callback making more tweens.
      chunks_.push_back(std::make_unique<Record[]>(kChunk));
      // The lists never hold more than the records: no growth until the next chunk.
      const size_t records = chunks_.size() * kChunk;
      free_.reserve(records);
      released_.reserve(records);
      sparePaths_.reserve(records);
      active_.reserve(records * 2);  // ended ones wait for the next walk to leave
    }
  }
  Record& r = At(index);
  // The path buffer and the generation are carried across the reset below. Without the first its
  // capacity would be lost; with the generation back at 1, a handle from an earlier life could
  // match again.
  std::vector<Vec3> path = std::move(r.path);
  path.clear();
  const uint32_t generation = r.generation;
  r = Record{};
  r.index = index;
  r.generation = generation;
  r.path = std::move(path);
  r.alive = true;
  // May grow the list while OnPhase or a kill is walking it, which is why those loops use indexes
  // and not iterators.
  active_.push_back({index, generation});
  out = &r;
  return Tween(this, index, generation);
}

// Does no checking: the index must be below recordCount_. Find is the checked way in.
TweenManager::Record& TweenManager::At(uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }

// Null when the record has ended or been reused. A handle made at generation 3 stops matching once
// Release has raised the record to 4.
TweenManager::Record* TweenManager::Find(uint32_t index, uint32_t generation) {
  if (index >= recordCount_) return nullptr;
  Record& r = At(index);
  return r.alive && r.generation == generation ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(uint32_t index, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->Find(index, generation);
}

// Ends the record's life: handles go stale at once; its callbacks and slot are
// freed once no callback or tick runs, since one of them may be running now.
void TweenManager::Release(Record& r) {
  r.alive = false;
  ++r.generation;
  released_.push_back(r.index);
}

// Does nothing while a walk or callback is running; the outermost one calls it again after
// lowering busy_, and the queued slots are freed then.
void TweenManager::FlushReleased() {
  if (busy_ > 0) return;
  for (uint32_t index : released_) {
    Record& r = At(index);
    r.get = nullptr;
    r.set = nullptr;
    r.onComplete = nullptr;
    r.onUpdate = nullptr;
    r.target = {};
    r.object = nullptr;
    // A punch's or shake's offsets go to the spares: the next one may land on
    // any record, and it takes a buffer with room instead of growing one.
    if (r.path.capacity() > 0 && sparePaths_.size() < sparePaths_.capacity()) {
      r.path.clear();
      sparePaths_.push_back(std::move(r.path));
      r.path = {};
    }
    free_.push_back(index);
  }
  released_.clear();
}

// Skips an empty callback. While the callback runs busy_ is raised, so a kill made from inside it
// queues the slot but does not clear the record's functions.
template <class F>
void TweenManager::Call(F& callback, const char* what) {
  if (!callback) return;
  ++busy_;
  GuardedCall(engine_.log(), "Tween", what, callback);
  --busy_;
}

// --- making tweens ----------------------------------------------------------------

Tween TweenManager::AddTransform(Kind kind, GameObject& object, TweenValue to, uint8_t arity, uint8_t axes,
                                 float duration) {
  Record* r = nullptr;
  Tween t = Make(r);
  r->kind = kind;
  r->object = &object;
  // The object is also the default target, so killing by object finds the tween. SetTarget may
  // change this later, while r->object still decides what is written.
  r->target = TweenTarget(object);
  r->to = to;
  r->arity = arity;
  r->axes = axes;
  // A negative duration becomes 0, which makes Update finish the tween on the tick that starts it.
  r->duration = std::max(0.0f, duration);
  return t;
}

// The getter is used when `fixedFrom` is false; otherwise `from` is the starting value as given.
Tween TweenManager::AddValue(TweenTarget target, TweenValue to, uint8_t arity, bool fixedFrom, TweenValue from,
                             std::function<TweenValue()> getter, std::function<void(const TweenValue&)> setter,
                             float duration) {
  Record* r = nullptr;
  Tween t = Make(r);
  r->kind = Kind::Value;
  r->target = target;
  r->to = to;
  r->arity = arity;
  r->fixedFrom = fixedFrom;
  r->from = from;
  r->get = std::move(getter);
  r->set = std::move(setter);
  r->duration = std::max(0.0f, duration);
  return t;
}

Tween TweenManager::Move(GameObject& o, Vec3 to, float d) { return AddTransform(Kind::Position, o, Pack(to), 3, 7, d); }
// The axis mask is 1 for x, 2 for y and 4 for z, so the zeros packed here are never written. A
// MoveX and a MoveY can therefore run on one object together.
Tween TweenManager::MoveX(GameObject& o, float to, float d) {
  return AddTransform(Kind::Position, o, Pack(Vec3{to, 0, 0}), 3, 1, d);
}
Tween TweenManager::MoveY(GameObject& o, float to, float d) {
  return AddTransform(Kind::Position, o, Pack(Vec3{0, to, 0}), 3, 2, d);
}
Tween TweenManager::LocalMove(GameObject& o, Vec3 to, float d) {
  return AddTransform(Kind::LocalPosition, o, Pack(to), 3, 7, d);
}
Tween TweenManager::LocalMoveX(GameObject& o, float to, float d) {
  return AddTransform(Kind::LocalPosition, o, Pack(Vec3{to, 0, 0}), 3, 1, d);
}
Tween TweenManager::LocalMoveY(GameObject& o, float to, float d) {
  return AddTransform(Kind::LocalPosition, o, Pack(Vec3{0, to, 0}), 3, 2, d);
}
Tween TweenManager::Scale(GameObject& o, Vec3 to, float d) { return AddTransform(Kind::Scale, o, Pack(to), 3, 7, d); }
Tween TweenManager::Rotate(GameObject& o, float degrees, float d) {
  return AddTransform(Kind::Rotation, o, Pack(degrees), 1, 1, d);
}
Tween TweenManager::LocalRotate(GameObject& o, float degrees, float d) {
  return AddTransform(Kind::LocalRotation, o, Pack(degrees), 1, 1, d);
}

// The empty end value plays no part: a path tween writes its starting value plus an offset from
// the list made by BuildPath.
Tween TweenManager::PunchScale(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
  Tween t = AddTransform(Kind::PunchScale, o, {}, 3, 7, d);
  Record& r = At(t.index_);
  r.amount = Pack(punch);
  r.vibrato = vibrato;
  r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return t;
}

Tween TweenManager::PunchPosition(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
  Tween t = PunchScale(o, punch, d, vibrato, elasticity);
  // Changing the kind now is in time, because the starting value is not read and the path not
  // built until Begin.
  At(t.index_).kind = Kind::PunchPosition;
  return t;
}

Tween TweenManager::ShakePosition(GameObject& o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  Tween t = AddTransform(Kind::ShakePosition, o, {}, 3, 7, d);
  Record& r = At(t.index_);
  r.amount = Pack(strength);
  r.vibrato = vibrato;
  r.randomness = randomness;
  r.fadeOut = fadeOut;
  return t;
}

Tween TweenManager::Shake(TweenTarget target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // Wraps the Vec3 callbacks as TweenValue ones so that the record can use the same get and set
  // fields as other value tweens.
  Tween t = AddValue(target, {}, 3, false, {}, [g = std::move(getter)] { return Pack(g()); },
                     [s = std::move(setter)](const TweenValue& v) { s(Unpack<Vec3>(v)); }, d);
  Record& r = At(t.index_);
  r.kind = Kind::ShakeValue;
  r.amount = Pack(strength);
  r.vibrato = vibrato;
  r.randomness = randomness;
  r.fadeOut = fadeOut;
  return t;
}

// --- reading and writing ----------------------------------------------------------

namespace {

Vec3 ToVec3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }

// Replaces just the axes named in the mask and keeps the rest of `current`: with axes = 2, y
// changes while x and z stay.
Vec3 Masked(Vec3 current, const TweenValue& v, uint8_t axes) {
  if (axes & 1) current.x = v.v[0];
  if (axes & 2) current.y = v.v[1];
  if (axes & 4) current.z = v.v[2];
  return current;
}

}  // namespace

bool TweenManager::IsPath(Kind kind) {
  return kind == Kind::PunchScale || kind == Kind::PunchPosition || kind == Kind::ShakePosition ||
         kind == Kind::ShakeValue;
}

// Value kinds have no object, so their target alone decides. The other kinds also end when their
// object is destroyed, even if SetTarget gave them a different target.
bool TweenManager::TargetGone(const Record& r) const {
  return r.target.IsGone() || (r.kind != Kind::Value && r.kind != Kind::ShakeValue && r.object.IsDestroyed());
}

// Runs when the delay is over, not when the tween is made, so it starts from wherever the object
// or value is by then.
void TweenManager::Begin(Record& r) {
  r.started = true;
  TweenValue current = r.from;
  if (GameObject* o = r.object.Get()) {
    Transform& t = o->transform();
    switch (r.kind) {
      case Kind::Position: current = Pack(t.position()); break;
      case Kind::LocalPosition:
      case Kind::PunchPosition:
      case Kind::ShakePosition: current = Pack(t.localPosition()); break;
      case Kind::Scale:
      case Kind::PunchScale: current = Pack(t.localScale()); break;
      case Kind::Rotation: current = Pack(t.rotation()); break;
      case Kind::LocalRotation: current = Pack(t.localRotation()); break;
      default: break;
    }
  } else if (r.get && !r.fixedFrom) {
    current = r.get();
  }
  if (!r.fixedFrom) r.from = current;
  for (int k = 0; k < 4; ++k) {
    // With from = 5 and to = 3, a relative tween gets to = 8 and change = 3; an absolute one keeps
    // to = 3 and has change = -2.
    if (r.relative) r.to.v[k] += r.from.v[k];
    r.change.v[k] = r.to.v[k] - r.from.v[k];
  }
  if (IsPath(r.kind)) BuildPath(r);
}

// The smallest spare with room for n: a short punch leaves the longer buffers
// to the shakes that need them.
void TweenManager::TakeSparePath(std::vector<Vec3>& path, size_t n) {
  // An index equal to the size means no fitting buffer was found; the caller's reserve then
  // allocates one.
  size_t best = sparePaths_.size();
  for (size_t i = 0; i < sparePaths_.size(); ++i) {
    const size_t room = sparePaths_[i].capacity();
    if (room >= n && (best == sparePaths_.size() || room < sparePaths_[best].capacity())) best = i;
  }
  if (best == sparePaths_.size()) return;
  std::swap(path, sparePaths_[best]);
  // The swap left the caller's old buffer in the spare slot. If that had no memory it is dropped,
  // by moving the last spare into its place.
  if (sparePaths_[best].capacity() == 0) {
    std::swap(sparePaths_[best], sparePaths_.back());
    sparePaths_.pop_back();
  }
}

// Lists the offsets the tween passes through. A punch with vibrato 10, duration 0.5 and elasticity
// 1 has n = 5 and the swings 1, -0.8, 0.6, -0.4 and 0, each times the amount.
void TweenManager::BuildPath(Record& r) {
  r.path.clear();
  // At least two entries: one swing and the closing zero.
  const int n = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration));
  if (r.path.capacity() < static_cast<size_t>(n)) TakeSparePath(r.path, static_cast<size_t>(n));
  r.path.reserve(static_cast<size_t>(n));
  const Vec3 amount = ToVec3(r.amount);
  const bool punch = r.kind == Kind::PunchScale || r.kind == Kind::PunchPosition;
  float angle = random_.Range(0.0f, 360.0f);
  for (int i = 0; i < n; ++i) {
    if (i == n - 1) {
      // The last offset is zero, so the value ends where it started.
      r.path.push_back({});
      break;
    }
    const float decay = static_cast<float>(n - i) / static_cast<float>(n);
    if (punch) {
      float swing = i == 0 ? 1.0f : (i % 2 == 1 ? -decay * r.elasticity : decay);
      r.path.push_back(amount * swing);
      continue;
    }
    const float fade = r.fadeOut ? decay : 1.0f;
    // Turning by about 180 degrees puts each point roughly opposite the one before; a randomness
    // of 90 gives turns from 90 to 270 degrees.
    if (i > 0) angle += 180 + random_.Range(-r.randomness, r.randomness);
    float z = amount.z == 0 ? 0.0f : amount.z * (random_.Value() < 0.5f ? -1.0f : 1.0f);
    r.path.push_back(Vec3{std::cos(angle * kDegrees) * amount.x, std::sin(angle * kDegrees) * amount.y, z} * fade);
  }
}

// `cycle` is the number of loops already completed and `t` the progress from 0 to 1 within the
// present one. Begin must have run, since it sets `from`, `change` and the path.
void TweenManager::ApplyAt(Record& r, int cycle, float t) {
  TweenValue value;
  if (IsPath(r.kind)) {
    // Back and Elastic curves leave [0, 1], which would point outside the path, so the eased value
    // is clamped.
    const float s = std::clamp(EaseValue(r.ease, t), 0.0f, 1.0f);
    const size_t n = r.path.size();
    const float seg = s * static_cast<float>(n);
    // With n = 4 and s = 0.6, seg is 2.4: the offset lies 0.4 of the way from path[1] to path[2].
    // At s = 1 seg equals n, so the index is held at the last entry and the blend becomes 1.
    const size_t i = std::min(static_cast<size_t>(seg), n - 1);
    const Vec3 prev = i == 0 ? Vec3{} : r.path[i - 1];
    const Vec3 offset = Vec3::Lerp(prev, r.path[i], std::min(1.0f, seg - static_cast<float>(i)));
    value = Pack(ToVec3(r.from) + offset);
  } else {
    // Odd cycles of a Yoyo run the same eased curve from its end back to its start.
    const bool backward = r.loopType == LoopType::Yoyo && cycle % 2 == 1;
    const float eased = EaseValue(r.ease, backward ? 1 - t : t);
    // Each finished cycle shifts the value by a whole change: from 0 with a change of 10, cycle 2
    // at eased 0.5 gives 25.
    const float base = r.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
    for (int k = 0; k < r.arity; ++k) value.v[k] = r.from.v[k] + r.change.v[k] * (base + eased);
  }
  if (r.kind == Kind::Value || r.kind == Kind::ShakeValue) {
    if (r.set) r.set(value);
    return;
  }
  GameObject* o = r.object.Get();
  if (!o) return;
  Transform& tr = o->transform();
  switch (r.kind) {
    case Kind::Position: tr.SetPosition(Masked(tr.position(), value, r.axes)); break;
    case Kind::LocalPosition: tr.SetLocalPosition(Masked(tr.localPosition(), value, r.axes)); break;
    case Kind::PunchPosition:
    case Kind::ShakePosition: tr.SetLocalPosition(ToVec3(value)); break;
    case Kind::Scale:
    case Kind::PunchScale: tr.SetLocalScale(ToVec3(value)); break;
    case Kind::Rotation: tr.SetRotation(value.v[0]); break;
    case Kind::LocalRotation: tr.SetLocalRotation(value.v[0]); break;
    default: break;
  }
}

// --- running ----------------------------------------------------------------------

void TweenManager::Finish(Record& r) {
  int cycle = r.loops > 0 ? r.loops - 1 : 0;
  // An endless tween gets here when it is killed with completion; it jumps to the end of the cycle
  // it is in, so 2.5 seconds into 1-second loops gives cycle 2.
  if (r.loops < 0 && r.duration > 0) cycle = static_cast<int>(std::floor(r.elapsed / r.duration));
  ApplyAt(r, cycle, 1);
  // Callbacks are moved out while they run: they may replace themselves.
  const uint32_t generation = r.generation;
  std::function<void()> update = std::move(r.onUpdate);
  Call(update, "OnUpdate");
  if (!r.alive || r.generation != generation) return;  // killed by its own OnUpdate
  // Released before OnComplete runs, so the callback already sees the tween as inactive, and
  // killing it again from there does nothing.
  Release(r);
  std::function<void()> done = std::move(r.onComplete);
  Call(done, "OnComplete");
  FlushReleased();
}

void TweenManager::Update(Record& r, float dt) {
  // A tween whose target has gone ends without a last write and without OnComplete.
  if (TargetGone(r)) {
    Release(r);
    return;
  }
  double step = dt;
  if (!r.started) {
    r.delayElapsed += step;
    if (r.delayElapsed < r.delay) return;
    // Time past the delay counts toward the tween: with a delay of 0.5 and steps of 0.3, the
    // second tick starts it with 0.1 already elapsed.
    step = r.delayElapsed - r.delay;
    Begin(r);
  }
  r.elapsed += step;
  const double total =
      r.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(r.duration) * r.loops;
  // A zero duration finishes at once, even with endless loops, which also keeps the division below
  // from dividing by zero.
  if (r.duration <= 0 || r.elapsed + kEndEpsilon >= total) {
    Finish(r);
    return;
  }
  const double cycles = r.elapsed / r.duration;
  const int cycle = static_cast<int>(cycles);  // elapsed is never negative
  ApplyAt(r, cycle, static_cast<float>(cycles - cycle));
  if (!r.onUpdate) return;
  // Moved out while it runs (no allocation): it may replace itself.
  const uint32_t generation = r.generation;
  std::function<void()> callback = std::move(r.onUpdate);
  r.onUpdate = nullptr;
  Call(callback, "OnUpdate");
  // Put back if the record is still in the same life and the callback did not install a successor;
  // otherwise the old one is destroyed on return.
  if (r.generation == generation && !r.onUpdate) r.onUpdate = std::move(callback);
}

void TweenManager::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Update) return;
  const float scaled = engine_.time().deltaTime();
  const float unscaled = engine_.time().unscaledDeltaTime();
  // Held for the whole walk, so a slot released by one tween is not reused until all have been
  // visited.
  ++busy_;
  // Tweens made meanwhile land past `count` and start next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up afresh for each entry, because a callback of an earlier tween may have ended this
    // one.
    Record* r = Find(active_[i].index, active_[i].generation);
    if (!r) continue;
    // A getter or setter that throws ends its tween.
    const bool ok = GuardedCall(engine_.log(), "Tween", "getter or setter", [&] { Update(*r, r->unscaled ? unscaled : scaled); });
    // The generation is compared again because the tween may have ended before the exception, and
    // releasing it twice would queue its slot twice.
    if (!ok && r->alive && r->generation == active_[i].generation) Release(*r);
  }
  // Ended entries leave after the walk, so the indexes used above do not shift during it.
  std::erase_if(active_, [this](const Active& a) { return Find(a.index, a.generation) == nullptr; });
  --busy_;
  FlushReleased();
}

// Without completion the values stay as they are and no callback runs. With it, a tween still in
// its delay goes through Begin first, because Finish needs its starting value and path.
void TweenManager::KillRecord(Record& r, bool complete) {
  if (!r.alive) return;
  if (!complete || TargetGone(r)) {
    Release(r);
    FlushReleased();
    return;
  }
  if (!r.started) Begin(r);
  Finish(r);
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
  int killed = 0;
  // Keeps the flushes inside KillRecord from recycling slots until the loop is done.
  ++busy_;
  const size_t count = active_.size();  // tweens made by completion callbacks survive
  for (size_t i = 0; i < count; ++i) {
    Record* r = Find(active_[i].index, active_[i].generation);
    if (!r || !(r->target == target)) continue;
    KillRecord(*r, complete);
    ++killed;
  }
  --busy_;
  FlushReleased();
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  ++busy_;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Record* r = Find(active_[i].index, active_[i].generation);
    if (!r) continue;
    KillRecord(*r, complete);
    ++killed;
  }
  --busy_;
  FlushReleased();
  return killed;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
  for (const Active& a : active_)
    if (const Record* r = Find(a.index, a.generation); r && r->target == target) return true;
  return false;
}

// Entries of ended tweens stay in active_ until the next frame's walk, so its size would count too
// many.
size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (const Active& a : active_)
    if (Find(a.index, a.generation)) ++n;
  return n;
}

// --- handles ------------------------------------------------------------------------

bool Tween::IsActive() const { return TweenManager::Live(*this) != nullptr; }

// Null for a handle without a manager or one whose tween has ended. The setters below then change
// nothing and still return the handle, so a chain of calls goes on working.
TweenManager::Record* TweenManager::Live(const Tween& t) {
  return t.manager_ ? t.manager_->Find(t.index_, t.generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* r = TweenManager::Live(*this)) r->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Has no effect once the tween has started, since the delay is not looked at after that.
  if (auto* r = TweenManager::Live(*this)) r->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* r = TweenManager::Live(*this)) {
    // Any negative count means for ever, and 0 becomes 1.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* r = TweenManager::Live(*this)) r->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  // Read in Begin, so it must be set before the tween starts.
  if (auto* r = TweenManager::Live(*this)) r->relative = relative;
  return *this;
}
Tween& Tween::SetTarget(TweenTarget target) {
  // Changes which target finds this tween in Kill and whose disappearance ends it, not the object
  // it writes to.
  if (auto* r = TweenManager::Live(*this)) r->target = target;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* r = TweenManager::Live(*this)) r->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* r = TweenManager::Live(*this)) r->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto* r = TweenManager::Live(*this)) manager_->KillRecord(*r, complete);
}

}  // namespace engine
