// A one-line text entry. Pressing it selects it (the event system's
// selection) and starts editing; while editing, the text typed each frame
// (InputSystem::inputString) is appended, '\b' erases the last character and
// '\n' or '\r' ends the edit. Pressing elsewhere also ends it. Every change
// reports the whole text to onValueChanged; the end of an edit reports it to
// onEndEdit.
//
// Content types filter what may be typed: IntegerNumber takes digits and a
// leading '-', DecimalNumber also one '.', Alphanumeric ASCII letters and
// digits, Password anything (shown as '*'). The character limit (0 = none)
// counts UTF-8 characters. SetText applies the same rules to text from code.
//
// The shown text goes to the text component; the placeholder graphic is
// shown while the text is empty.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

class InputField final : public ComponentT<InputField, Selectable>,
                         public IPointerClickHandler,
                         public IUpdateSelectedHandler {
 public:
  InputField() = default;
  InputField(const InputField&) = default;

  const std::string& text() const { return text_; }
  // Filters and limits the text; reports to onValueChanged when it changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  InputContentType contentType() const { return contentType_; }
  void SetContentType(InputContentType type);

  Text* textComponent() const;
  void SetTextComponent(Text* text);
  Graphic* placeholder() const;
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return run_.focused; }
  // Starts editing (selects the field) / ends it (reports onEndEdit).
  void ActivateInputField();
  void DeactivateInputField();

  UiEvent<const std::string&>& onValueChanged() { return run_.onValueChanged; }
  UiEvent<const std::string&>& onEndEdit() { return run_.onEndEdit; }

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  // Whether one more character may follow `current`.
  bool Accepts(std::string_view current, std::string_view character) const;
  std::string Filtered(std::string_view text) const;
  void Apply(std::string text, bool notify);
  void UpdateLabel();
  void EndEdit();

  std::string text_;
  int characterLimit_ = 0;
  InputContentType contentType_ = InputContentType::Standard;
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  // Runtime state: a copy starts without it.
  struct Run {
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    bool focused = false;
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
