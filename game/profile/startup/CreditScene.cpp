/*
 * Shows the credits by fading the graphics under a scroll view. Contents gathers them once,
 * OnEnable makes them transparent, and OnShow and OnHide start fades towards 1 and 0. The fades
 * share one helper that drops a running tween first, so quick showing and hiding stays consistent.
 */
#include "game/profile/startup/CreditScene.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/profile/startup/CloseButton.h"

namespace {

constexpr const char* kCredits[] = {
    "Lane Defence", "Game design and code", "The Lane Defence team", "Art and sound", "The Lane Defence team",
    "Thanks for playing!",
};

}  // namespace

const std::vector<engine::Handle<engine::Graphic>>& CreditScene::Contents() {
  // Without a scroll view or content the empty list is returned and collected_ stays false, so a
  // later call can still gather. After that the list is fixed, and graphics added later are not
  // faded.
  if (collected_ || !_scrollView || !_scrollView->content()) return _contents;
  collected_ = true;
  std::vector<engine::Graphic*> graphics;
  _scrollView->content()->gameObject().GetComponentsInChildren<engine::Graphic>(graphics, true);
  for (engine::Graphic* graphic : graphics) _contents.emplace_back(graphic);
  return _contents;
}

void CreditScene::OnEnable() {
  auto& tweens = engine().Service<engine::TweenManager>();
  for (const auto& graphic : Contents()) {
    if (!graphic) continue;
    // A fade still running would overwrite the zero set on the next line.
    tweens.Kill(*graphic);
    graphic->SetAlpha(0);
  }
}

void CreditScene::FadeAll(float alpha) {
  auto& tweens = engine().Service<engine::TweenManager>();
  for (const auto& graphic : Contents()) {
    if (!graphic) continue;
    // Two tweens on one alpha would fight; after the kill, the new fade is the one left.
    tweens.Kill(*graphic);
    engine::TweenAlpha(tweens, *graphic, alpha, TIME_JUMP_TO_FIRST_ITEM);
  }
}

void CreditScene::OnShow() {
  // Scrolls back to the top before the fade starts, so the last reading position is not seen.
  if (_scrollView && _scrollView->content()) _scrollView->content()->transform().SetLocalPosition({0, 0, 0});
  FadeAll(1);
}

void CreditScene::OnHide() { FadeAll(0); }

void CreditScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("CreditScene")) return;
  engine.scenes().Register("CreditScene", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "CreditScene");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& background = engine::CreateUiObject(e, "Background", &root);
    background.GetComponent<engine::RectTransform>()->StretchToParent();
    background.AddComponent<engine::Image>().SetColor({0.06f, 0.06f, 0.1f, 1});
    engine::GameObject& viewport = engine::CreateUiObject(e, "Viewport", &root, {800, 560});
    engine::GameObject& content = engine::CreateUiObject(e, "Content", &viewport, {800, 900});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    // Six rows of 60 with five gaps of 20 take 460 of the content's 900.
    column.SetSpacing(20);
    for (const char* line : kCredits) {
      engine::GameObject& row = engine::CreateUiObject(e, "Line", &content, {780, 60});
      auto& text = row.AddComponent<engine::Text>();
      text.SetFontSize(30);
      // Lets touches pass the text, so it does not catch drags meant for scrolling.
      text.SetRaycastTarget(false);
      text.SetText(line);
    }
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<engine::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    AddCloseButton(e, root, {0, -320});
    root.AddComponent<CreditScene>()._scrollView = &scroll;
  });
}
