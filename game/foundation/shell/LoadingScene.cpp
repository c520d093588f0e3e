/*
 * Builds and drives a full-screen overlay that takes touches away from whatever lies beneath it.
 * The registered builder makes the canvas, an SSRoot that reports the scene under the canvas name,
 * the clear blocker and the picture. It then hands the picture to LoadingScene, which switches it
 * on or off without touching the blocker.
 */
#include "game/foundation/shell/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/shell/SSApplication.h"

void LoadingScene::OnEnable() {
  SetCanProcessBackKey(true);
  SetShowImage(isShowImage);
}

void LoadingScene::SetShowImage(bool show) {
  // The choice is kept even while img is unset, and OnEnable applies it again.
  isShowImage = show;
  if (img) img->SetActive(show);
}

void LoadingScene::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("isShowImage", isShowImage);
  visitor.Field("img", img);
}

void LoadingScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("LoadingScene")) return;
  engine.scenes().Register("LoadingScene", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "LoadingScene");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    // A transparent full-screen picture catches every touch while the overlay shows.
    engine::GameObject& blocker = engine::CreateUiObject(e, "Blocker", &root);
    blocker.GetComponent<engine::RectTransform>()->StretchToParent();
    blocker.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    engine::GameObject& picture = engine::CreateUiObject(e, "Image", &root, {96, 96});
    picture.AddComponent<engine::Image>().SetColor({1, 1, 1, 0.8f});
    auto& overlay = root.AddComponent<LoadingScene>();
    overlay.img = &picture;
  });
}
