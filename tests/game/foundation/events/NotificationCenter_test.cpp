/*
 * Drives NotificationCenter from registration to delivery: who receives a post, how lists with
 * destroyed or changed observers behave, how badge posts are built, and what happens to empty
 * names and queued work. The fixture creates the default center and hands it to the tests, which
 * put receivers on fresh objects, register them under a name, post, and read back what was
 * recorded. A direct post has delivered by the time it returns, while queued work waits for the
 * next engine step.
 */
#include "game/foundation/events/NotificationCenter.h"

#include <string>
#include <thread>
#include <vector>

#include "FoundationFixture.h"

namespace {

// A component that records every notification it handles.
struct Receiver : engine::ComponentT<Receiver>, INotificationReceiver {
  // The casts need the exact stored types: std::any_cast throws if "count" is not an int or "type"
  // is not a BadgeType, and at() throws if the key is missing. "UpdateData" is posted without data
  // here, so that branch must not touch n.data.
  void ReceiveNotification(const NotificationCenter::Notification& n) override {
    if (n.name == "UpdateData") got.push_back("UpdateData");
    if (n.name == "UpdateBadgeQuest" || n.name == "UpdateBadgeCrystalMine") {
      got.push_back(n.name + ":" + std::to_string(std::any_cast<int>(n.data->at("count"))));
      badgeType = std::any_cast<BadgeType>(n.data->at("type"));
      // Keeps the address, not a copy, so that a test can tell whether two posts used the same
      // notification object.
      seen = &n;
    }
    // Runs last, so the receipt is already recorded when the action changes the observer lists.
    if (onReceive) onReceive();
  }
  std::vector<std::string> got;
  BadgeType badgeType = BadgeType::None;
  const NotificationCenter::Notification* seen = nullptr;
  std::function<void()> onReceive;
};
// Sits ahead of the Receiver on each observer object and handles no notifications, so delivery has
// to pass over components that are not receivers.
struct Silent : engine::ComponentT<Silent> {};

class NotificationCenterTest : public FoundationFixture {
 protected:
  NotificationCenterTest() {
    NotificationCenter::CreateDefaultCenter();
    centre_ = NotificationCenter::DefaultCenter();
  }
  NotificationCenter& centre() { return *centre_; }
  Receiver& NewObserver(const char* name) {
    auto& object = engine().CreateObject(name);
    object.AddComponent<Silent>();
    return object.AddComponent<Receiver>();
  }

