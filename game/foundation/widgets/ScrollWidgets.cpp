/*
 * Drives four widgets by tween or by click: scrolling to a child, paging, a folding menu and a tab
 * bar. The paged view records page positions, clamps the wanted page in ShowItemOffset and moves
 * the content in Scroll, which first kills any tween the view still owns. The menu changes its
 * state from inside the tween updates, near the end value. The tab bar gathers its tabs once in
 * Awake; clicks and SetSelected then recolour them, store the new index and only after that tell
 * the listeners.
 */
#include "game/foundation/widgets/ScrollWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace UI {

// ---- scroll to a child ----

engine::ScrollRect* BaseScrollView::ScrollRect() {
  if (!_scrollRect) _scrollRect = GetComponent<engine::ScrollRect>();
  return _scrollRect.Get();
}

void BaseScrollView::Scroll(int index, float duration) {
  engine::ScrollRect* scroll = ScrollRect();
  if (!scroll || scrollType == ScrollType::BOTH) return;
  const int count = scroll->content() ? static_cast<int>(scroll->content()->gameObject().childCount()) : 0;
  // With 4 children, index 1 gives 0.25, and index 9 is clamped to 4 and gives 1.0; the test for 0
  // avoids a division by zero.
  const float target = count == 0 ? 0.0f : static_cast<float>(std::clamp(index, 0, count)) / static_cast<float>(count);
  const int axis = scrollType == ScrollType::VERTICAL ? 1 : 0;
  engine::TweenNormalizedPosition(engine().Service<engine::TweenManager>(), *scroll, axis, target, duration,
                                  !dragScroll_);
}

void BaseScrollView::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("ScrollType", scrollType); }

// ---- paged view ----

void SnapScrollView::OnEnable() { Prepare(); }

// Runs on enable and at the start of Scroll: notes which buttons exist, stops the running tween
// and records the pages again, so the range test in Scroll sees pages added or hidden since the
// last time.
void SnapScrollView::Prepare() {
  _hasNextOffsetUI = static_cast<bool>(_nextOffsetButton);
  _hasPreOffsetUI = static_cast<bool>(_preOffsetButton);
  engine().Service<engine::TweenManager>().Kill(gameObject());
  ReloadContents();
}

void SnapScrollView::ReloadContents() {
  _contentPos.clear();
  engine::ScrollRect* scroll = ScrollRect();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  engine::GameObject& holder = content->gameObject();
  for (size_t i = 0; i < holder.childCount(); ++i) {
    engine::GameObject& page = holder.child(i);
    // Hidden children are skipped, so a page index counts active children only: with the second of
    // three hidden, the third is page 1.
    if (page.activeSelf()) _contentPos.push_back(page.transform().localPosition());
  }
}

void SnapScrollView::Scroll(int index, float duration) {
  Prepare();
  if (index < 0 || index >= static_cast<int>(_contentPos.size())) return;
  engine::RectTransform* content = ScrollRect() ? ScrollRect()->content() : nullptr;
  if (!content) return;
  // The content moves opposite to the page: a page at x 720 is brought into view by putting the
  // content at x -720.
  const engine::Vec3 target = -_contentPos[static_cast<size_t>(index)];
  engine::GameObject& holder = content->gameObject();
  // An immediate jump sets the whole position and works for BOTH too; a tween moves one axis, so
  // with a duration BOTH moves nothing.
  if (duration <= 0) {
    holder.transform().SetLocalPosition(target);
  } else if (scrollType != ScrollType::BOTH) {
    auto& tweens = engine().Service<engine::TweenManager>();
    engine::Tween tween = scrollType == ScrollType::VERTICAL ? tweens.LocalMoveY(holder, target.y, duration)
                                                             : tweens.LocalMoveX(holder, target.x, duration);
    // Owned by the view, so a new scroll or drag stops it.
    tween.SetTarget(gameObject());
  }
  UpdateButtons();
}

// Compares _index with the last page; ShowItemOffset sets _index before it calls Scroll, so the
// buttons match the new page. Without pages last is -1, and at _index 0 both buttons are disabled.
void SnapScrollView::UpdateButtons() {
  const int last = static_cast<int>(_contentPos.size()) - 1;
  if (_hasNextOffsetUI && _nextOffsetButton) _nextOffsetButton->SetInteractable(_index < last);
  if (_hasPreOffsetUI && _preOffsetButton) _preOffsetButton->SetInteractable(_index > 0);
}

void SnapScrollView::ShowItemOffset(int offset, float duration) {
  const int last = static_cast<int>(_contentPos.size()) - 1;
  // The outer max wins when there are no pages: last is -1, the inner min gives -1 and _index
  // becomes 0. With 3 pages, 2 + 1 stays at 2.
  _index = std::max(0, std::min(_index + offset, last));
  Scroll(_index, duration);
}

