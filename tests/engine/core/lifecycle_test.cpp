/*
 * Checks when the engine calls component hooks as objects are created, switched on and off,
 * updated and destroyed, and how lookups, messages and pauses reach components. Recorder
 * components write "label.hook" lines into one journal shared through the fixture, and Take
 * empties it, so each expectation covers just what happened since the previous Take. Comparing the
 * whole journal also proves that no other recorded hook ran. Frame advances the engine, and
 * changes that are deferred, such as Destroy, show only after it.
 */
#include "CoreFixture.h"

using namespace coretest;
using engine::GameObject;

TEST_F(CoreTest, HooksRunInOrderAndStartWaitsForTheFirstUpdatePhase) {
  GameObject& o = engine_.CreateObject("a");
  AddRecorder(o, "a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));  // Start is not run at activation
  Frame();
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(CoreTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : engine::ComponentT<Spawner> {
    Journal* journal = nullptr;
    void Update() override {
      // Without this guard another Recorder would be added on every frame.
      if (spawned) return;
      spawned = true;
      gameObject().AddComponent<Recorder>(journal, "late");
    }
    bool spawned = false;
  };
  GameObject& o = engine_.CreateObject("o");
  // The journal is set after the component has been added, which is early enough because Update is
  // the first hook to use it.
  o.AddComponent<Spawner>().journal = &journal_;
  Frame();
  EXPECT_EQ(Take(), (Journal{"late.Awake", "late.OnEnable"}));  // no LateUpdate before its Start
  Frame();
  EXPECT_EQ(Take(), (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(CoreTest, DeactivatingAParentDisablesTheSubtreeAndReactivationEnablesIt) {
  GameObject& parent = engine_.CreateObject("p");
  GameObject& child = engine_.CreateObject("c", &parent);
  GameObject& hidden = engine_.CreateObject("h", &child);
  // Switched off by itself, not through its parent, so it must stay off when the parent comes
  // back.
  hidden.SetActive(false);
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  AddRecorder(hidden, "h");
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));  // h not awoken while inactive

  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched by its parent; activity in the hierarchy needs both, which
  // is how reactivation knows what to restore.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));

  Frame();
  EXPECT_EQ(Take(), Journal{});  // nothing updates while inactive

  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"p.OnEnable", "c.OnEnable"}));  // h stays inactive, Awake never repeats
  hidden.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"h.Awake", "h.OnEnable"}));
}

