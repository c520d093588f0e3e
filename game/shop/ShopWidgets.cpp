/*
 * Builds the common pieces of the shop's screens and updates their labels and bars. The builders
 * create child objects under a given parent and return references to objects the scene owns. Bar
 * and SetFill work as a pair: the first pins the fill to the track's left edge, the second changes
 * only its x scale. TextBuffer and SetText do the same for labels: the text is put together in a
 * fixed buffer and handed over only if it changed.
 */
#include "game/shop/ShopWidgets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace ShopWidgets {

engine::GameObject& ScreenRoot(engine::Engine& e, const char* name, int sortingOrder, const char* picture,
                               float shade) {
  engine::Canvas& canvas = engine::CreateCanvas(e, name, sortingOrder);
  engine::GameObject& root = canvas.gameObject();
  root.AddComponent<SSRoot>();
  engine::GameObject& background = engine::CreateUiObject(e, "Background", &root);
  background.GetComponent<engine::RectTransform>()->StretchToParent();
  background.AddComponent<engine::Image>().SetSpritePath(picture);
  // The shade is made after the picture so that it lies over it, and whatever the caller adds
  // later lies over both. Its alpha is the darkening: 0 leaves the picture as it is, 1 hides it in
  // black.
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
  // A picture is decoration: it must not catch taps meant for the control around or under it.
  image.SetRaycastTarget(false);
  return image;
}

engine::GameObject& Bar(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        engine::Vec2 size, engine::Color fill) {
  engine::GameObject& track = Gameplay::PopupWidgets::Panel(e, name, parent, at, size, {0.05f, 0.05f, 0.08f, 1});
  track.GetComponent<engine::Image>()->SetRaycastTarget(false);
  // The fill leaves a 3-unit border on each side. A 200 x 20 track gets a 194 x 14 fill whose left
  // edge sits at x = -97 from the centre; with the pivot on that edge, scaling x moves only the
  // right end.
  engine::GameObject& bar = engine::CreateUiObject(e, "Fill", &track, {size.x - 6, size.y - 6});
  auto* rect = bar.GetComponent<engine::RectTransform>();
  rect->SetPivot({0, 0.5f});
  rect->SetAnchoredPosition({-(size.x - 6) / 2, 0});
  auto& image = bar.AddComponent<engine::Image>();
  image.SetColor(fill);
  image.SetRaycastTarget(false);
  // The bar starts empty until SetFill gives it a value.
  bar.transform().SetLocalScale(engine::Vec3{0, 1, 1});
  return bar;
}

engine::Button& Button(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& caption, engine::Color color,
                       std::function<void()> onClick, engine::Text** captionOut) {
  engine::Button& button =
      Gameplay::PopupWidgets::TextButton(e, name, parent, at, size, caption, color, std::move(onClick));
  button.gameObject().AddComponent<BaseButtonUI>();
  // The true argument also finds a caption on an inactive object. The pointer handed out belongs
  // to the button and lives no longer than it.
  if (captionOut) *captionOut = button.gameObject().GetComponentInChildren<engine::Text>(true);
  return button;
}

TextBuffer& TextBuffer::operator<<(std::string_view text) {
  // One byte of the 128 is never used, so size_ stays at 127 or less and the subtraction cannot
  // wrap. With 120 bytes held, a 10-byte text adds its first 7; a full buffer adds nothing.
  const std::size_t n = std::min(text.size(), sizeof data_ - 1 - size_);
  std::memcpy(data_ + size_, text.data(), n);
  size_ += n;
  return *this;
}

TextBuffer& TextBuffer::operator<<(std::int64_t number) {
  // The longest 64-bit number, the minimum with its sign, takes 20 characters, so the conversion
  // always fits.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
}

TextBuffer& TextBuffer::Duration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // 7384 seconds split into 2, 3 and 4, giving "02:03:04". Hours are not wrapped into days: 360000
  // gives "100:00:00".
  const std::int64_t parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) *this << ":";
    if (parts[i] < 10) *this << "0";
    *this << parts[i];
  }
  return *this;
}

void SetText(engine::Text* label, std::string_view text) {
  if (label && label->text() != text) label->SetText(text);
}

void SetFill(engine::GameObject* fill, float current, float target) {
  if (!fill) return;
  float ratio = target > 0 ? current / target : 0;
  // Clamping lets a NaN through, so it is caught before; an infinite ratio also becomes an empty
  // bar rather than a full one. In the normal case 30 of 120 gives 0.25 and 150 of 120 is cut to
  // 1.
  if (!std::isfinite(ratio)) ratio = 0;
  engine::Vec3 scale = fill->transform().localScale();
  scale.x = std::clamp(ratio, 0.0f, 1.0f);
  fill->transform().SetLocalScale(scale);
}

bool CloseScreenWhenOnTop(const char* sceneName) {
  SSSceneManager* stack = SSSceneManager::Instance();
  // The emptiness test must come before back(), which is undefined on an empty stack. A false
  // answer changes nothing, so the caller may simply ask again later.
  if (!stack || stack->IsBusy() || !stack->StackPopUp().empty() || stack->CurrentStack().empty() ||
      stack->CurrentStack().back() != sceneName)
    return false;
  stack->Close();
  return true;
}

}  // namespace ShopWidgets
