// A popup stack for battle tests: popups whose scenes are registered are
// really loaded (added), given their data and shown; Close hides and
// destroys the top one. Questions and unknown popups are only recorded, and
// the test answers questions with Answer. Registered as the battle's screens
// for its lifetime.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/foundation/shell/SSController.h"

namespace battle_fakes {

// Runs real popup scenes through the engine while logging each screen command as a line of text.
// PopUp loads the scene, finds the controller on its root, and passes it the data before showing
// it; Close undoes this for the last one opened. The popups list decides what counts as open, and
// the scene manager is asked for the root object each time one is needed. Questions wait in their
// own queue until the test answers them.
class FakePopupStack final : public Gameplay::IBattleScreens {
 public:
  explicit FakePopupStack(engine::Engine& engine) : engine_(engine) {
    // The former screens come back on destruction, so nested stacks must be destroyed in reverse
    // order of construction; otherwise the hook could end up pointing at a destroyed one.
    previous_ = Gameplay::BattleScreens::registered;
    Gameplay::BattleScreens::registered = this;
  }
  ~FakePopupStack() override { Gameplay::BattleScreens::registered = previous_; }
  FakePopupStack(const FakePopupStack&) = delete;

  std::vector<std::string> calls;
  std::vector<std::string> popups;  // open, bottom first
  std::vector<std::function<void(bool)>> questions;
  std::any lastData;
  bool loading = false;

  void PopUp(const std::string& scene, std::any data) override {
    calls.push_back("PopUp " + scene);
    // Kept before the registration check, so a test can inspect the data even of a popup that has
    // no scene here.
    lastData = data;
    if (!engine_.scenes().IsRegistered(scene)) return;
    engine_.scenes().LoadScene(scene, engine::LoadSceneMode::Additive);
    // Looked up straight after the load, so this depends on the new root being findable as soon as
    // LoadScene returns.
    SSController* controller = Controller(scene);
    if (!controller) return;
    // Listed before the controller runs, so IsOpen and Popup already work inside OnSet and OnShow,
    // and a Close called from there removes this popup.
    popups.push_back(scene);
    controller->OnSet(data);
    controller->OnShow();
  }
  void Screen(const std::string& scene, std::any) override { calls.push_back("Screen " + scene); }
  void Close() override {
    calls.push_back("Close");
    if (popups.empty()) return;
    // A copy, because pop_back destroys the string. The name leaves the list before OnHide, so a
    // popup opened or closed from OnHide acts on a stack without this one.
    const std::string top = popups.back();
    popups.pop_back();
    if (engine::GameObject* root = Root(top)) {
      if (auto* c = root->GetComponent<SSController>()) c->OnHide();
      // Deactivated as well as destroyed, so that Root cannot find the closing object if the same
      // scene is opened again.
      root->SetActive(false);
      engine_.Destroy(*root);
    }
  }
  void Reset() override { calls.push_back("Reset"); }
  void GoHome() override { calls.push_back("GoHome"); }
  bool IsSceneInAnyStack(std::string_view scene) const override {
    // The battle scene counts as present although it is never in popups.
    if (scene == "GamePlay") return true;
    for (const auto& p : popups)
      if (p == scene) return true;
    return false;
  }
  void ShowLoading() override { calls.push_back("ShowLoading"); }
  void HideLoading(bool) override { calls.push_back("HideLoading"); }
  void ShowNotice(const std::string& text) override { calls.push_back("Notice " + text); }
  bool IsShowLoading() const override { return loading; }
  void Ask(const std::string& question, std::function<void(bool)> answer) override {
    calls.push_back("Ask " + question);
    questions.push_back(std::move(answer));
  }
  // Answers the oldest open question.
  void Answer(bool yes) {
    if (questions.empty()) return;
    // Taken out of the queue before it runs, because the answer may call Ask, which can reallocate
    // the vector, or Answer, which must then reach the next question.
    auto answer = std::move(questions.front());
    questions.erase(questions.begin());
    answer(yes);
  }
  // Compares whole lines, so arguments belong in the text: after PopUp("Shop"), Count("PopUp
  // Shop") is 1 and Count("PopUp") is 0.
  int Count(std::string_view call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
  bool IsOpen(std::string_view scene) const {
    for (const auto& p : popups)
      if (p == scene) return true;
    return false;
  }
  template <class T>
  T* Popup(std::string_view scene) {
    // The list is checked first, so the root of a scene that was not opened as a popup is not
    // returned.
    engine::GameObject* root = IsOpen(scene) ? Root(scene) : nullptr;
    return root ? root->GetComponent<T>() : nullptr;
  }

 private:
  engine::GameObject* Root(std::string_view scene) const {
    return engine_.scenes().Find(scene);  // closed roots are inactive and not found
  }
  SSController* Controller(std::string_view scene) const {
    engine::GameObject* root = Root(scene);
    return root ? root->GetComponent<SSController>() : nullptr;
  }
  engine::Engine& engine_;
  Gameplay::IBattleScreens* previous_ = nullptr;
};

}  // namespace battle_fakes