TEST_F(CoreTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
  GameObject& o = engine_.CreateObject("o");
  // The object is inactive while the component is added; otherwise OnEnable would run inside
  // AddRecorder, before SetEnabled(false) could prevent it.
  o.SetActive(false);
  Recorder& r = AddRecorder(o, "r");
  r.SetEnabled(false);
  o.SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (Journal{"r.Awake"}));
  r.SetEnabled(true);
  Frame();
  // Start was held back with the first enabling, so it runs now, ahead of the first Update.
  EXPECT_EQ(Take(), (Journal{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  r.SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{"r.OnDisable"}));
  EXPECT_TRUE(o.activeInHierarchy());
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrameWithDisableBeforeDestroy) {
  GameObject& o = engine_.CreateObject("o");
  GameObject& child = engine_.CreateObject("child", &o);
  AddRecorder(o, "o");
  AddRecorder(child, "c");
  Frame();
  // Discards the startup hooks so that the lists below hold only what destruction causes.
  Take();
  engine::Handle<GameObject> handle(&o);
  engine::Handle<Recorder> childRecorder(child.GetComponent<Recorder>());

  engine_.Destroy(o);
  EXPECT_TRUE(handle);  // still there until the frame ends
  EXPECT_EQ(Take(), Journal{});
  Frame();
  // Objects marked for destruction still get this frame's updates. The whole subtree is then
  // disabled, parent first, before any OnDestroy runs.
  EXPECT_EQ(Take(), (Journal{"o.Update", "c.Update", "o.LateUpdate", "c.LateUpdate", "o.OnDisable", "c.OnDisable",
                             "o.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(handle.IsDestroyed());
  EXPECT_FALSE(childRecorder);
  EXPECT_EQ(engine_.scenes().Find("o"), nullptr);
}

TEST_F(CoreTest, DestroyingOneComponentLeavesTheOthers) {
  GameObject& o = engine_.CreateObject("o");
  Recorder& a = AddRecorder(o, "a");
  AddRecorder(o, "b");
  Frame();
  Take();
  engine_.Destroy(a);
  Frame();
  EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  // The destroyed component has left the object's list, not merely stopped updating.
  ASSERT_EQ(o.componentCount(), 1u);
  Frame();
  EXPECT_EQ(Take(), (Journal{"b.Update", "b.LateUpdate"}));
}

TEST_F(CoreTest, ComponentsAreListedByTypeInTheOrderAdded) {
  struct Other : engine::ComponentT<Other> {};
  GameObject& o = engine_.CreateObject("o");
  GameObject& child = engine_.CreateObject("child", &o);
  // Recorders made without a journal note nothing; here they serve only as components to look up.
  Recorder& first = o.AddComponent<Recorder>();
  o.AddComponent<Other>();
  Recorder& second = o.AddComponent<Recorder>();
  Recorder& inChild = child.AddComponent<Recorder>();
  child.SetActive(false);

  std::vector<Recorder*> found;
  o.GetComponents(found);
  EXPECT_EQ(found, (std::vector<Recorder*>{&first, &second}));
  EXPECT_EQ(o.GetComponent<Recorder>(), &first);

  found.clear();
  o.GetComponentsInChildren(found);
  EXPECT_EQ(found.size(), 2u);  // the inactive child is skipped
  found.clear();
  o.GetComponentsInChildren(found, true);
  EXPECT_EQ(found, (std::vector<Recorder*>{&first, &second, &inChild}));
  // The search climbs from an inactive child to its parent, so the inactive state of the starting
  // object does not stop it.
  EXPECT_EQ(child.GetComponentInParent<Other>(), o.GetComponent<Other>());
}

TEST_F(CoreTest, AThrowingHookIsLoggedAndOthersStillRun) {
  struct Thrower : engine::ComponentT<Thrower> {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject& o = engine_.CreateObject("o");
  o.AddComponent<Thrower>();
  // Added after the thrower, so its Update comes later in the same frame; a count of 1 shows that
  // the exception did not end the phase.
  Recorder& r = AddRecorder(o, "r");
  Frame();
  EXPECT_EQ(r.updates, 1);
  // Stops the test here if nothing was logged, since the next lines read the first entry.
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].level, engine::LogLevel::Exception);
  EXPECT_NE(lines_[0].text.find("boom"), std::string::npos);
}

TEST_F(CoreTest, NamedMessagesReachEveryHandlerAndAMissingReceiverIsFine) {
  struct Receiver : engine::ComponentT<Receiver> {
    bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override {
      static const engine::MessageId kSetIsAnim("SetIsAnim");
      if (id == kSetIsAnim) {
        values.push_back(arg.Int());
        return true;
      }
      // Unknown messages go to the base class, whose refusal makes SendMessage return false when
      // no other component handles them.
      return Component::HandleMessage(id, arg);
    }
    std::vector<int> values;
  };
  GameObject& o = engine_.CreateObject("o");
  Receiver& a = o.AddComponent<Receiver>();
  // Sits between the two receivers and does not handle the message, so delivery must pass over it
  // and also go on after the first receiver has accepted.
  o.AddComponent<Recorder>();
  Receiver& b = o.AddComponent<Receiver>();
  EXPECT_TRUE(o.SendMessage("SetIsAnim", 1));
  EXPECT_FALSE(o.SendMessage("NoSuchMethod", 2));
  EXPECT_EQ(a.values, std::vector<int>{1});
  EXPECT_EQ(b.values, std::vector<int>{1});
}

TEST_F(CoreTest, ApplicationPauseReachesActiveComponents) {
  struct Pausable : engine::ComponentT<Pausable> {
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    std::vector<bool> seen;
  };
  GameObject& a = engine_.CreateObject("a");
  GameObject& b = engine_.CreateObject("b");
  Pausable& pa = a.AddComponent<Pausable>();
  Pausable& pb = b.AddComponent<Pausable>();
  // Deactivated before the pause, so it must hear neither the pause nor the resume.
  b.SetActive(false);
  engine_.SetApplicationPaused(true);
  engine_.SetApplicationPaused(false);
  EXPECT_EQ(pa.seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(pb.seen.empty());
}
