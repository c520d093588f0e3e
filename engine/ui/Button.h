// A push button: a click (press and release over it, see EventSystem) runs
// onClick's listeners and then the data-set messages, unless the button is
// not interactable. Press() is the same click from code (the tutorial's
// pointer uses it); onClick().Invoke() runs the listeners regardless.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public ComponentT<Button, Selectable>, public IPointerClickHandler {
 public:
  UiEvent<>& onClick() { return onClick_; }
  // Data wiring: "onClickTargets" (objects) and "onClickMessages" (names).
  MessageBinding& onClickMessages() { return messages_; }

  // A click from code; false (and nothing happens) when not interactable.
  bool Press();

  void OnPointerClick(PointerEventData& data) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  UiEvent<> onClick_;
  MessageBinding messages_;
};

}  // namespace engine
