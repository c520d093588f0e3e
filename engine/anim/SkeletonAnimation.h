// SkeletonAnimation: the skeletal-animation player of UI pictures, as far as
// the game sees it: named animations with durations and timed named events
// (read from the animator controller format: each state is an animation, its
// "loop" and transitions are ignored, "skins" lists the skins), played on
// numbered tracks with a queue per track. Ticked by the AnimatorSystem in the
// Animation phase (scaled time unless unscaledTime). Nothing is drawn.
//
// Per track and tick (delta x timeScale, nothing when 0):
//   - the current animation's events in (previous time, new time] fire in order
//     (from 0 inclusive on its first tick), once per loop when looping;
//   - completion is reported at the end of every loop (looping) or once at the end
//     (not looping), after the events at that very end and before those of the next
//     loop; a finished non-looping animation holds its last frame;
//   - a queued animation starts when the current one reaches its start point: the
//     end of the current one (of the loop in progress when it became next, for a
//     looping one) plus its delay (a negative delay starts it earlier, never before
//     the current time); the rest of the delta plays in it.
// Listeners may change tracks and add or remove listeners (their own too) while
// being called; a track changed by a listener stops its tick there.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorSystem;

// What listeners learn of an animation on a track.
struct SkeletonTrackEntry {
  int trackIndex = 0;
  std::string_view animationName;
  bool loop = false;
  float duration = 0;   // seconds of one play
  float trackTime = 0;  // seconds played (negative while a delay runs)
};

struct SkeletonEvent {
  std::string_view name;
  MessageId id;
  const MessageArg& arg;
  float time = 0;  // seconds into the animation
};

class SkeletonAnimation final : public ComponentT<SkeletonAnimation> {
 public:
  using CompleteListener = std::function<void(const SkeletonTrackEntry&)>;
  using EventListener = std::function<void(const SkeletonTrackEntry&, const SkeletonEvent&)>;
  using ListenerId = int;

  SkeletonAnimation() = default;

  // The data's path below data/anims, loaded when the component wakes
  // (templates list it as "skeleton").
  const std::string& skeletonDataPath() const { return dataPath_; }
  void SetSkeletonDataPath(std::string path);
  const std::shared_ptr<const AnimatorController>& skeletonData() const { return data_; }
  // Replaces the data and re-initialises (tracks cleared, initial skin).
  void SetSkeletonData(std::shared_ptr<const AnimatorController> data);

  // The skin chosen when the picture is (re-)initialised.
  std::string initialSkinName = "default";
  // An animation started at initialisation when not empty.
  std::string startingAnimation;
  bool startingLoop = false;
  // Playback speed of every track; 0 pauses, negative is 0.
  float timeScale = 1;
  bool unscaledTime = false;

  // Clears every track and takes the initial skin, as rebuilding the picture does.
  void Initialize();
  const std::string& skinName() const { return skin_; }
  // False (logged) when the data has no such skin; "default" always exists.
  bool SetSkin(std::string_view skin);

  // Plays the animation now on the track, dropping the current one and the queue.
  // False (logged) for an unknown animation; the track is then left as it was.
  bool SetAnimation(int track, std::string_view animation, bool loop);
  // Queues the animation after the last one of the track (see above). On an empty
  // track it starts after `delay` seconds.
  bool AddAnimation(int track, std::string_view animation, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  // The animation playing on the track, if any.
  bool GetCurrent(int track, SkeletonTrackEntry& out) const;

  ListenerId AddCompleteListener(CompleteListener listener);
  void RemoveCompleteListener(ListenerId id);
  ListenerId AddEventListener(EventListener listener);
  void RemoveEventListener(ListenerId id);

  // One tick (the system passes the frame delta). Public for tools and tests.
  void Advance(double deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class AnimatorSystem;

  struct Entry {
    int animation = -1;
    bool loop = false;
    float delay = 0;
    double time = 0;
    double startAt = -1;  // for the head of the queue: the current one's time at which it starts
    bool fresh = true;    // not advanced yet: its start point is included
  };
  struct Track {
    bool playing = false;
    Entry current;
    std::vector<Entry> queue;
    uint32_t serial = 0;  // bumped by every change made from outside the tick
  };
  // A deque keeps the listener being called in place while others are added;
  // removed ones are marked (id 0) and erased once no call is running. A copy of
  // the component starts with no listeners.
  template <class F>
  struct Listeners {
    std::deque<std::pair<ListenerId, F>> list;
    int depth = 0;
    bool dirty = false;
    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }
  };

  int FindAnimation(std::string_view name, int track) const;
  Track& TrackAt(int track);
  SkeletonTrackEntry Describe(int track) const;
  double StartPoint(const Entry& current, const Entry& next) const;
  void AdvanceTrack(int track, double delta);
  bool Play(int track, uint32_t serial, double from, bool inclusive, double to);
  bool Changed(int track, uint32_t serial) const;
  void NotifyComplete(int track);
  void NotifyEvent(int track, const AnimationEvent& ev);
  template <class F, class... Args>
  void Dispatch(Listeners<F>& listeners, Args&&... args);
  template <class F>
  static void Remove(Listeners<F>& listeners, ListenerId id);

  struct Life {
    AnimatorSystem* system = nullptr;
    int index = -1;
    Life() = default;
    Life(const Life&) {}
    Life& operator=(const Life&) { return *this; }
  };

  std::string dataPath_;
  std::shared_ptr<const AnimatorController> data_;
  std::string skin_ = "default";
  std::vector<Track> tracks_;
  Listeners<CompleteListener> complete_;
  Listeners<EventListener> events_;
  ListenerId nextListener_ = 1;
  Life slot_;
};

// Keeps a UI object on a bone of a skeleton picture. The stand-in holds the
// bone's name only; the object does not move.
class BoneFollower final : public ComponentT<BoneFollower> {
 public:
  Handle<SkeletonAnimation> skeletonGraphic;
  std::string boneName;

  void SetBone(std::string_view name) { boneName = name; }
  void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