int SnapScrollView::SnapOffset(engine::Vec3 from, engine::Vec3 to) {
  engine::ScrollRect* scroll = ScrollRect();
  engine::Vec2 delta = (to - from).xy();
  if (!scroll || !scroll->horizontal()) delta.x = 0;
  if (!scroll || !scroll->vertical()) delta.y = 0;
  // No movement has no direction (rather than a direction of NaN).
  if (delta.SqrMagnitude() == 0) return 0;
  const engine::Vec2 direction = delta.Normalized();
  const float along = direction.x != 0 ? direction.x : direction.y;
  // On a horizontal view a drag from x 300 to 250 gives direction -1 and so page offset +1. With
  // both axes open, a diagonal direction such as 0.7 truncates to 0 and no page is turned.
  return static_cast<int>(std::trunc(-along));
}

void SnapScrollView::InitDragContents(engine::Vec2 point) {
  _startDrag = point;
  engine().Service<engine::TweenManager>().Kill(gameObject());
}

void SnapScrollView::EndDragContent(engine::Vec2 point) {
  _endDrag = point;
  ShowItemOffset(SnapOffset(_startDrag, _endDrag));
}

void SnapScrollView::OnDrag(engine::PointerEventData& data) { InitDragContents(data.position); }
void SnapScrollView::OnEndDrag(engine::PointerEventData& data) { EndDragContent(data.position); }

void SnapScrollView::VisitFields(engine::FieldVisitor& visitor) {
  BaseScrollView::VisitFields(visitor);
  visitor.Field("_nextOffsetButton", _nextOffsetButton);
  visitor.Field("_preOffsetButton", _preOffsetButton);
  visitor.Field("_defaultTweenDuration", _defaultTweenDuration);
}

// ---- folding menu ----

void DropdownAccordion::Start() {
  if (!expandButton) return;
  expandButton->transform().SetLocalRotation(progress == EaseProgress::MINIMIZED ? 180.0f : 0.0f);
}

void DropdownAccordion::SetSpacing(float value) {
  if (bottomMenu) bottomMenu->SetSpacing({value, bottomMenu->spacing().y});
}

void DropdownAccordion::TurnButton() {
  if (!expandButton) return;
  engine::Transform& t = expandButton->transform();
  t.SetLocalRotation(t.localRotation() + expandButtonRotationVector.z);
}

void DropdownAccordion::SetExpanded(bool active) {
  for (auto& item : expandedMenu)
    if (item) item->SetActive(active);
}

void DropdownAccordion::OnClickExpandBottomMenu() {
  auto& tweens = engine().Service<engine::TweenManager>();
  // The updates run after this click; the handle lets them notice that the menu is gone, where a
  // captured raw pointer could dangle.
  engine::Handle<DropdownAccordion> self(this);
  if (progress == EaseProgress::MAXIMIZED) {
    tweens
        .FromTo<float>(this, startValue, endValue, lifeTime,
                       [self](float value) {
                         DropdownAccordion* menu = self.Get();
                         if (!menu) return;
                         menu->SetSpacing(value);
                         // Updates before the end only change the spacing. With endValue -90 and
                         // deltaToEnd 0.1, -89.95 counts as folded, and only then are the items
                         // hidden.
                         if (std::fabs(value - menu->endValue) > menu->deltaToEnd) return;
                         menu->SetExpanded(false);
                         // Turned once per fold, though the end test holds for several updates.
                         if (menu->progress != EaseProgress::MINIMIZED) menu->TurnButton();
                         menu->progress = EaseProgress::MINIMIZED;
                       })
        .SetEase(easeType);
    return;
  }
  tweens
      .FromTo<float>(this, endValue, startValue, lifeTime,
                     [self](float value) {
                       DropdownAccordion* menu = self.Get();
                       if (!menu) return;
                       menu->SetSpacing(value);
                       if (std::fabs(value - menu->startValue) <= menu->deltaToEnd) {
                         if (menu->progress != EaseProgress::MAXIMIZED) menu->TurnButton();
                         menu->progress = EaseProgress::MAXIMIZED;
                       } else if (std::fabs(value - menu->endValue) > menu->deltaToEnd) {
                         // The items appear once the spacing has left the folded value, not in the
                         // first updates that still lie within deltaToEnd of it.
                         menu->SetExpanded(true);
                       }
                     })
      .SetEase(easeType);
}

void DropdownAccordion::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("bottomMenu", bottomMenu);
  visitor.Field("expandedMenu", expandedMenu);
  visitor.Field("expandButton", expandButton);
  visitor.Field("expandButtonRotationVector", expandButtonRotationVector);
  visitor.Field("easeType", easeType);
  visitor.Field("startValue", startValue);
  visitor.Field("endValue", endValue);
  visitor.Field("lifeTime", lifeTime);
}

}  // namespace UI

