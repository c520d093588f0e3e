/*
 * Assembles interface objects from PopupWidgets' parts and changes their look as their state
 * changes. Button stores its colour in a ButtonFace on the button's own object, and SetState reads
 * it back when the button is enabled again. Bar returns the fill picture rather than the track,
 * which is the picture SetFill works on. Nothing is kept between calls: what must be remembered
 * lives on the built objects.
 */
#include "game/heroroom/HeroRoomWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

namespace {

// The colour a button's face has while it works.
class ButtonFace final : public engine::ComponentT<ButtonFace> {
 public:
  engine::Color color;
  void VisitFields(engine::FieldVisitor& visitor) override { visitor.Field("color", color); }
};

constexpr engine::Color kDisabledFace{0.3f, 0.31f, 0.34f, 1};
constexpr engine::Color kDisabledText{0.6f, 0.6f, 0.62f, 1};

}  // namespace

engine::GameObject& ScreenRoot(engine::Engine& e, const char* name, int sortingOrder, const char* picture,
                               float shade) {
  engine::Canvas& canvas = engine::CreateCanvas(e, name, sortingOrder);
  engine::GameObject& root = canvas.gameObject();
  root.AddComponent<SSRoot>();
  engine::GameObject& background = engine::CreateUiObject(e, "Background", &root);
  background.GetComponent<engine::RectTransform>()->StretchToParent();
  background.AddComponent<engine::Image>().SetSpritePath(picture);
  // Created after the background so that it lies over the picture. It is black with `shade` as its
  // alpha: 0 leaves the picture as it is, 1 hides it.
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
  // The fill is 6 units smaller than the track both ways, so a rim of the track stays visible: a
  // 200 x 20 bar gets a 194 x 14 fill.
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
  // SetState paints over the face's colour when it disables the button, so the colour is kept here
  // as well; the picture alone could not give it back.
  button.gameObject().AddComponent<ButtonFace>().color = color;
  if (captionOut) *captionOut = button.gameObject().GetComponentInChildren<engine::Text>(true);
  return button;
}

void SetState(engine::Button& button, bool interactable) {
  button.SetInteractable(interactable);
  engine::GameObject& object = button.gameObject();
  std::vector<engine::Text*> texts;
  // The `true` takes in inactive children too, so a caption or icon shown later already has the
  // right colour.
  object.GetComponentsInChildren<engine::Text>(texts, true);
  for (engine::Text* text : texts) text->SetColor(interactable ? engine::Color::White() : kDisabledText);
  std::vector<engine::Image*> pictures;
  object.GetComponentsInChildren<engine::Image>(pictures, true);
  const ButtonFace* face = object.GetComponent<ButtonFace>();
  for (engine::Image* picture : pictures) {
    // The search also returns the picture on the button's own object, which is the face. Other
    // pictures count as icons and turn white or grey; so does the face of a button without a
    // ButtonFace.
    if (&picture->gameObject() == &object && face)
      picture->SetColor(interactable ? face->color : kDisabledFace);
    else
      picture->SetColor(interactable ? engine::Color::White() : kDisabledText);
  }
}

std::string Number(float value) { return engine::ToText(engine::FormatArg(value)); }

void SetFill(engine::Image* image, float current, float target) {
  if (!image) return;
  // 30 of 120 gives 0.25; 150 of 100 gives 1.5, which the clamp below cuts to 1. A zero or
  // negative target gives 0 without dividing.
  float ratio = target > 0 ? current / target : 0;
  // Must come before the clamp, which would let a NaN through and turn an infinite ratio into a
  // full bar; both become 0 here.
  if (!std::isfinite(ratio)) ratio = 0;
  image->SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
}

}  // namespace HeroRoom::Widgets
