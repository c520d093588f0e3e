/*
 * Observers are stored as handles in lists keyed by name, and a post looks up the list and walks
 * it synchronously. The delivering counter ties posting to removal: while it is above 0,
 * RemoveObserver only blanks a slot, and the outermost post compacts its list at the end. A
 * separate queue, drained by Update, carries work from other threads. The mutex covers that queue
 * alone, so registering and direct posting belong on the thread that runs Update.
 */
#include "game/foundation/events/NotificationCenter.h"

#include <array>

#include "engine/core/Engine.h"
#include "game/foundation/text/EnumNames.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

std::string BadgeTypeName(BadgeType type) {
  // Indexed by the enum value, so the order must match BadgeType: CrystalMine is 15 and reads
  // element 15. The texts also form the badge notification names, so changing one cuts off
  // observers of the old name.
  static constexpr std::array<std::string_view, 19> kNames = {
      "HeroSkill",        "HeroRoom",         "Quest",          "Shop",   "Upgrade",
      "Encyclopedia",     "Facebook",         "DailyGift",      "TournamentSeason",
      "TournamentReward", "AdsRewardVideo",   "Rune",           "ReceiveKeyOpenRune",
      "Invest",           "Vip",              "CrystalMine",    "TrialHero",
      "Event",            "None"};
  return NameOrNumber(kNames, static_cast<int>(type));
}

NotificationCenter::~NotificationCenter() {
  if (defaultCenter == this) defaultCenter = nullptr;
}

// Each call gives notiBadge a fresh table, even when a centre exists. A centre found by name takes
// over as defaultCenter; a new object is made only if none is set after the lookup.
void NotificationCenter::CreateDefaultCenter() {
  notiBadge.data = std::make_shared<DataTable>();
  engine::Engine* e = GameEngine::TryGet();
  if (!e) {
    Log::Error("[NotificationCenter] No engine bound to create the default centre in");
    return;
  }
  if (engine::GameObject* found = e->scenes().Find(gameObjname)) {
    if (auto* centre = found->GetComponent<NotificationCenter>()) defaultCenter = centre;
  }
  if (defaultCenter) return;
  engine::GameObject& object = e->CreateObject(std::string(gameObjname));
  auto& centre = object.AddComponent<NotificationCenter>();
  defaultCenter = &centre;
  e->scenes().DontDestroyOnLoad(object);
}

void NotificationCenter::Awake() { CreateDefaultCenter(); }

void NotificationCenter::OnDestroy() {
  if (defaultCenter == this) defaultCenter = nullptr;
}

void NotificationCenter::Update() {
  for (;;) {
    std::function<void()> action;
    {
      // The lock is released before the action runs, because an action may queue another and
      // std::mutex cannot be locked twice by one thread.
      std::lock_guard lock(run_.queueMutex);
      if (run_.ExecuteOnMainThread.empty()) return;
      action = std::move(run_.ExecuteOnMainThread.front());
      run_.ExecuteOnMainThread.pop_front();
    }
    if (!action) continue;
    Log::Guarded(action);
  }
}

void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name) {
  if (name.empty()) {
    Log::Info("Null name specified for notification in AddObserver.");
    return;
  }
  if (!observer) return;
  auto it = run_.notifications.find(name);
  if (it == run_.notifications.end()) it = run_.notifications.emplace(std::string(name), Observers{}).first;
  engine::Handle<engine::Component> handle(observer);
  // An observer removed and added again during a post finds no match for its blanked slot, so it
  // is appended and the running walk reaches it.
  for (const auto& h : it->second)
    if (h == handle) return;
  it->second.push_back(handle);
}

