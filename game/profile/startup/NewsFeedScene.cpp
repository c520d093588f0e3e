/*
 * Builds the news popup's object tree and fades its label in and out. The registered builder
 * creates canvas, panel, content and label, and hands the label to the component through lb, which
 * every callback tests before use. OnEnable makes the label transparent, so that the fade started
 * by OnShow has something to rise from; OnHide runs the same fade down to 0.
 */
#include "game/profile/startup/NewsFeedScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSMotion.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/profile/startup/CloseButton.h"

void NewsFeedScene::OnSet(const std::any& data) {
  // The pointer form of any_cast gives null instead of throwing when data is empty or holds
  // another type. A const char* is another type too, so callers must pass a std::string.
  const auto* text = std::any_cast<std::string>(&data);
  if (text && lb) lb->SetText(*text);
}

void NewsFeedScene::OnEnable() {
  if (lb) lb->SetAlpha(0);
}

void NewsFeedScene::OnShow() {
  if (!lb) return;
  if (engine::Transform* parent = lb->transform().parent()) parent->SetLocalPosition({0, 0, 0});
  auto& tweens = engine().Service<engine::TweenManager>();
  // Ends a fade still running on the label, so that two tweens never pull at its alpha together.
  tweens.Kill(*lb);
  engine::TweenAlpha(tweens, *lb, 1, TIME_JUMP_TO_FIRST_ITEM);
}

void NewsFeedScene::OnHide() {
  if (!lb) return;
  auto& tweens = engine().Service<engine::TweenManager>();
  tweens.Kill(*lb);
  engine::TweenAlpha(tweens, *lb, 0, TIME_JUMP_TO_FIRST_ITEM);
}

void NewsFeedScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("NewsFeedScene")) return;
  engine.scenes().Register("NewsFeedScene", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "NewsFeedScene");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& panel = engine::CreateUiObject(e, "Panel", &root, {760, 560});
    panel.AddComponent<engine::Image>().SetColor({0.12f, 0.12f, 0.16f, 1});
    panel.AddComponent<SSuGUIScaleAnimation>();
    engine::GameObject& content = engine::CreateUiObject(e, "Content", &panel, {720, 440});
    content.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 40});
    engine::GameObject& label = engine::CreateUiObject(e, "Text", &content, {700, 440});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(26);
    text.SetRaycastTarget(false);
    AddCloseButton(e, panel, {0, -220});
    // lb is assigned after AddComponent has returned, so whatever the component runs while being
    // added finds no label.
    root.AddComponent<NewsFeedScene>().lb = &text;
  });
}
