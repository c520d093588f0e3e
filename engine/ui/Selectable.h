// Base of the widgets a player presses: buttons, toggles, text fields. A
// selectable is interactable or not, tints its target graphic by state
// (normal, pressed, disabled; colours x multiplier) and becomes the event
// system's selection when pressed while interactable.
//
// The target graphic defaults to the graphic on the same object. The tint is
// a run-time multiplier on that graphic (Graphic::tint), so colours set on
// the graphic itself are kept.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color selectedColor{0.961f, 0.961f, 0.961f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
};

enum class SelectableState { Normal, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, active and enabled.
  bool IsInteractable() const;
  bool isPressed() const { return run_.pressed; }
  bool isSelected() const { return run_.selected; }
  SelectableState currentState() const;

  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  SelectableTransition transition() const { return transition_; }
  void SetTransition(SelectableTransition t);
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect() override { run_.selected = true; }
  void OnDeselect() override { run_.selected = false; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  // Re-tints the target graphic for the current state.
  void ApplyTransition();

 private:
  bool interactable_ = true;
  ColorBlock colors_;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  Handle<Graphic> targetGraphic_;
  // Runtime state: a copy starts without it.
  struct Run {
    bool pressed = false;
    bool selected = false;
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
