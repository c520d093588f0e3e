/*
 * Runs coroutines as routines: each started one gets a pooled entry that ties its outermost frame
 * (root) and innermost frame (leaf) to what it waits for. A wait type's await_suspend writes the
 * wait into the entry and control falls back to Step; Resume later walks active_, asks IsDue and
 * steps what is due. Awaiting an inner Routine moves leaf down to it, and FinalAwaiter moves it
 * back up. Finish destroys the frames at once, but the entry leaves active_ only when no walk is
 * under way.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Step sets None before it resumes a routine, and IsDue never reports None as due.
enum class WaitKind { None, Frame, EndOfFrame, Scaled, Real, Until, While };

// Promises hold a raw pointer to their entry, so entries must not move; pool_ keeps each in its
// own allocation and reuses it for later routines.
struct RoutineEntry {
  RoutineScheduler* scheduler = nullptr;
  RoutineId id = 0;
  // Owned by the entry once Start has released it from the Routine; Finish destroys it.
  Routine::handle_type root;
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  int64_t resumeFrame = 0;
  double wakeTime = 0;
  std::function<bool()> condition;
  Component* owner = nullptr;
  std::string tag;
  bool active = false;
  // Set only while leaf.resume() is on the stack, when the frame must not be destroyed.
  bool running = false;
  bool stopRequested = false;
  bool done = false;
  bool faulted = false;
};

namespace {

// Coroutine frames come from size-bucketed free lists, one per thread.
class FramePool {
 public:
  // Bucket b holds blocks of b * 64 bytes. A 200-byte frame gives (200 + 63) / 64 = 4, so it takes
  // a 256-byte block.
  static constexpr size_t kGranule = 64;
  static constexpr size_t kBuckets = 64;  // frames up to 4 KiB are recycled

  // Room in each list up front: the first frames freed in a battle do not grow them.
  FramePool() {
    for (auto& bucket : buckets_) bucket.reserve(32);
  }
  ~FramePool() {
    for (auto& bucket : buckets_)
      for (void* p : bucket) ::operator delete(p);
  }
  void* Allocate(size_t size) {
    size_t b = (size + kGranule - 1) / kGranule;
    if (b < kBuckets && !buckets_[b].empty()) {
      void* p = buckets_[b].back();
      buckets_[b].pop_back();
      return p;
    }
    // Allocates the full bucket size, not just size: the block may later serve a larger frame of
    // the same bucket.
    return ::operator new(b < kBuckets ? b * kGranule : size);
  }
  // Tops every list of frames up to `maxBytes` up to `count` spares.
  void Prewarm(size_t count, size_t maxBytes) {
    // Clamped to the last bucket: 4096 bytes would give index 64, one past the end, so 63 is used.
    const size_t last = std::min(kBuckets - 1, (maxBytes + kGranule - 1) / kGranule);
    for (size_t b = 1; b <= last; ++b) {
      auto& bucket = buckets_[b];
      if (bucket.capacity() < count) bucket.reserve(count);
      while (bucket.size() < count) bucket.push_back(::operator new(b * kGranule));
    }
  }
  // Needs the same size that Allocate was given, since the bucket is worked out from it again.
  void Free(void* p, size_t size) {
    size_t b = (size + kGranule - 1) / kGranule;
    if (b < kBuckets) {
      buckets_[b].push_back(p);
      return;
    }
    ::operator delete(p);
  }

 private:
  std::array<std::vector<void*>, kBuckets> buckets_;
};

FramePool& Frames() {
  thread_local FramePool pool;
  return pool;
}

}  // namespace

void PrewarmRoutineFrames(size_t count, size_t maxBytes) { Frames().Prewarm(count, maxBytes); }

void* Routine::promise_type::operator new(size_t size) { return Frames().Allocate(size); }
void Routine::promise_type::operator delete(void* p, size_t size) noexcept { Frames().Free(p, size); }

// An exception at any depth marks the whole routine as faulted. It is logged here and not passed
// on to the awaiting parent.
void Routine::promise_type::unhandled_exception() noexcept {
  if (entry == nullptr) return;
  entry->faulted = true;
  entry->scheduler->log_.Exception("[Routine] " + (entry->tag.empty() ? std::string() : entry->tag + ": ") +
                                   CurrentExceptionMessage());
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
  auto& promise = h.promise();
  RoutineEntry* entry = promise.entry;
  // A finished inner routine hands control straight to its parent, within the same Step. After a
  // fault the parent is not resumed: the entry is marked done, the no-op handle returns control to
  // Step, and Finish destroys the whole chain.
  if (promise.continuation && entry && !entry->faulted) {
    entry->leaf = promise.continuation;
    return promise.continuation;
  }
  if (entry) entry->done = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

// Frees a frame that was never started, or an inner one when its parent's frame goes. After
// Release the handle is empty and nothing happens here.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(handle_type parent) noexcept {
  RoutineEntry* entry = parent.promise().entry;
  handle_.promise().entry = entry;
  handle_.promise().continuation = parent;
  // From here on Step must resume the inner frame; resuming the parent would run past the await
  // too early.
  if (entry) entry->leaf = handle_;
  return handle_;
}

void NextFrame::await_suspend(Routine::handle_type h) const noexcept {
  RoutineEntry* e = h.promise().entry;
  e->wait = WaitKind::Frame;
  // Started in frame 10, it is due from frame 11, even if frame 10 still has a routine pass to
  // come.
  e->resumeFrame = e->scheduler->time_.frameCount() + 1;
}

void WaitEndOfFrame::await_suspend(Routine::handle_type h) const noexcept {
  RoutineEntry* e = h.promise().entry;
  e->wait = WaitKind::EndOfFrame;
  // No + 1 here: a wait begun before this frame's end-of-frame pass ends in that pass.
  e->resumeFrame = e->scheduler->time_.frameCount();
}

void WaitSeconds::await_suspend(Routine::handle_type h) const noexcept {
  RoutineEntry* e = h.promise().entry;
  e->wait = WaitKind::Scaled;
  // An absolute time: 2 seconds asked for at time 5 wake at 7. Even 0 seconds suspends until a
  // later Resume.
  e->wakeTime = e->scheduler->time_.time() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::handle_type h) const noexcept {
  RoutineEntry* e = h.promise().entry;
  e->wait = WaitKind::Real;
  e->wakeTime = e->scheduler->time_.realtimeSinceStartup() + seconds;
}

void WaitUntil::await_suspend(Routine::handle_type h) {
  RoutineEntry* e = h.promise().entry;
  e->wait = WaitKind::Until;
  e->condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::handle_type h) {
  RoutineEntry* e = h.promise().entry;
  e->wait = WaitKind::While;
  e->condition = std::move(condition);
}

RoutineScheduler::RoutineScheduler(const Time& time, Logger& log) : time_(time), log_(log) {}

// Entries hold bare coroutine handles, which free nothing by themselves, so waiting frames are
// destroyed through Finish before pool_ goes.
RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::Run(Routine routine, std::string_view tag) {
  return Start(std::move(routine), nullptr, tag);
}

RoutineId RoutineScheduler::RunOwned(Routine routine, Component& owner) {
  if (!owner.gameObject().activeInHierarchy()) {
    log_.Error("[Routine] cannot start a routine on inactive object \"" + owner.gameObject().name() + "\"");
    // Ids start at 1, so 0 means not started; the unstarted frame dies with the routine parameter.
    return 0;
  }
  return Start(std::move(routine), &owner, {});
}

void RoutineScheduler::Reserve(size_t routines) {
  if (pool_.size() >= routines) return;
  pool_.reserve(routines);
  free_.reserve(routines);
  active_.reserve(routines * 2);  // stopped ones leave at the next compaction
  while (pool_.size() < routines) {
    pool_.push_back(std::make_unique<RoutineEntry>());
    free_.push_back(pool_.back().get());
  }
}

RoutineId RoutineScheduler::Start(Routine routine, Component* owner, std::string_view tag) {
  if (!routine.IsValid()) return 0;
  RoutineEntry* e;
  if (!free_.empty()) {
    e = free_.back();
    free_.pop_back();
  } else {
    pool_.push_back(std::make_unique<RoutineEntry>());
    e = pool_.back().get();
    // Entries only change hands between the lists: no growth until the next new one.
    free_.reserve(pool_.capacity());
    active_.reserve(pool_.capacity() * 2);  // stopped ones leave at the next compaction
  }
  // The tag keeps its buffer across lives.
  std::string kept = std::move(e->tag);
  *e = RoutineEntry{};
  e->tag = std::move(kept);
  e->scheduler = this;
  e->id = nextId_++;
  e->root = routine.Release();
  e->leaf = e->root;
  e->owner = owner;
  e->tag = tag;
  e->active = true;
  // Must be set before Step, because the wait types reach the entry through the promise without a
  // null check.
  e->root.promise().entry = e;
  if (owner) ++owner->routineCount_;
  active_.push_back(e);
  // Read before Step, which may finish the routine and give the entry back for reuse.
  RoutineId id = e->id;
  Step(*e);
  return id;
}

void RoutineScheduler::Step(RoutineEntry& e) {
  e.wait = WaitKind::None;
  e.condition = nullptr;
  e.running = true;
  e.leaf.resume();
  e.running = false;
  // Carries out a stop that was requested while the routine ran, now that its frame is suspended.
  if (e.done || e.faulted || e.stopRequested) Finish(e);
}

// Keeps the indices of active_ stable while routines stop or resume inside a
// walk over it; the outermost walk compacts the list once it is done.
class RoutineScheduler::ResumeDepth {
 public:
  explicit ResumeDepth(RoutineScheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.resumeDepth_; }
  ~ResumeDepth() {
    if (--scheduler_.resumeDepth_ == 0 && scheduler_.needsCompact_) scheduler_.Compact();
  }
  ResumeDepth(const ResumeDepth&) = delete;
  ResumeDepth& operator=(const ResumeDepth&) = delete;

 private:
  RoutineScheduler& scheduler_;
};

void RoutineScheduler::Finish(RoutineEntry& e) {
  if (!e.active) return;
  // The entry is cleared before the frame is destroyed, because destructors of the routine's
  // locals may call back into the scheduler. A second Finish then returns at the first check.
  e.active = false;
  if (e.owner) --e.owner->routineCount_;
  e.owner = nullptr;
  auto root = std::exchange(e.root, {});
  e.condition = nullptr;
  needsCompact_ = true;
  // Destroying the root frame destroys the inner routines it awaits.
  if (root) root.destroy();
  if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::RequestStop(RoutineEntry& e) {
  if (!e.active) return;
  if (e.running) {
    e.stopRequested = true;
    return;
  }
  Finish(e);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const RoutineEntry* e : active_)
    if (e->id == id) return e->active;
  return false;
}

void RoutineScheduler::Stop(RoutineId id) {
  ResumeDepth depth(*this);
  // Walks by index and rereads the size: destroying a frame can start routines, and growing
  // active_ would invalidate iterators.
  for (size_t i = 0; i < active_.size(); ++i)
    if (active_[i]->id == id) RequestStop(*active_[i]);
}

int RoutineScheduler::KillRoutines(std::string_view tag) {
  int count = 0;
  ResumeDepth depth(*this);
  for (size_t i = 0; i < active_.size(); ++i) {
    RoutineEntry* e = active_[i];
    // Owned routines have an empty tag, so the owner test keeps an empty tag from stopping them.
    if (e->active && e->owner == nullptr && e->tag == tag) {
      RequestStop(*e);
      ++count;
    }
  }
  return count;
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  ResumeDepth depth(*this);
  for (size_t i = 0; i < active_.size(); ++i)
    if (active_[i]->active && active_[i]->owner == &owner) RequestStop(*active_[i]);
}

void RoutineScheduler::StopAll() {
  ResumeDepth depth(*this);
  for (size_t i = 0; i < active_.size(); ++i) RequestStop(*active_[i]);
}

size_t RoutineScheduler::runningCount() const {
  size_t n = 0;
  for (const RoutineEntry* e : active_) n += e->active ? 1 : 0;
  return n;
}

bool RoutineScheduler::IsDue(const RoutineEntry& e, RoutinePhase phase) const {
  if (phase == RoutinePhase::EndOfFrame)
    return e.wait == WaitKind::EndOfFrame && time_.frameCount() >= e.resumeFrame;
  switch (e.wait) {
    case WaitKind::Frame: return time_.frameCount() >= e.resumeFrame;
    case WaitKind::Scaled: return TimeReached(time_.time(), e.wakeTime);
    case WaitKind::Real: return TimeReached(time_.realtimeSinceStartup(), e.wakeTime);
    case WaitKind::Until: return e.condition && e.condition();
    // An empty condition ends this wait, whereas WaitUntil with an empty one is never due.
    case WaitKind::While: return !e.condition || !e.condition();
    default: return false;
  }
}

void RoutineScheduler::Resume(RoutinePhase phase) {
  ResumeDepth depth(*this);
  // active_ may grow during the walk but cannot shrink, because depth holds off Compact, so
  // indices below count stay valid.
  const size_t count = active_.size();  // routines started meanwhile wait for the next pass
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry* e = active_[i];
    if (!e->active || e->running) continue;
    bool due = false;
    // If the guarded check fails, due stays false and the routine is stopped rather than stepped.
    if (!GuardedCall(log_, "Routine", "wait condition", [&] { due = IsDue(*e, phase); })) RequestStop(*e);
    if (due) Step(*e);
  }
}

// Keeps the order of live entries: with B stopped, A B C becomes A C, and B's entry goes to free_.
void RoutineScheduler::Compact() {
  needsCompact_ = false;
  size_t out = 0;
  for (RoutineEntry* e : active_) {
    if (e->active) {
      active_[out++] = e;
    } else {
      e->tag.clear();
      free_.push_back(e);
    }
  }
  active_.resize(out);
}

}  // namespace engine
