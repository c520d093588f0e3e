/*
 * Builds the world for the screen-stack tests and offers the queries they assert with. The
 * constructor registers a builder for each scene, and the manager then opens scenes by name, which
 * runs the builder and ties the new controller to `events`. Log lines reach `lines` through a
 * sink. Tests act on the stack, let frames pass with Settle or PressBack, then read those two
 * lists.
 */
#include "StackWorld.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSMotion.h"
#include "game/foundation/ServiceHooks.h"

namespace {

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.dataRoot = TD_DATA_DIR;
  c.manualClock = true;
  return c;
}

class BackKeyController : public engine::ComponentT<BackKeyController, TestController> {
 public:
  void Awake() override { SetCanProcessBackKey(true); }
};

}  // namespace

void TestController::OnSet(const std::any& data) {
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing. An int 5 is recorded as "OnSet:5", anything else as "OnSet".
  if (const int* value = std::any_cast<int>(&data))
    Record("OnSet:" + std::to_string(*value));
  else
    Record("OnSet");
}

void TestController::Record(std::string_view hook) {
  // `events` is null until the scene builder sets it, so a hook that runs while the component is
  // being added goes unrecorded.
  if (events) events->push_back(gameObject().name() + "." + std::string(hook));
}

StackWorld::StackWorld(std::function<void(engine::Engine&)> beforeManager) : engine_(Config()), binding_(engine_) {
  Log::IsTest = true;
  // Static shell state from an earlier world has to go before the new manager exists.
  SSApplication::Clear();
  engine_.log().AddSink([this](const engine::LogLine& line) { lines.push_back(line); });
  for (const char* name : {"MainMenu", "WorldMap", "HeroScene", "ShopScene"}) RegisterScreen(name, TestMotion::Slide);
  RegisterScreen("BackScene", TestMotion::Slide, true);
  RegisterScreen("Popup1", TestMotion::Scale);
  RegisterScreen("Popup2", TestMotion::Scale);
  RegisterCommonPopupScenes(engine_);
  // Runs after the standard scenes are registered and before the manager opens its first one, the
  // last chance to influence that opening.
  if (beforeManager) beforeManager(engine_);
  engine::GameObject& root = engine_.CreateObject("RootScene");
  manager_ = &root.AddComponent<SSSceneManager>();
  Settle();
  // As the main menu leaves it once its start-up overlay is gone.
  manager_->SetCanKeyBack(true);
}

StackWorld::~StackWorld() {
  // This runs before the members are destroyed, so the engine still exists while the static state
  // is cleared.
  SSApplication::Clear();
  ServiceHooks::Clear();
}

void StackWorld::RegisterScreen(const std::string& name, TestMotion motion, bool takesBackKey) {
  // The builder outlives this call, so it copies the name and options. It also holds `this`, which
  // is why the world can't be copied.
  engine_.scenes().Register(name, [this, name, motion, takesBackKey](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, name);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& panel = engine::CreateUiObject(e, "Panel", &root, {400, 300});
    panel.AddComponent<engine::Image>();
    if (motion == TestMotion::Slide) panel.AddComponent<SSuGUIHorizontalSlideAnimation>();
    if (motion == TestMotion::Scale) panel.AddComponent<SSuGUIScaleAnimation>();
    TestController& controller =
        takesBackKey ? root.AddComponent<BackKeyController>() : root.AddComponent<TestController>();
    controller.events = &events;
  });
}

void StackWorld::Settle(double seconds) {
  // Idle for half a second: a refused request may have started a close that
  // only takes the flag at the end of the frame.
  int idle = 0;
  // One busy frame restarts the count of 30. The time limit ends the loop quietly, so a stack that
  // never rests shows up only in the caller's own checks.
  for (double t = 0; t < seconds && idle < 30; t += kFrame) {
    Frames(1);
    idle = manager_->IsBusy() ? 0 : idle + 1;
  }
}

void StackWorld::PressBack() {
  // The key is queued first so that the single frame sees it; a transition it starts still needs
  // Settle.
  input().PressBack();
  Frames(1);
}

TestController* StackWorld::Controller(std::string_view scene) const {
  // Gives null for a scene whose controller is not a TestController, as well as for one without a
  // controller.
  return dynamic_cast<TestController*>(manager_->GetController(scene));
}

int StackWorld::Warnings(std::string_view text) const {
  int n = 0;
  // The whole text must match, not a part of it.
  for (const auto& line : lines) n += line.level == engine::LogLevel::Warning && line.text == text;
  return n;
}

int StackWorld::Errors() const {
  int n = 0;
  for (const auto& line : lines)
    n += line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Exception;
  return n;
}

bool StackWorld::Has(std::string_view event) const {
  for (const auto& e : events)
    if (e == event) return true;
  return false;
}

int StackWorld::CanvasOrder(std::string_view scene) const {
  engine::GameObject* root = manager_->GetRoot(scene);
  auto* canvas = root ? root->GetComponent<engine::Canvas>() : nullptr;
  return canvas ? canvas->sortingOrder() : -1;
}
