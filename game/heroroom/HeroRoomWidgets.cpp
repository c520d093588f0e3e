#include "game/heroroom/HeroRoomWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace HeroRoom::Widgets {

engine::GameObject& ScreenRoot(engine::Engine& e, const char* name, int sortingOrder, const char* picture,
                               float shade) {
  engine::Canvas& canvas = engine::CreateCanvas(e, name, sortingOrder);
  engine::GameObject& root = canvas.gameObject();
  root.AddComponent<SSRoot>();
  engine::GameObject& background = engine::CreateUiObject(e, "Background", &root);
  background.GetComponent<engine::RectTransform>()->StretchToParent();
  background.AddComponent<engine::Image>().SetSpritePath(picture);
  engine::GameObject& dim = engine::CreateUiObject(e, "Shade", &root);
  dim.GetComponent<engine::RectTransform>()->StretchToParent();
  dim.AddComponent<engine::Image>().SetColor({0, 0, 0, shade});
  return root;
}

engine::Image& Picture(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, std::string_view path) {
  engine::GameObject& object = Gameplay::PopupWidgets::Part(e, name, parent, at, size);
  auto& image = object.AddComponent<engine::Image>();
  image.SetSpritePath(path);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

engine::Image& Bar(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                   engine::Vec2 size, engine::Color fill) {
  engine::GameObject& track = Gameplay::PopupWidgets::Panel(e, name, parent, at, size, {0.05f, 0.05f, 0.08f, 1});
  track.GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::GameObject& bar = Gameplay::PopupWidgets::Part(e, "Fill", track, {0, 0}, {size.x - 6, size.y - 6});
  auto& image = bar.AddComponent<engine::Image>();
  image.SetColor(fill);
  image.SetRaycastTarget(false);
  image.SetType(engine::ImageType::Filled);
  image.SetFillMethod(engine::FillMethod::Horizontal);
  image.SetFillAmount(0);
  return image;
}

engine::Button& Button(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& caption, engine::Color color,
                       std::function<void()> onClick, engine::Text** captionOut) {
  engine::Button& button =
      Gameplay::PopupWidgets::TextButton(e, name, parent, at, size, caption, color, std::move(onClick));
  button.gameObject().AddComponent<BaseButtonUI>();
  if (captionOut) *captionOut = button.gameObject().GetComponentInChildren<engine::Text>(true);
  return button;
}

std::string Number(float value) { return engine::ToText(engine::FormatArg(value)); }

void SetFill(engine::Image* image, float current, float target) {
  if (!image) return;
  float ratio = target > 0 ? current / target : 0;
  if (!std::isfinite(ratio)) ratio = 0;
  image->SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
}

}  // namespace HeroRoom::Widgets
