/*
 * Holds the text of a one-line entry and pushes it to a label and a placeholder. Text from code
 * passes through Filtered and typed characters go one by one through Accepts, so both obey the
 * same rules; either way Apply stores the result, refreshes the label and then tells listeners.
 * Focus starts on a click or selection and ends in EndEdit, which reports once per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The lead byte gives the length: 0xC3 has the top bits 110, so its character takes 2 bytes.
size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray byte counts alone
}

// Calls f(character) for each UTF-8 character of text.
template <class F>
void ForEachChar(std::string_view text, F&& f) {
  for (size_t i = 0; i < text.size();) {
    // A sequence cut off at the end of the text is shortened to the bytes left, so substr and i
    // stay in range.
    size_t n = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
    if (!f(text.substr(i, n))) return;
    i += n;
  }
}

// Drops continuation bytes (10xxxxxx) first, then the lead byte: for C3 A9 both go, so no half
// character remains.
void EraseLastChar(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool InputField::Accepts(std::string_view current, std::string_view ch) const {
  if (ch.empty() || static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7f) return false;
  // The limit counts characters already in `current`, so with a limit of 3 the fourth is refused.
  if (characterLimit_ > 0 && Utf8Length(current) >= static_cast<size_t>(characterLimit_)) return false;
  const char c = ch[0];
  const bool single = ch.size() == 1;
  switch (contentType_) {
    case InputContentType::IntegerNumber:
      return single && (IsDigit(c) || (c == '-' && current.empty()));
    case InputContentType::DecimalNumber:
      return single &&
             (IsDigit(c) || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string_view::npos));
    case InputContentType::Alphanumeric:
      return single && IsAsciiAlnum(c);
    case InputContentType::Standard:
    case InputContentType::Password:
      return true;
  }
  return false;
}

// Each character is judged against what was kept so far, not against the input: as DecimalNumber,
// "1.2.3" becomes "1.23". A refused character is skipped and the scan goes on.
std::string InputField::Filtered(std::string_view text) const {
  std::string out;
  ForEachChar(text, [&](std::string_view ch) {
    if (Accepts(out, ch)) out += ch;
    return true;
  });
  return out;
}

void InputField::Apply(std::string text, bool notify) {
  // Unchanged text neither redraws nor notifies, so a refused key raises no event.
  if (text == text_) return;
  text_ = std::move(text);
  UpdateLabel();
  if (notify) run_.onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view text) { Apply(Filtered(text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Apply(Filtered(text), false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  Apply(Filtered(text_), true);
}

void InputField::SetContentType(InputContentType type) {
  contentType_ = type;
  Apply(Filtered(text_), true);
  // Apply returns early when the text passes the new filter unchanged, yet a switch to or from
  // Password still changes what the label shows.
  UpdateLabel();
}

Text* InputField::textComponent() const { return textComponent_.Get(); }
Graphic* InputField::placeholder() const { return placeholder_.Get(); }

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.Get()) {
    if (contentType_ == InputContentType::Password) {
      // One star per character, not per byte.
      label->SetText(std::string(Utf8Length(text_), '*'));
    } else {
      label->SetText(text_);
    }
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

// --- editing --------------------------------------------------------------------

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  engine().Service<EventSystem>().SetSelectedGameObject(&gameObject());
  run_.focused = true;
}

void InputField::EndEdit() {
  if (!run_.focused) return;
  // Cleared before the event, so a listener that ends the edit again returns at once and onEndEdit
  // isn't repeated.
  run_.focused = false;
  run_.onEndEdit.Invoke(text_);
}

void InputField::DeactivateInputField() {
  EndEdit();
  auto* events = engine().FindService<EventSystem>();
  // Only this field's own selection is cleared; an onEndEdit listener may already have selected
  // something else.
  if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (IsInteractable()) run_.focused = true;
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  EndEdit();
}

void InputField::OnUpdateSelected() {
  if (!run_.focused) return;
  const std::string& typed = engine().Service<InputSystem>().inputString();
  if (typed.empty()) return;
  bool end = false;
  ForEachChar(typed, [&](std::string_view ch) {
    // Characters after the line break are dropped: "ab\ncd" adds "ab" and ends the edit.
    if (ch == "\n" || ch == "\r") {
      end = true;
      return false;
    }
    // Starts from text_ for each character, since a listener may have replaced it after the
    // previous one.
    std::string next = text_;
    // Tested before Accepts, which refuses control characters.
    if (ch == "\b") {
      EraseLastChar(next);
    } else if (Accepts(text_, ch)) {
      next += ch;
    }
    Apply(std::move(next), true);
    return run_.focused;  // a listener may have ended the edit
  });
  if (end) DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // VisitFields hands text_ to the visitor directly, without Apply, so the label is brought up to
  // date here.
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("text", text_);
  v.Field("characterLimit", characterLimit_);
  v.Field("contentType", contentType_);
  v.Field("textComponent", textComponent_);
  v.Field("placeholder", placeholder_);
  if (characterLimit_ < 0) characterLimit_ = 0;
}

}  // namespace engine
