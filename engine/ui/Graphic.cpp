/*
 * Holds the draw colour and component lookups of graphics, the field lists of graphics and their
 * effects, and the message lists that widgets send to game objects.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Multiplies per channel; with alpha 0.8, tint alpha 0.5 and cross-fade 0.5 the result is 0.2.
Color Graphic::drawColor() const {
  return {color_.r * run_.tint.r, color_.g * run_.tint.g, color_.b * run_.tint.b, color_.a * run_.tint.a * run_.crossFadeAlpha};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::VisitFields(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget_);
  v.Field("grey", grey_);
}

void Shadow::VisitFields(FieldVisitor& v) {
  v.Field("effectColor", effectColor_);
  v.Field("effectDistance", effectDistance_);
  v.Field("useGraphicAlpha", useGraphicAlpha_);
}

void Gradient::VisitFields(FieldVisitor& v) {
  v.Field("direction", direction_);
  v.Field("startColor", startColor_);
  v.Field("endColor", endColor_);
}

void MessageBinding::Add(GameObject& target, std::string message) {
  // Both lists are brought to the same length first, so the new target and message share an index.
  targets_.resize(size());
  messages_.resize(size());
  targets_.emplace_back(&target);
  messages_.push_back(std::move(message));
}

void MessageBinding::Clear() {
  targets_.clear();
  messages_.clear();
}

// A pair with an empty message or a target that is gone is skipped, and the later pairs are still
// sent.
void MessageBinding::Send(const MessageArg& arg) const {
  for (size_t i = 0, n = size(); i < n; ++i) {
    if (messages_[i].empty()) continue;
    if (GameObject* target = targets_[i].Get()) target->SendMessage(messages_[i], arg);
  }
}

// The lists are visited as two separate fields, so nothing here keeps their lengths equal; Add and
// Send go by size().
void MessageBinding::Visit(FieldVisitor& v, std::string_view targetsField, std::string_view messagesField) {
  v.Field(targetsField, targets_);
  v.Field(messagesField, messages_);
}

}  // namespace engine