// The sender is ignored: the observer gets posts of this name from any sender.
void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name, engine::Component*) {
  AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component* observer, std::string_view name) {
  auto it = run_.notifications.find(name);
  if (it == run_.notifications.end() || !observer) return;
  engine::Handle<engine::Component> handle(observer);
  Observers& list = it->second;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!(list[i] == handle)) continue;
    if (run_.delivering > 0) {
      // A post is walking this list: leave a hole that the walk skips.
      list[i].Reset();
      return;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    // Dropping the empty list makes HasName false. This happens only outside a post, because a
    // running post holds a reference to the list.
    if (list.empty()) run_.notifications.erase(it);
    return;
  }
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name) {
  PostNotification(Notification(sender, std::string(name)));
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name, DataTable data) {
  PostNotification(Notification(sender, std::string(name), std::make_shared<DataTable>(std::move(data))));
}

void NotificationCenter::PostNotification(const Notification& notification) {
  if (notification.name.empty()) {
    Log::Info("Null name sent to PostNotification.");
    return;
  }
  auto it = run_.notifications.find(notification.name);
  if (it == run_.notifications.end()) return;
  Observers& list = it->second;

  // Counts nested posts, and its destructor restores the count even if a receiver throws. A post
  // made inside a post takes it from 1 to 2 and back; compacting then would shift slots under the
  // outer walk, so it waits for 0.
  struct Depth {
    NotificationCenter& centre;
    Observers& list;
    explicit Depth(NotificationCenter& c, Observers& l) : centre(c), list(l) { ++centre.run_.delivering; }
    ~Depth() {
      if (--centre.run_.delivering == 0) centre.Compact(list);
    }
  } depth(*this, list);

  // Indexing and rereading size() are needed because a receiver may add observers, which can
  // reallocate the vector.
  for (size_t i = 0; i < list.size(); ++i) {
    engine::Component* observer = list[i].Get();
    if (!observer) continue;
    engine::GameObject& object = observer->gameObject();
    // Delivery goes to the whole object, so two registered components on one object make each
    // receiver there run twice.
    for (size_t c = 0; c < object.componentCount(); ++c) {
      engine::Component& component = object.componentAt(c);
      if (!component.IsAlive()) continue;
      if (auto* receiver = dynamic_cast<INotificationReceiver*>(&component)) receiver->ReceiveNotification(notification);
    }
  }
}

// Leaves the name in the map even when the list ends up empty, so HasName can still be true.
void NotificationCenter::Compact(Observers& list) {
  std::erase_if(list, [](const engine::Handle<engine::Component>& h) { return !h; });
}

void NotificationCenter::PostNotificationOnMT(engine::Component* sender, std::string_view name) {
  PostNotificationOnMT(Notification(sender, std::string(name)));
}

void NotificationCenter::PostNotificationOnMT(engine::Component* sender, std::string_view name, DataTable data) {
  PostNotificationOnMT(Notification(sender, std::string(name), std::make_shared<DataTable>(std::move(data))));
}

void NotificationCenter::PostNotificationOnMT(Notification notification) {
  // The notification is moved into the action, while its data table stays shared through the
  // shared_ptr.
  ExecuteInMainThread([this, n = std::move(notification)] { PostNotification(n); });
}

void NotificationCenter::ExecuteInMainThread(std::function<void()> action) {
  std::lock_guard lock(run_.queueMutex);
  run_.ExecuteOnMainThread.push_back(std::move(action));
}

void NotificationCenter::PostNotificationBadge(BadgeType type, int count) {
  if (!defaultCenter) CreateDefaultCenter();
  if (!defaultCenter) return;
  if (!notiBadge.data) notiBadge.data = std::make_shared<DataTable>();
  (*notiBadge.data)["count"] = count;
  (*notiBadge.data)["type"] = type;
  // Quest gives "UpdateBadgeQuest", the name observers must register. It has to be set before the
  // post, which finds the list by it.
  notiBadge.name = "UpdateBadge" + BadgeTypeName(type);
  defaultCenter->PostNotification(notiBadge);
}

// During a post this includes slots blanked by RemoveObserver.
size_t NotificationCenter::ObserverCount(std::string_view name) const {
  auto it = run_.notifications.find(name);
  return it == run_.notifications.end() ? 0 : it->second.size();
}