 private:
  NotificationCenter* centre_;
};

// The fixture has already created the center, so the second CreateDefaultCenter call must leave
// the same object in place. Its scene must be persistent.
TEST_F(NotificationCenterTest, TheDefaultCentreIsOneKeptObject) {
  ASSERT_NE(NotificationCenter::DefaultCenter(), nullptr);
  engine::GameObject& object = centre().gameObject();
  EXPECT_EQ(object.name(), NotificationCenter::gameObjname);
  NotificationCenter::CreateDefaultCenter();
  EXPECT_EQ(NotificationCenter::DefaultCenter(), &centre());
  EXPECT_TRUE(object.scene()->IsPersistent());
}

// Delivery goes by object: only r is registered, yet the second Receiver on the same object is
// notified too. Adding r twice still gives one delivery, and a single removal undoes both adds and
// drops the name.
TEST_F(NotificationCenterTest, EachObserverComponentGetsTheNotificationOnce) {
  Receiver& r = NewObserver("bar");
  auto& second = r.gameObject().AddComponent<Receiver>();
  centre().AddObserver(&r, "UpdateData");
  centre().AddObserver(&r, "UpdateData");
  centre().PostNotification(nullptr, "UpdateData");
  EXPECT_EQ(r.got, (std::vector<std::string>{"UpdateData"}));
  EXPECT_EQ(second.got, (std::vector<std::string>{"UpdateData"}));
  centre().RemoveObserver(&r, "UpdateData");
  EXPECT_FALSE(centre().HasName("UpdateData"));
  centre().PostNotification(nullptr, "UpdateData");
  EXPECT_EQ(r.got.size(), 1u);
}

// Destroying an observer does not touch the lists. The count stays at 2 after the destruction has
// gone through and falls to 1 when the next post walks the list.
TEST_F(NotificationCenterTest, DestroyedObserversArePrunedAtTheNextPost) {
  Receiver& gone = NewObserver("gone");
  Receiver& kept = NewObserver("kept");
  centre().AddObserver(&gone, "UpdateData");
  centre().AddObserver(&kept, "UpdateData");
  engine().Destroy(gone.gameObject());
  engine().Step(0.02);
  EXPECT_EQ(centre().ObserverCount("UpdateData"), 2u);
  centre().PostNotification(nullptr, "UpdateData");
  EXPECT_EQ(kept.got.size(), 1u);
  EXPECT_EQ(centre().ObserverCount("UpdateData"), 1u);

  // Empties the list in the other way: here pruning, not RemoveObserver, takes the last observer.
  // The name then stays known with a count of 0, whereas removing the last observer by hand
  // forgets the name.
  centre().RemoveObserver(&kept, "UpdateData");
  Receiver& last = NewObserver("last");
  centre().AddObserver(&last, "UpdateData");
  engine().Destroy(last.gameObject());
  engine().Step(0.02);
  centre().PostNotification(nullptr, "UpdateData");
  EXPECT_TRUE(centre().HasName("UpdateData"));
  EXPECT_EQ(centre().ObserverCount("UpdateData"), 0u);
}

// The post walks the list itself, not a snapshot. While first is being notified, [first, removed]
// turns into [first, added], so the same post skips removed and still reaches added.
TEST_F(NotificationCenterTest, ObserversChangedDuringAPostFollowTheLiveList) {
  Receiver& first = NewObserver("first");
  Receiver& removed = NewObserver("removed");
  Receiver& added = NewObserver("added");
  centre().AddObserver(&first, "UpdateData");
  centre().AddObserver(&removed, "UpdateData");
  first.onReceive = [&] {
    centre().RemoveObserver(&removed, "UpdateData");
    centre().AddObserver(&added, "UpdateData");
  };
  centre().PostNotification(nullptr, "UpdateData");
  EXPECT_EQ(first.got.size(), 1u);
  EXPECT_TRUE(removed.got.empty());
  EXPECT_EQ(added.got.size(), 1u);
  EXPECT_EQ(centre().ObserverCount("UpdateData"), 2u);
}

// The badge type picks the name, so Quest with 3 arrives as "UpdateBadgeQuest:3". Both posts pass
// the static notiBadge, so a receiver that keeps the pointer sees the data of a later post; values
// must be read during the call.
TEST_F(NotificationCenterTest, BadgePostsReuseOneNotificationNamedByType) {
  Receiver& badge = NewObserver("badge");
  for (const char* name : {"UpdateBadgeQuest", "UpdateBadgeCrystalMine"}) centre().AddObserver(&badge, name);
  NotificationCenter::PostNotificationBadge(BadgeType::Quest, 3);
  const auto* first = badge.seen;
  NotificationCenter::PostNotificationBadge(BadgeType::CrystalMine, 0);
  EXPECT_EQ(badge.got, (std::vector<std::string>{"UpdateBadgeQuest:3", "UpdateBadgeCrystalMine:0"}));
  EXPECT_EQ(badge.badgeType, BadgeType::CrystalMine);
  EXPECT_EQ(first, badge.seen);
  EXPECT_EQ(first, &NotificationCenter::notiBadge);
}

TEST_F(NotificationCenterTest, EmptyNamesAreLoggedAndIgnored) {
  Receiver& r = NewObserver("r");
  centre().AddObserver(&r, "");
  centre().PostNotification(nullptr, "");
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "Null name specified for notification in AddObserver."));
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "Null name sent to PostNotification."));
  EXPECT_TRUE(r.got.empty());
}

// Work queued from inside a running action goes behind what is already waiting but still runs in
// the same step, hence its last place in the order.
TEST_F(NotificationCenterTest, QueuedWorkRunsInTheNextFrameIncludingWorkQueuedMeanwhile) {
  Receiver& r = NewObserver("r");
  centre().AddObserver(&r, "UpdateData");
  std::vector<std::string> order;
  centre().PostNotificationOnMT(nullptr, "UpdateData");
  centre().ExecuteInMainThread([&] {
    order.push_back("first");
    centre().ExecuteInMainThread([&] { order.push_back("queued while draining"); });
  });
  // Joining before the step fixes the worker's place after "first"; without it the order would
  // depend on thread timing.
  std::thread worker([&] { centre().ExecuteInMainThread([&] { order.push_back("from a worker"); }); });
  worker.join();
  // Even on the test's own thread, PostNotificationOnMT queues the post and delivers nothing yet.
  EXPECT_TRUE(r.got.empty());

  engine().Step(0.02);
  EXPECT_EQ(r.got.size(), 1u);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "from a worker", "queued while draining"}));
}

}  // namespace
