// On/off switches, alone or in a group where at most one is on.
//
// A click flips the toggle (when interactable). Changing isOn reports the new
// value to onValueChanged and to the data-set messages (int 1 or 0);
// SetIsOnWithoutNotify changes it silently. The check mark graphic is shown
// (cross-fade alpha 1) while on and hidden (0) while off.
//
// In a group (active and enabled): switching one on switches the others off,
// each reporting its change. A group that does not allow switching off keeps
// its last toggle on: switching that one off is refused, and the refusal is
// reported as a change to on, so listeners always hear from the toggle.
// When the group starts with none on (and may not), its first toggle is
// switched on; with several on, all but the first are switched off.
#pragma once

#include <vector>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle final : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_.Get(); }
  // Moves the toggle into a group (or out of any, with null).
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const;
  void SetGraphic(Graphic* graphic);

  UiEvent<bool>& onValueChanged() { return onValueChanged_; }
  // Data wiring: "onValueChangedTargets" (objects), "onValueChangedMessages".
  MessageBinding& onValueChangedMessages() { return messages_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Handle<ToggleGroup> group_;
  Handle<Graphic> graphic_;
  UiEvent<bool> onValueChanged_;
  MessageBinding messages_;
};

class ToggleGroup final : public ComponentT<ToggleGroup> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup&) = default;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

  bool AnyTogglesOn() const;
  // The first registered toggle that is on, or null.
  Toggle* FirstActiveToggle() const;
  // Switches every toggle off (refusals aside), reporting when asked.
  void SetAllTogglesOff(bool notify = true);
  void EnsureValidState();
  size_t toggleCount() const { return run_.toggles.size(); }

  void Start() override { EnsureValidState(); }
  void OnEnable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyToggleOn(Toggle& toggle, bool notify);

  bool allowSwitchOff_ = false;
  // Runtime state: a copy starts without it.
  struct Run {
    std::vector<Handle<Toggle>> toggles;  // enabled members, in order of joining
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
