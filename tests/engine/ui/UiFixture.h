// Shared helpers for the UI tests: a fresh engine on a manual clock with a
// 1280 x 720 screen, the input service, and builders for canvases and widgets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

inline void ExpectRectNear(const Rect& got, const Rect& want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.width, want.width, eps);
  EXPECT_NEAR(got.height, want.height, eps);
}

class UiTest : public test_support::EngineFixture {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  engine::Canvas& MakeCanvas(std::string name, int order = 0, GameObject* parent = nullptr) {
    return engine::CreateCanvas(engine_, std::move(name), order, parent);
  }
  // A picture with its centre at `centre` in the parent's units (from the
  // parent's centre) and the given size.
  engine::Image& MakeImage(std::string name, GameObject& parent, Vec2 centre, Vec2 size) {
    GameObject& o = engine::CreateUiObject(engine_, std::move(name), &parent, size);
    o.GetComponent<engine::RectTransform>()->SetAnchoredPosition(centre);
    return o.AddComponent<engine::Image>();
  }
  // A full-screen picture that catches every touch on its canvas.
  engine::Image& MakeBlocker(std::string name, GameObject& parent) {
    GameObject& o = engine::CreateUiObject(engine_, std::move(name), &parent);
    o.GetComponent<engine::RectTransform>()->StretchToParent();
    return o.AddComponent<engine::Image>();
  }
  static engine::RectTransform& RectOf(GameObject& o) { return *o.GetComponent<engine::RectTransform>(); }
  static Vec2 CentreOf(GameObject& o) { return RectOf(o).worldCenter(); }

  engine::UiSystem& ui() { return engine_.Service<engine::UiSystem>(); }
  engine::EventSystem& events() { return engine_.Service<engine::EventSystem>(); }
  engine::InputSystem& input() { return engine_.Service<engine::InputSystem>(); }

  std::vector<std::string> Errors() const { return LinesAtLeast(engine::LogLevel::Error); }
};

}  // namespace uitest
