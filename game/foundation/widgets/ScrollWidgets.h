// Reusable widgets of the meta screens: a scroll view that scrolls to its
// n-th child, a paged scroll view that snaps to one child at a time, a bottom
// menu that folds open and shut, and the tab bar of the shop and other tabbed
// screens, whose tabs colour themselves and tell listener objects which tab
// was chosen (the message "OnTabbarChanged" with the tab index, no receiver
// required).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class GridLayoutGroup;
class Image;
class ScrollRect;
}  // namespace engine

namespace UI {

enum class ScrollType { HORIZONTAL, VERTICAL, BOTH };

// Beside a ScrollRect: scrolls to a child by index.
class BaseScrollView : public engine::ComponentT<BaseScrollView> {
 public:
  // What the scroll tweener uses when no duration is given.
  static constexpr float kDefaultScrollDuration = 0.5f;

  ScrollType scrollType = ScrollType::VERTICAL;

  engine::ScrollRect* ScrollRect();
  // Moves the normalised position to index / child count (index clamped to
  // 0..count; 0 without children) on the view's axis; nothing for BOTH.
  virtual void Scroll(int index, float duration);
  virtual void Scroll(int index) { Scroll(index, kDefaultScrollDuration); }
  // While false, the scroll tweens hold the content against drags.
  void SetDragScroll(bool drag) { dragScroll_ = drag; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  engine::Handle<engine::ScrollRect> _scrollRect;
  bool dragScroll_ = true;
};

// A paged view: the content's active children are the pages.
class SnapScrollView final : public engine::ComponentT<SnapScrollView, BaseScrollView>,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  engine::Handle<engine::Button> _nextOffsetButton;
  engine::Handle<engine::Button> _preOffsetButton;
  float _defaultTweenDuration = 0.2f;
  std::vector<engine::Vec3> _contentPos;
  int _index = 0;
  bool _hasNextOffsetUI = false;
  bool _hasPreOffsetUI = false;
  engine::Vec3 _startDrag;
  engine::Vec3 _endDrag;

  void OnEnable() override;
  // Records the pages afresh.
  void ReloadContents();
  // Shows page index (at once for 0 seconds or less); nothing past the last page.
  void Scroll(int index, float duration) override;
  void Scroll(int index) override { Scroll(index, 0); }
  // Moves by offset pages, kept within the pages.
  void ShowItemOffset(int offset) { ShowItemOffset(offset, _defaultTweenDuration); }
  void ShowItemOffset(int offset, float duration);
  void InitDragContents(engine::Vec2 point);
  void EndDragContent(engine::Vec2 point);
  // The pages to move for a drag from `from` to `to`: +1 for a leftward or
  // downward flick, -1 the other way, 0 for no movement.
  int SnapOffset(engine::Vec3 from, engine::Vec3 to);

  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Prepare();
  void UpdateButtons();
};

enum class EaseProgress { MINIMIZED, ANIMATING, MAXIMIZED };

// A bottom menu whose grid spacing tweens between open and folded.
class DropdownAccordion final : public engine::ComponentT<DropdownAccordion> {
 public:
  engine::Handle<engine::GridLayoutGroup> bottomMenu;
  std::vector<engine::Handle<engine::GameObject>> expandedMenu;
  engine::Handle<engine::Image> expandButton;
  engine::Vec3 expandButtonRotationVector{0, 0, 180};
  engine::Ease easeType = engine::Ease::Linear;
  EaseProgress progress = EaseProgress::MAXIMIZED;
  float startValue = 0;
  float endValue = 0;
  float lifeTime = 0.3f;
  float deltaToEnd = 0.1f;

  void Start() override;
  void OnClickExpandBottomMenu();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void SetSpacing(float value);
  void TurnButton();
  void SetExpanded(bool active);
};

}  // namespace UI

namespace Shop {

// The picture over a tab while it is inactive.
class TabInactiveItemUI final : public engine::ComponentT<TabInactiveItemUI> {
 public:
  engine::Handle<engine::Image> img;
  void SetReference();
  void SetData(bool active, engine::Color color);
};

}  // namespace Shop

class ShopTabbarTabWidget final : public engine::ComponentT<ShopTabbarTabWidget> {
 public:
  int index = 0;
  engine::Handle<engine::GameObject> contentContainer;

  void SetTabActive(bool active, engine::Color activeColor, engine::Color inactiveColor, engine::Color activeTextColor,
                    engine::Color inactiveTextColor);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ShopTabbarWidget final : public engine::ComponentT<ShopTabbarWidget> {
 public:
  int activeIndex = 0;
  engine::Color colorActive = engine::Color::White();
  engine::Color colorInactive = engine::Color::White();
  engine::Color colorTextActive = engine::Color::White();
  engine::Color colorTextInactive = engine::Color::White();
  bool updateInEditMode = true;
  int initialIndex = 0;
  std::vector<engine::Handle<engine::GameObject>> OnTabClickedListeners;
  std::vector<int> listIndexTabHide;
  std::vector<engine::Handle<ShopTabbarTabWidget>> tabs;

  // Collects the tabs, hides the listed ones, colours the rest and binds each tab's button.
  void Awake() override;
  void OnTabClicked(engine::GameObject& tab);
  void SetSelected(int index);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Tell(int index);
  void Colour(ShopTabbarTabWidget& tab, bool active);
};
