/*
 * Holds an on/off flag per toggle and keeps the members of a group exclusive. Clicks and setters
 * go through Toggle::Set, which tells the group when a toggle comes on; the group then calls
 * Set(false) on the others. Toggles register while enabled, so group decisions consider registered
 * members only.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

// --- Toggle ---------------------------------------------------------------------

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  // Stored before the group is asked, because AnyTogglesOn reads it. If A alone is on and is
  // switched off, none is found and A goes back on. If B comes on first, A's switch-off finds B
  // and stands, which also ends the recursion.
  isOn_ = value;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // The last one on in a group that may not be empty stays on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
      isOn_ = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (!notify) return;
  onValueChanged_.Invoke(isOn_);
  messages_.Send(isOn_ ? 1 : 0);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group while the handle still points to it. A disabled toggle just stores the
  // new group; OnEnable registers it later.
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (!group || !isActiveAndEnabled()) return;
  group->Register(*this);
  if (isOn_) group->NotifyToggleOn(*this, true);
}

Graphic* Toggle::graphic() const { return graphic_.Get(); }

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->Register(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("isOn", isOn_);
  v.Field("group", group_);
  v.Field("graphic", graphic_);
  messages_.Visit(v, "onValueChangedTargets", "onValueChangedMessages");
}

// --- ToggleGroup ----------------------------------------------------------------

void ToggleGroup::Register(Toggle& toggle) {
  // SetGroup and OnEnable can both register the same toggle, so duplicates are ignored.
  for (const auto& t : run_.toggles)
    if (t.Get() == &toggle) return;
  run_.toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also sweeps out handles that no longer resolve.
  std::erase_if(run_.toggles, [&](const Handle<Toggle>& t) { return t.Get() == &toggle || !t; });
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const auto& h : run_.toggles)
    if (Toggle* t = h.Get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Copy: listeners may move toggles in or out of the group.
  std::vector<Handle<Toggle>> members = run_.toggles;
  for (const auto& h : members) {
    Toggle* t = h.Get();
    if (!t || t == &toggle) continue;
    t->Set(false, notify);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff_;
  // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle. Listeners
  // called meanwhile see the raised flag.
  allowSwitchOff_ = true;
  std::vector<Handle<Toggle>> members = run_.toggles;
  for (const auto& h : members)
    if (Toggle* t = h.Get()) t->Set(false, notify);
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  // Dead handles go first, so front() below resolves to a toggle.
  std::erase_if(run_.toggles, [](const Handle<Toggle>& t) { return !t; });
  if (!allowSwitchOff_ && !AnyTogglesOn() && !run_.toggles.empty()) run_.toggles.front()->SetIsOn(true);
  // Chosen before the loop, so the toggle to keep stays the same while others switch off and their
  // listeners run.
  Toggle* first = FirstActiveToggle();
  std::vector<Handle<Toggle>> members = run_.toggles;
  for (const auto& h : members)
    if (Toggle* t = h.Get(); t && t != first && t->isOn()) t->SetIsOn(false);
}

void ToggleGroup::OnEnable() { EnsureValidState(); }

void ToggleGroup::VisitFields(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff_); }

}  // namespace engine
