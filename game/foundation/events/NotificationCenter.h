// Notifications keyed by name, delivered to observer components: the currency
// bar refresh "UpdateData" and the red-dot badges "UpdateBadge" followed by a
// BadgeType name. An observer's object receives a notification through every
// component that implements INotificationReceiver; a component that has no
// handler for the name ignores it, which is not an error.
//
// A post walks the live observer list of the name in registration order.
// Observers destroyed meanwhile are skipped and pruned after the walk; one
// added during a post is reached by that post, one removed is not.
//
// The centre also runs queued actions: any thread may queue (under a lock) and
// the centre's Update, once per frame on the main thread, runs them until the
// queue is empty, including actions queued while it drains.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"

enum class BadgeType : int {
  HeroSkill,
  HeroRoom,
  Quest,
  Shop,
  Upgrade,
  Encyclopedia,
  Facebook,
  DailyGift,
  TournamentSeason,
  TournamentReward,
  AdsRewardVideo,
  Rune,
  ReceiveKeyOpenRune,
  Invest,
  Vip,
  CrystalMine,
  TrialHero,
  Event,
  None,
};

// The member's name ("CrystalMine"); the number as text outside the enumeration.
std::string BadgeTypeName(BadgeType type);

class NotificationCenter : public engine::ComponentT<NotificationCenter> {
 public:
  using DataTable = std::map<std::string, std::any, std::less<>>;

  struct Notification {
    Notification() = default;
    Notification(engine::Component* s, std::string n, std::shared_ptr<DataTable> d = nullptr)
        : sender(s), name(std::move(n)), data(std::move(d)) {}
    engine::Component* sender = nullptr;  // may be empty
    std::string name;
    std::shared_ptr<DataTable> data;  // may be empty
  };

  static constexpr std::string_view gameObjname = "Default_Notification_Center";
  static inline NotificationCenter* defaultCenter = nullptr;
  // The one notification every badge post reuses: read it during delivery, never keep it.
  static Notification notiBadge;

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = default;
  ~NotificationCenter() override;

  // Finds the centre on the object named gameObjname or creates that object,
  // kept across scene loads, in the bound engine.
  static void CreateDefaultCenter();
  static NotificationCenter* DefaultCenter() { return defaultCenter; }

  void Awake() override;
  void OnDestroy() override;
  // Runs the queued actions.
  void Update() override;

  // Each observer is registered at most once per name.
  void AddObserver(engine::Component* observer, std::string_view name);
  void AddObserver(engine::Component* observer, std::string_view name, engine::Component* sender);
  void RemoveObserver(engine::Component* observer, std::string_view name);

  void PostNotification(engine::Component* sender, std::string_view name);
  void PostNotification(engine::Component* sender, std::string_view name, DataTable data);
  void PostNotification(const Notification& notification);

  // The same, delivered by the next drain of the queue (from any thread).
  void PostNotificationOnMT(engine::Component* sender, std::string_view name);
  void PostNotificationOnMT(engine::Component* sender, std::string_view name, DataTable data);
  void PostNotificationOnMT(Notification notification);
  void ExecuteInMainThread(std::function<void()> action);

  // Posts "UpdateBadge<type name>" with the data "count" (int) and "type"
  // (BadgeType) through the default centre, created when missing.
  static void PostNotificationBadge(BadgeType type, int count);

  // Observers registered under the name (destroyed ones until the next post).
  size_t ObserverCount(std::string_view name) const;
  bool HasName(std::string_view name) const { return run_.notifications.find(name) != run_.notifications.end(); }

 private:
  using Observers = std::vector<engine::Handle<engine::Component>>;
  void Compact(Observers& list);

  // Runtime state: a copy starts without it.
  struct Run {
    std::map<std::string, Observers, std::less<>> notifications;
    int delivering = 0;
    std::mutex queueMutex;
    std::deque<std::function<void()>> ExecuteOnMainThread;
  };
  engine::FreshOnCopy<Run> run_;
};

inline NotificationCenter::Notification NotificationCenter::notiBadge{nullptr, "UpdateBadge"};

// Implemented by components that handle notifications: compare the name with
// the handlers the component has and ignore the rest.
class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  virtual void ReceiveNotification(const NotificationCenter::Notification& notification) = 0;
};
