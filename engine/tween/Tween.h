// Tweens: values that move over time toward a goal with an easing curve, run by
// the engine's TweenManager (engine.Service<TweenManager>()) in the Update phase,
// after the components' updates. A tween moves an object's transform (position,
// local position, scale, rotation, punch, shake) or any float / Vec2 / Vec3 /
// Color through getter and setter callbacks, so other modules tween image fill,
// colour, camera size or scroll position without this module knowing them.
//
// Contract:
//   - A tween starts on the manager's next tick after it is made (a tween made
//     inside a tween callback waits for the next frame). It reads its start value
//     when its delay is over, so tweens chained through OnComplete start from
//     where the last one ended.
//   - Time is scaled (a time scale of 0 stops it) unless SetUpdate(true) asks for
//     unscaled time. Delay runs once, before the first loop.
//   - Loops: SetLoops(n) plays n cycles (-1: for ever); Restart jumps back to the
//     start, Yoyo plays every second cycle backwards (the ease mirrored), and
//     Incremental goes on from where the cycle ended. OnComplete runs once after
//     the last cycle with the final value applied (never for endless loops unless
//     killed with completion). OnUpdate runs after every applied value.
//   - Each tween has a target (the object it moves, or one given): Kill(target)
//     and IsTweening(target) work on every tween of it. A tween whose target
//     object or component is destroyed ends silently, without callbacks. An
//     opaque-pointer target is only a key: its owner must kill its tweens before
//     the pointer dies.
//   - Callbacks may make and kill tweens, their own included. Exceptions they
//     throw are logged and the tween goes on (or ends, from OnComplete); a getter
//     or setter that throws ends its tween.
//   - Records are pooled: a running tween allocates nothing per frame.
// Trap: a Tween handle goes stale when its tween ends; calls on it then do nothing.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/math/Random.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Who a tween belongs to: a game object or component (kept as a handle, so a
// destroyed one is noticed), or an opaque key.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}  // NOLINT
  TweenTarget(const Object& object) : TweenTarget(&object) {}  // NOLINT
  TweenTarget(const Object* object);  // NOLINT
  TweenTarget(const void* key);       // NOLINT: any other pointer is a plain key

  bool IsEmpty() const { return kind_ == Kind::None; }
  // An object target that has been destroyed since.
  bool IsGone() const { return kind_ == Kind::Object && object_.IsDestroyed(); }
  bool operator==(const TweenTarget& o) const { return kind_ == o.kind_ && key_ == o.key_; }

 private:
  enum class Kind : uint8_t { None, Object, Key };
  Kind kind_ = Kind::None;
  uint64_t key_ = 0;
  Handle<Object> object_;
};

class TweenManager;

// A handle to one tween; settings return the handle for chaining.
class Tween {
 public:
  Tween() = default;

  // Running or waiting for its delay.
  bool IsActive() const;
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(bool unscaledTime);
  // The goal is added to the start value instead of replacing it.
  Tween& SetRelative(bool relative = true);
  Tween& SetTarget(TweenTarget target);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // Ends the tween; with complete, first applies its final value and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Up to four floats: what every tween interpolates.
struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

template <class T>
concept TweenValueType =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

class TweenManager final : public EngineService {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Transform tweens; the object is the target.
  Tween Move(GameObject& object, Vec3 to, float duration);
  Tween MoveX(GameObject& object, float to, float duration);
  Tween MoveY(GameObject& object, float to, float duration);
  Tween LocalMove(GameObject& object, Vec3 to, float duration);
  Tween LocalMoveX(GameObject& object, float to, float duration);
  Tween LocalMoveY(GameObject& object, float to, float duration);
  Tween Scale(GameObject& object, Vec3 to, float duration);
  Tween Scale(GameObject& object, float to, float duration) { return Scale(object, Vec3{to, to, to}, duration); }
  Tween Rotate(GameObject& object, float degrees, float duration);
  Tween LocalRotate(GameObject& object, float degrees, float duration);

