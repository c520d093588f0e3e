/*
 * A pointer click and a click from code share one path: the interactable check, then listeners,
 * then data-set messages.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick_.Invoke();
  messages_.Send();
  return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  messages_.Visit(v, "onClickTargets", "onClickMessages");
}

}  // namespace engine
