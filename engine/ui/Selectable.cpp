/*
 * Works out a widget's state from its interactable flag, its enablement and whether it is held
 * down, then pushes the matching colour to a graphic. Setters and pointer handlers change their
 * field first and call ApplyTransition after, which derives the state afresh, so the order
 * matters: tinting before the change would show the old state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Alpha is scaled too, and nothing is clamped here: a multiplier of 2 turns 0.784 into 1.568.
Color Scaled(Color c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }

}  // namespace

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

SelectableState Selectable::currentState() const {
  if (!IsInteractable()) return SelectableState::Disabled;
  return run_.pressed ? SelectableState::Pressed : SelectableState::Normal;
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Dropping the press keeps the widget from showing as pressed if it becomes interactable again
  // while the pointer is still down. The selection is given up only when this object holds it.
  if (!value) {
    run_.pressed = false;
    auto* events = engine().FindService<EventSystem>();
    if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
  }
  ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyTransition();
}

void Selectable::SetTransition(SelectableTransition t) {
  transition_ = t;
  // With None, ApplyTransition returns early and would leave the last tint in place, so it is
  // reset here.
  if (Graphic* g = targetGraphic(); g && t == SelectableTransition::None) g->SetTint(Color::White());
  ApplyTransition();
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  // Falls back to the object's own graphic only for an empty handle. One that is set but no longer
  // resolves yields null, and callers then skip tinting.
  return targetGraphic_.IsEmpty() ? GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Must run before the handle is replaced, because targetGraphic() reads it; otherwise the old
  // graphic would keep its tint.
  if (Graphic* old = targetGraphic(); old && old != graphic) old->SetTint(Color::White());
  targetGraphic_ = graphic;
  ApplyTransition();
}

void Selectable::ApplyTransition() {
  if (transition_ != SelectableTransition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  Color c = colors_.normalColor;
  switch (currentState()) {
    case SelectableState::Normal:
      c = colors_.normalColor;
      break;
    case SelectableState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectableState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  g->SetTint(Scaled(c, colors_.colorMultiplier));
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  run_.pressed = true;
  engine().Service<EventSystem>().SetSelectedGameObject(&gameObject());
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // The press may already have been cleared by OnDisable or SetInteractable(false) while the
  // pointer was held.
  if (!run_.pressed) return;
  run_.pressed = false;
  ApplyTransition();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
  run_.pressed = false;
  // Writes white directly, since ApplyTransition would pick a state colour again. OnEnable brings
  // the state's tint back.
  if (Graphic* g = targetGraphic(); g && transition_ == SelectableTransition::ColorTint) g->SetTint(Color::White());
}

void Selectable::VisitFields(FieldVisitor& v) {
  v.Field("interactable", interactable_);
  v.Field("transition", transition_);
  v.Field("normalColor", colors_.normalColor);
  v.Field("highlightedColor", colors_.highlightedColor);
  v.Field("pressedColor", colors_.pressedColor);
  v.Field("selectedColor", colors_.selectedColor);
  v.Field("disabledColor", colors_.disabledColor);
  v.Field("colorMultiplier", colors_.colorMultiplier);
  v.Field("targetGraphic", targetGraphic_);
}

}  // namespace engine