  // Swings the local scale (or local position) out by `punch` and back, `vibrato`
  // times a second, each swing back reaching `elasticity` (0..1) of the way
  // beyond the start; ends exactly at the start value.
  Tween PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween PunchPosition(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  // Shakes the local position in x/y by up to `strength`, `vibrato` moves a
  // second, each turning away from the last by 180 degrees +- `randomness`;
  // fading out to nothing when asked; ends exactly at the start value.
  Tween ShakePosition(GameObject& object, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  // The same shake applied to a value (a camera offset, say).
  Tween Shake(TweenTarget target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
              Vec3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);

  // A value from its getter's current value to `to`. The wrappers hold the
  // callables themselves, so a getter and setter capturing a pointer or two
  // make a tween without touching the heap.
  template <TweenValueType T, std::invocable G, std::invocable<T> S>
  Tween To(TweenTarget target, G getter, S setter, std::type_identity_t<T> to, float duration) {
    return AddValue(target, Pack(to), Arity<T>(), false, TweenValue{},
                    [g = std::move(getter)] { return Pack(static_cast<T>(g())); },
                    [s = std::move(setter)](const TweenValue& v) { s(Unpack<T>(v)); }, duration);
  }
  // A value between two given ends (no getter).
  template <TweenValueType T, std::invocable<T> S>
  Tween FromTo(TweenTarget target, std::type_identity_t<T> from, std::type_identity_t<T> to, float duration,
               S setter) {
    return AddValue(target, Pack(to), Arity<T>(), true, Pack(from), nullptr,
                    [s = std::move(setter)](const TweenValue& v) { s(Unpack<T>(v)); }, duration);
  }

  // Kills every tween of the target (with completion when asked); the count.
  int Kill(const TweenTarget& target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const TweenTarget& target) const;
  size_t activeCount() const;

  // Shakes draw their directions from this generator.
  void SetSeed(uint64_t seed) { random_.Seed(seed); }

  void OnPhase(FramePhase phase) override;

 private:
  friend class Tween;
  enum class Kind : uint8_t {
    Position, LocalPosition, Scale, Rotation, LocalRotation, Value, PunchScale, PunchPosition, ShakePosition, ShakeValue
  };
  struct Record;
  struct Active {
    uint32_t index;
    uint32_t generation;
  };

  template <class T>
  static constexpr uint8_t Arity() {
    if constexpr (std::is_same_v<T, float>) return 1;
    if constexpr (std::is_same_v<T, Vec2>) return 2;
    if constexpr (std::is_same_v<T, Vec3>) return 3;
    return 4;
  }
  static TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
  static TweenValue Pack(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
  static TweenValue Pack(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
  static TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  template <class T>
  static T Unpack(const TweenValue& v) {
    if constexpr (std::is_same_v<T, float>) return v.v[0];
    if constexpr (std::is_same_v<T, Vec2>) return Vec2{v.v[0], v.v[1]};
    if constexpr (std::is_same_v<T, Vec3>) return Vec3{v.v[0], v.v[1], v.v[2]};
    if constexpr (std::is_same_v<T, Color>) return Color{v.v[0], v.v[1], v.v[2], v.v[3]};
  }

  Tween AddValue(TweenTarget target, TweenValue to, uint8_t arity, bool fixedFrom, TweenValue from,
                 std::function<TweenValue()> getter, std::function<void(const TweenValue&)> setter, float duration);
  Tween AddTransform(Kind kind, GameObject& object, TweenValue to, uint8_t arity, uint8_t axes, float duration);
  static Record* Live(const Tween& tween);
  static bool IsPath(Kind kind);
  Record& At(uint32_t index);
  Record* Find(uint32_t index, uint32_t generation);
  const Record* Find(uint32_t index, uint32_t generation) const;
  Tween Make(Record*& out);
  void Update(Record& r, float dt);
  bool TargetGone(const Record& r) const;
  void Begin(Record& r);
  void BuildPath(Record& r);
  void TakeSparePath(std::vector<Vec3>& path, size_t n);
  void ApplyAt(Record& r, int cycle, float t);
  void Finish(Record& r);
  void KillRecord(Record& r, bool complete);
  void Release(Record& r);
  void FlushReleased();
  template <class F>
  void Call(F& callback, const char* what);

  Engine& engine_;
  // Records live in fixed chunks: stable addresses (callbacks run in place while
  // tweens are made) and neighbours in memory for the per-frame walk.
  static constexpr uint32_t kChunk = 64;
  std::vector<std::unique_ptr<Record[]>> chunks_;
  uint32_t recordCount_ = 0;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> released_;  // freed once no callback or tick is running
  std::vector<std::vector<Vec3>> sparePaths_;  // offset buffers of ended punches and shakes
  std::vector<Active> active_;
  int busy_ = 0;
  Random random_{0x5eedu};
};

}  // namespace engine
