/*
 * Keeps a playback clock per track and turns each tick into ordered event and completion
 * callbacks. Advance scales the delta and hands it to AdvanceTrack, which splits it at the points
 * where queued animations take over; Play fires whatever falls inside each slice through Dispatch.
 * Awake must have set slot_.system before Advance does anything. Listeners can change tracks in
 * mid-tick, so each track carries a serial that the tick compares after every callback, and code
 * that runs after a callback looks its track up again by index.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Slack, in seconds, for comparing times built from repeated additions, so that an event on a
// slice boundary is neither lost nor fired twice.
constexpr double kEpsilon = 1e-5;
constexpr double kNever = std::numeric_limits<double>::infinity();
// Bounds how many queued animations one tick can pass through, for example a long queue of
// zero-length ones; delta left after the last step is dropped.
constexpr int kMaxStepsPerTick = 64;
constexpr double kMaxLoopsPerTick = 1000;

}  // namespace

// --- life cycle ---------------------------------------------------------------

void SkeletonAnimation::Awake() {
  slot_.system = &engine().Service<AnimatorSystem>();
  // Data handed over before waking wins over the path, which is loaded only when there is none.
  if (!data_ && !dataPath_.empty()) data_ = slot_.system->LoadController(dataPath_);
  Initialize();
}

void SkeletonAnimation::OnEnable() { slot_.system->Register(*this); }

void SkeletonAnimation::OnDisable() { slot_.system->Unregister(*this); }

void SkeletonAnimation::VisitFields(FieldVisitor& visitor) {
  visitor.Field("skeleton", dataPath_);
  visitor.Field("initialSkinName", initialSkinName);
  visitor.Field("startingAnimation", startingAnimation);
  visitor.Field("loop", startingLoop);
  visitor.Field("timeScale", timeScale);
  visitor.Field("unscaledTime", unscaledTime);
}

// Before Awake there is no system to load with, so only the path is kept and Awake loads it.
void SkeletonAnimation::SetSkeletonDataPath(std::string path) {
  dataPath_ = std::move(path);
  if (slot_.system) SetSkeletonData(slot_.system->LoadController(dataPath_));
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const AnimatorController> data) {
  data_ = std::move(data);
  if (slot_.system) Initialize();  // otherwise when it wakes
}

// The tracks go first because their entries hold state indices into the previous data. "default"
// is set without a lookup, so a failed SetSkin below still leaves a usable name.
void SkeletonAnimation::Initialize() {
  ClearTracks();
  skin_ = "default";
  if (!initialSkinName.empty() && initialSkinName != "default") SetSkin(initialSkinName);
  if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

bool SkeletonAnimation::SetSkin(std::string_view skin) {
  if (!data_ || !data_->HasSkin(skin)) {
    if (slot_.system)
      engine().log().Error("[Skeleton] \"" + name() + "\": no skin \"" + std::string(skin) + "\"");
    return false;
  }
  skin_ = skin;
  return true;
}

// --- tracks ---------------------------------------------------------------------

int SkeletonAnimation::FindAnimation(std::string_view animation, int track) const {
  int index = data_ ? data_->FindState(animation) : -1;
  if (index < 0 || track < 0) {
    if (slot_.system)
      engine().log().Error("[Skeleton] \"" + name() + "\": cannot play \"" + std::string(animation) + "\" on track " +
                         std::to_string(track));
    return -1;
  }
  return index;
}

// Grows tracks_ on demand, which can move every Track, so references taken earlier must not be
// used after this call. The track must not be negative.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
  int index = FindAnimation(animation, track);
  if (index < 0) return false;
  Track& t = TrackAt(track);
  t.current = Entry{index, loop, 0, 0, -1, true};
  t.queue.clear();
  t.playing = true;
  // Tells a tick running on this track that its animation was replaced; the new one then starts
  // with the next tick instead of using up the rest of this one.
  ++t.serial;
  return true;
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
  int index = FindAnimation(animation, track);
  if (index < 0) return false;
  Track& t = TrackAt(track);
  if (!t.playing) {
    // On an idle track the delay is a negative start time: with 0.5 the clock runs from -0.5 and
    // events at 0 fire once it gets there. A negative delay counts as 0 here.
    t.current = Entry{index, loop, delay, -std::max(0.0, static_cast<double>(delay)), -1, true};
    t.playing = true;
    ++t.serial;
    return true;
  }
  // Appending leaves the serial alone, so a listener can queue an animation without cutting the
  // current tick short.
  t.queue.push_back(Entry{index, loop, delay, 0, -1, true});
  return true;
}

// Keeps the slot in tracks_, so indices held by a running tick stay valid; the new serial makes
// that tick stop.
void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  t.playing = false;
  t.queue.clear();
  ++t.serial;
}

void SkeletonAnimation::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Needs a track in range with a valid entry, and data_ set. The name is a view into the
// controller, so it must not be kept longer than the data lives.
SkeletonTrackEntry SkeletonAnimation::Describe(int track) const {
  const Entry& e = tracks_[static_cast<size_t>(track)].current;
  const AnimatorState& a = data_->states()[static_cast<size_t>(e.animation)];
  return SkeletonTrackEntry{track, a.name, e.loop, a.length, static_cast<float>(e.time)};
}

// Also true while a start delay runs, when trackTime is negative, and after a non-looping
// animation has ended, since playing stays set.
bool SkeletonAnimation::GetCurrent(int track, SkeletonTrackEntry& out) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[static_cast<size_t>(track)].playing)
    return false;
  out = Describe(track);
  return true;
}

// --- listeners ------------------------------------------------------------------

SkeletonAnimation::ListenerId SkeletonAnimation::AddCompleteListener(CompleteListener listener) {
  complete_.list.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

SkeletonAnimation::ListenerId SkeletonAnimation::AddEventListener(EventListener listener) {
  events_.list.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void SkeletonAnimation::RemoveCompleteListener(ListenerId id) { Remove(complete_, id); }
void SkeletonAnimation::RemoveEventListener(ListenerId id) { Remove(events_, id); }

template <class F>
void SkeletonAnimation::Remove(Listeners<F>& listeners, ListenerId id) {
  for (auto& entry : listeners.list) {
    if (entry.first != id) continue;
    // Only marked here: erasing during a Dispatch would shift the entries it walks by index. The
    // outermost Dispatch sweeps the marked ones when it ends.
    entry.first = 0;
    listeners.dirty = true;
  }
  if (listeners.depth == 0 && listeners.dirty) {
    std::erase_if(listeners.list, [](const auto& entry) { return entry.first == 0; });
    listeners.dirty = false;
  }
}

// Calls can nest when a listener triggers another dispatch, so depth counts them and only the
// outermost one erases. Arguments are passed on without forwarding, because each listener in turn
// receives the same ones.
template <class F, class... Args>
void SkeletonAnimation::Dispatch(Listeners<F>& listeners, Args&&... args) {
  ++listeners.depth;
  const size_t count = listeners.list.size();  // listeners added meanwhile wait for the next call
  for (size_t i = 0; i < count; ++i) {
    if (listeners.list[i].first == 0) continue;
    // A throwing listener is logged and the next ones still run; the catch also lets depth come
    // back down, without which removed entries would never be erased.
    try {
      listeners.list[i].second(args...);
    } catch (const std::exception& e) {
      engine().log().Exception("[Skeleton] \"" + name() + "\" listener: " + e.what());
    }
  }
  if (--listeners.depth == 0 && listeners.dirty) {
    std::erase_if(listeners.list, [](const auto& entry) { return entry.first == 0; });
    listeners.dirty = false;
  }
}

void SkeletonAnimation::NotifyComplete(int track) { Dispatch(complete_, Describe(track)); }

void SkeletonAnimation::NotifyEvent(int track, const AnimationEvent& ev) {
  slot_.system->CountEvent();
  SkeletonEvent event{ev.name, ev.message, ev.arg, ev.time};
  Dispatch(events_, Describe(track), event);
}

// --- the tick -------------------------------------------------------------------

bool SkeletonAnimation::Changed(int track, uint32_t serial) const {
  return tracks_[static_cast<size_t>(track)].serial != serial || !isActiveAndEnabled();
}

// The time on the current animation's clock at which the next one starts. Looping with length 2 at
// time 3 and delay 0.5: floor(3.00001 / 2) + 1 = 2 loops end at 4, so the start is 4.5. The
// epsilon makes a time just short of a loop's end count as the next loop.
double SkeletonAnimation::StartPoint(const Entry& current, const Entry& next) const {
  const double L = data_->states()[static_cast<size_t>(current.animation)].length;
  double end = L;
  if (current.loop && L > 0) end = (std::floor((std::max(0.0, current.time) + kEpsilon) / L) + 1) * L;
  return std::max(end + next.delay, current.time);
}

// Plays the track's current animation from `from` to `to`; false when a listener
// changed the track (the rest of the tick is dropped).
bool SkeletonAnimation::Play(int track, uint32_t serial, double from, bool inclusive, double to) {
  const Entry& e = tracks_[static_cast<size_t>(track)].current;
  const AnimatorState& a = data_->states()[static_cast<size_t>(e.animation)];
  const double L = a.length;
  // The slice is (from, to], with both bounds moved up by epsilon: an event at exactly `to` fires
  // now and falls below the next slice's lower bound. A fresh entry lowers the bound instead, so
  // events at its start time are included.
  const double low = inclusive ? from - 2 * kEpsilon : from + kEpsilon;
  const double high = to + kEpsilon;
  auto event = [&](const AnimationEvent& ev) {
    NotifyEvent(track, ev);
    return !Changed(track, serial);
  };
  auto complete = [&](double at) {
    if (at <= low || at > high) return true;
    NotifyComplete(track);
    return !Changed(track, serial);
  };
  if (!e.loop || L <= 0) {
    // The early break relies on events being sorted by time.
    for (const AnimationEvent& ev : a.events) {
      if (ev.time > high) break;
      if (ev.time > low && !event(ev)) return false;
    }
    if (!complete(L)) return false;
  } else {
    // Loop k covers k * L to (k + 1) * L. With L = 0.5 and a slice from 0.4 to 1.2, k runs from 0
    // to 2 and completions fire at 0.5 and 1.0, while 1.5 lies past `high`. The clamp to 0 is
    // needed because a fresh start puts `low` just below zero.
    double first = std::max(0.0, std::floor(low / L));
    const double last = std::floor(high / L);
    // A huge delta over a short loop skips the oldest loops instead of firing callbacks for all of
    // them.
    first = std::max(first, last - kMaxLoopsPerTick);
    // Counted in whole loops: past 2^53 loops ++k on a double no longer moves it.
    const double span = last - first;
    const int loops = static_cast<int>(span >= 0 && span < kMaxLoopsPerTick ? span : kMaxLoopsPerTick);
    for (int n = 0; n <= loops; ++n) {
      const double k = first + n;
      for (const AnimationEvent& ev : a.events) {
        const double x = k * L + ev.time;
        if (x > high) break;
        if (x > low && !event(ev)) return false;
      }
      if (!complete((k + 1) * L)) return false;
    }
  }
  // Looked up again because a listener may have started a higher track and so reallocated tracks_,
  // leaving `e` dangling.
  Entry& played = tracks_[static_cast<size_t>(track)].current;
  played.time = to;
  played.fresh = false;
  return true;
}

// Example: a non-looping animation of length 1 at 0.9, with one queued at no delay and a delta of
// 0.3. The first step plays to 1.0 and reports completion, then the queued one becomes current and
// plays the remaining 0.2.
void SkeletonAnimation::AdvanceTrack(int track, double delta) {
  const uint32_t serial = tracks_[static_cast<size_t>(track)].serial;
  double budget = delta;
  for (int step = 0; step < kMaxStepsPerTick; ++step) {
    Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.playing) return;
    double switchAt = kNever;
    if (!t.queue.empty()) {
      Entry& next = t.queue.front();
      // Fixed once for the head of the queue. Worked out anew each tick, a looping animation's end
      // would move on by a loop whenever one finished, and a positive delay might never run out.
      if (next.startAt < 0) next.startAt = StartPoint(t.current, next);
      switchAt = next.startAt;
    }
    const double from = t.current.time;
    const double until = from + budget;
    const double to = std::min(until, switchAt);
    if (!Play(track, serial, from, t.current.fresh, to)) return;
    if (switchAt > until + kEpsilon) return;
    budget = std::max(0.0, until - to);
    Track& now = tracks_[static_cast<size_t>(track)];
    if (now.queue.empty()) return;
    Entry next = now.queue.front();
    now.queue.erase(now.queue.begin());
    next.time = 0;
    next.fresh = true;
    next.startAt = -1;
    // Moving on from the queue does not bump the serial, so the value read at the start still
    // holds for the next step.
    now.current = next;
  }
}

void SkeletonAnimation::Advance(float deltaTime) {
  const double delta = static_cast<double>(deltaTime) * std::max(0.0f, timeScale);
  // Written as !(delta > 0) so that NaN is refused along with zero and negative deltas.
  if (!(delta > 0) || !std::isfinite(delta) || !data_ || !slot_.system) return;
  // A listener may replace the data; what it is reading must outlive the tick.
  const std::shared_ptr<const AnimatorController> keep = data_;
  // Stops once a listener has swapped the data, so the new data's tracks do not receive this
  // tick's delta. The size is read each time because listeners can add tracks.
  for (size_t i = 0; i < tracks_.size() && data_ == keep; ++i) AdvanceTrack(static_cast<int>(i), delta);
}

void BoneFollower::VisitFields(FieldVisitor& visitor) {
  visitor.Field("skeletonGraphic", skeletonGraphic);
  visitor.Field("boneName", boneName);
}

}  // namespace engine
