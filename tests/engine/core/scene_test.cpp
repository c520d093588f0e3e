/*
 * Loads and unloads scenes by name and checks which objects survive, and in which order the
 * life-cycle calls come. A scene is registered as a builder function that fills it when it is
 * loaded; most builders here make one object whose `Recorder` writes to the fixture's journal.
 * Loads run at once or on a later frame, and either replace the loaded scenes or add to them.
 * Lookups by name, path and tag then show what is left.
 */
#include "CoreFixture.h"

using namespace coretest;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;

namespace {

// A scene builder that makes one recorded object named like the scene.
engine::SceneBuilder RecordedScene(Journal* journal, std::string name) {
  // Captures copies of the pointer and the name, since the builder runs long after this function
  // has returned. The object is made without naming a scene, and the tests count on it belonging
  // to the scene being built.
  return [journal, name](engine::Engine& e, Scene&) {
    GameObject& o = e.CreateObject(name);
    o.AddComponent<Recorder>(journal, name);
    // Written while the builder still runs, so it marks the point after which the new components
    // may wake.
    journal->push_back(name + ".built");
  };
}

}  // namespace

TEST_F(CoreTest, LoadingAloneDestroysEverythingNotKeptBeforeBuilding) {
  engine_.scenes().Register("A", RecordedScene(&journal_, "A"));
  engine_.scenes().Register("B", RecordedScene(&journal_, "B"));
  GameObject& kept = engine_.CreateObject("kept");
  AddRecorder(kept, "kept");
  engine_.scenes().DontDestroyOnLoad(kept);
  engine_.scenes().LoadScene("A");
  // Drops the entries of the first load, so the next check sees those of the switch to B alone.
  Take();

  Scene* b = engine_.scenes().LoadScene("B");
  ASSERT_NE(b, nullptr);
  // A's clean-up runs completely before B's objects exist; B wakes after its builder.
  EXPECT_EQ(Take(), (Journal{"A.OnDisable", "A.OnDestroy", "B.built", "B.Awake", "B.OnEnable"}));
  EXPECT_EQ(engine_.scenes().Find("A"), nullptr);
  // `kept` was there before A and has now come through two loads; its recorder wrote nothing
  // during the second.
  EXPECT_EQ(engine_.scenes().Find("kept"), &kept);
  EXPECT_EQ(&engine_.scenes().activeScene(), b);
}

TEST_F(CoreTest, LoadingAddedKeepsTheLoadedScenes) {
  engine_.scenes().Register("A", RecordedScene(&journal_, "A"));
  engine_.scenes().Register("Popup", RecordedScene(&journal_, "Popup"));
  engine_.scenes().LoadScene("A");
  engine_.scenes().LoadScene("Popup", LoadSceneMode::Additive);
  EXPECT_NE(engine_.scenes().Find("A"), nullptr);
  EXPECT_NE(engine_.scenes().Find("Popup"), nullptr);
  Take();
  EXPECT_TRUE(engine_.scenes().UnloadScene("Popup"));
  EXPECT_EQ(Take(), (Journal{"Popup.OnDisable", "Popup.OnDestroy"}));
  EXPECT_NE(engine_.scenes().Find("A"), nullptr);
  // The scene is already gone, so a second unload reports false and changes nothing.
  EXPECT_FALSE(engine_.scenes().UnloadScene("Popup"));
}

TEST_F(CoreTest, AsyncLoadCompletesOnALaterFrameAndCallsBack) {
  engine_.scenes().Register("A", RecordedScene(&journal_, "A"));
  Scene* loaded = nullptr;
  // True means the load was accepted, not that it is done: the journal is still empty after the
  // call.
  ASSERT_TRUE(engine_.scenes().LoadSceneAsync("A", LoadSceneMode::Additive, [&](Scene& s) { loaded = &s; }));
  EXPECT_EQ(Take(), Journal{});
  Frame();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "A");
  // The load is finished early enough in the frame for the new object to get its `Start` and both
  // updates in that same frame.
  EXPECT_EQ(Take(), (Journal{"A.built", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(CoreTest, UnknownScenesAreRefused) {
  EXPECT_EQ(engine_.scenes().LoadScene("Nope"), nullptr);
  bool called = false;
  // An unknown name is refused at the call itself, so no load is left waiting and the callback
  // isn't run by the next frame.
  EXPECT_FALSE(engine_.scenes().LoadSceneAsync("Nope", LoadSceneMode::Single, [&](Scene&) { called = true; }));
  Frame();
  EXPECT_FALSE(called);
}

TEST_F(CoreTest, SceneLoadedFromAComponentUpdateIsSafe) {
  // The component that asks for the load is destroyed by it while its Update runs.
  struct Loader : engine::ComponentT<Loader> {
    void Update() override {
      // This load replaces scene A, and with it the object whose `Update` is on the stack.
      engine().scenes().LoadScene("B");
      afterLoad = gameObject().name();  // own memory stays valid until the frame ends
    }
    std::string afterLoad;
  };
  engine_.scenes().Register("A", [](engine::Engine& e, Scene&) { e.CreateObject("loader").AddComponent<Loader>(); });
  engine_.scenes().Register("B", RecordedScene(&journal_, "B"));
  engine_.scenes().LoadScene("A");
  Frame();
  EXPECT_NE(engine_.scenes().Find("B"), nullptr);
  EXPECT_EQ(engine_.scenes().Find("loader"), nullptr);
}

TEST_F(CoreTest, FindByNameAndTagSeesActiveObjectsOnly) {
  GameObject& a = engine_.CreateObject("Enemy");
  a.SetTag("Enemy");
  GameObject& b = engine_.CreateObject("Enemy");
  b.SetTag("Enemy");
  GameObject& holder = engine_.CreateObject("Holder");
  GameObject& inner = engine_.CreateObject("Inner", &holder);
  // Both objects share name and tag, so the active flag alone decides which one the searches
  // return.
  b.SetActive(false);

  std::vector<GameObject*> tagged;
  engine_.scenes().FindGameObjectsWithTag("Enemy", tagged);
  EXPECT_EQ(tagged, std::vector<GameObject*>{&a});
  EXPECT_EQ(engine_.scenes().FindWithTag("Enemy"), &a);
  EXPECT_EQ(engine_.scenes().Find("Inner"), &inner);
  EXPECT_EQ(engine_.scenes().Find("Holder/Inner"), &inner);
  holder.SetActive(false);
  // `Inner` itself was not switched off; the inactive parent is enough to hide it from the scene
  // search.
  EXPECT_EQ(engine_.scenes().Find("Inner"), nullptr);
  EXPECT_EQ(holder.Find("Inner"), &inner);  // a child search sees inactive children
}