// ---- tabs ----

void Shop::TabInactiveItemUI::SetReference() { img = GetComponent<engine::Image>(); }

// Here active means that the overlay is shown, which is the case when the tab itself is not
// selected.
void Shop::TabInactiveItemUI::SetData(bool active, engine::Color color) {
  if (!img) SetReference();
  gameObject().SetActive(active);
  if (img) img->SetColor(color);
}

void ShopTabbarTabWidget::SetTabActive(bool active, engine::Color activeColor, engine::Color inactiveColor,
                                       engine::Color activeTextColor, engine::Color inactiveTextColor) {
  // Colouring a tab also makes it visible, whether it is selected or not.
  gameObject().SetActive(true);
  auto* picture = GetComponent<engine::Image>();
  engine::Text* text = picture ? picture->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
  auto* inactivePicture = gameObject().GetComponentInChildren<Shop::TabInactiveItemUI>(true);
  if (inactivePicture) {
    inactivePicture->SetData(!active, inactiveColor);
    if (picture) {
      // The tab's own picture is made transparent rather than its object switched off, since the
      // overlay is searched for under that same object and would vanish with it.
      engine::Color faded = picture->color();
      faded.a = 0;
      picture->SetColor(active ? activeColor : faded);
    }
  } else if (picture) {
    picture->SetColor(active ? activeColor : inactiveColor);
  }
  if (text) text->SetColor(active ? activeTextColor : inactiveTextColor);
  if (contentContainer) contentContainer->SetActive(active);
}

void ShopTabbarTabWidget::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("index", index);
  visitor.Field("contentContainer", contentContainer);
}

void ShopTabbarWidget::Colour(ShopTabbarTabWidget& tab, bool active) {
  tab.SetTabActive(active, colorActive, colorInactive, colorTextActive, colorTextInactive);
}

void ShopTabbarWidget::Awake() {
  activeIndex = initialIndex;
  std::vector<ShopTabbarTabWidget*> found;
  gameObject().GetComponentsInChildren<ShopTabbarTabWidget>(found, true);
  tabs.assign(found.begin(), found.end());
  for (int hidden : listIndexTabHide) {
    auto it = std::find_if(tabs.begin(), tabs.end(), [&](const auto& tab) { return tab && tab->index == hidden; });
    if (it == tabs.end()) continue;
    (*it)->gameObject().SetActive(false);
    // Dropped from the list because Colour activates the tab's object and would show it again.
    tabs.erase(it);
  }
  engine::Handle<ShopTabbarWidget> self(this);
  for (auto& tab : tabs) {
    Colour(*tab, tab->index == activeIndex);
    if (auto* button = tab->GetComponent<engine::Button>()) {
      engine::Handle<ShopTabbarTabWidget> clicked(tab.Get());
      // Holds handles, so a click that arrives after the tab bar or the tab is gone does nothing.
      button->onClick().AddListener([self, clicked] {
        if (self && clicked) self->OnTabClicked(clicked->gameObject());
      });
    }
  }
}

void ShopTabbarWidget::Tell(int index) {
  for (auto& listener : OnTabClickedListeners)
    if (listener) listener->SendMessage("OnTabbarChanged", index);
}

void ShopTabbarWidget::OnTabClicked(engine::GameObject& tab) {
  const int old = activeIndex;
  ShopTabbarTabWidget* clicked = tab.GetComponent<ShopTabbarTabWidget>();
  // Compared by object, not by index, so just the clicked tab is lit even if two share an index.
  for (auto& t : tabs)
    if (t) Colour(*t, t.Get() == clicked);
  if (!clicked) return;
  activeIndex = clicked->index;
  // A click on the tab that is already active recolours but sends no message.
  if (activeIndex != old && !OnTabClickedListeners.empty()) Tell(activeIndex);
}

// Unlike a click, this tells the listeners even when the index is already active. An index that no
// tab carries leaves activeIndex as it is and sends nothing.
void ShopTabbarWidget::SetSelected(int index) {
  bool matched = false;
  for (auto& t : tabs) {
    if (!t) continue;
    Colour(*t, t->index == index);
    matched = matched || t->index == index;
  }
  if (!matched) return;
  activeIndex = index;
  Tell(index);
}

void ShopTabbarWidget::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("colorActive", colorActive);
  visitor.Field("colorInactive", colorInactive);
  visitor.Field("colorTextActive", colorTextActive);
  visitor.Field("colorTextInactive", colorTextInactive);
  visitor.Field("initialIndex", initialIndex);
  visitor.Field("OnTabClickedListeners", OnTabClickedListeners);
  visitor.Field("listIndexTabHide", listIndexTabHide);
}
