/*
 * Tests a text field from focus to the end of the edit: tapping or activating it gives focus,
 * typed characters pass its filters, and Enter or a press elsewhere closes it. The setup wires a
 * label and a placeholder to the field and records both of its events in lists, which the tests
 * compare with the stored text. Typed text is delivered by a frame, while text set from code takes
 * effect at once.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace uitest;
using engine::InputContentType;
using engine::InputField;

namespace {

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    canvas_ = &MakeCanvas("Screen");
    engine::Image& bg = MakeImage("Field", canvas_->gameObject(), {0, 0}, {300, 60});
    label_ = &engine::CreateUiObject(engine_, "Text", &bg.gameObject()).AddComponent<engine::Text>();
    // The label and the placeholder let touches through, so a tap in the middle lands on the
    // background picture, whose object carries the field.
    label_->SetRaycastTarget(false);
    placeholder_ = &MakeImage("Placeholder", bg.gameObject(), {0, 0}, {280, 40});
    placeholder_->SetRaycastTarget(false);
    field_ = &bg.gameObject().AddComponent<InputField>();
    field_->SetTextComponent(label_);
    field_->SetPlaceholder(placeholder_);
    field_->onValueChanged().AddListener([this](const std::string& t) { changes_.push_back(t); });
    field_->onEndEdit().AddListener([this](const std::string& t) { ends_.push_back(t); });
  }
  // The frame delivers the typed text, so a test can check the field right after this call.
  void Type(const char* text) {
    input().TypeText(text);
    Frame();
  }

  engine::Canvas* canvas_;
  engine::Text* label_;
  engine::Image* placeholder_;
  InputField* field_;
  std::vector<std::string> changes_;
  std::vector<std::string> ends_;
};

}  // namespace

TEST_F(InputFieldTest, TappingFocusesAndTypingEditsUntilEnter) {
  EXPECT_TRUE(placeholder_->enabled());
  Type("ab");
  EXPECT_EQ(field_->text(), "");  // not focused: typing goes nowhere

  input().Tap({640, 360});
  Frames(2);
  EXPECT_TRUE(field_->isFocused());
  // The text starts empty: the "ab" typed before the focus was dropped, not saved up.
  Type("héllo");
  EXPECT_EQ(field_->text(), "héllo");
  EXPECT_EQ(label_->text(), "héllo");
  EXPECT_FALSE(placeholder_->enabled());
  // Each backspace removes one character before the rest is added: "héllo" becomes "hél", then
  // "hél!".
  Type("\b\b!");
  EXPECT_EQ(field_->text(), "hél!");
  EXPECT_EQ(changes_.back(), "hél!");
  EXPECT_TRUE(ends_.empty());

  // The newline ends the edit in the middle of the input, so what follows it in the same batch is
  // discarded.
  Type("\nignored");
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(field_->text(), "hél!");
  EXPECT_EQ(ends_, std::vector<std::string>{"hél!"});
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  MakeImage("Elsewhere", canvas_->gameObject(), {0, 200}, {100, 100})
      .gameObject()
      .AddComponent<engine::Button>();
  input().Tap({640, 360});
  Frames(2);
  Type("42");
  input().Tap({640, 560});
  Frames(2);
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ends_, std::vector<std::string>{"42"});

  // Focus can also be given from code. Nothing is typed this time, yet losing the focus still
  // reports a second end of edit.
  field_->ActivateInputField();
  input().Tap({20, 20});  // empty screen deselects too
  Frames(2);
  EXPECT_EQ(ends_.size(), 2u);
}

TEST_F(InputFieldTest, ContentTypesAndLimitsFilterTypedAndSetText) {
  struct Case {
    InputContentType type;
    int limit;
    const char* typed;
    const char* result;
  };
  // A limit of 0 means no limit. Number types accept a minus sign just at the start, and the
  // decimal type keeps the first point alone: "-1.5.2x" becomes "-1.52".
  const Case cases[] = {
      {InputContentType::Standard, 0, "Any text, 1!", "Any text, 1!"},
      {InputContentType::Standard, 5, "dragons", "drago"},
      {InputContentType::Standard, 3, "äöüß", "äöü"},  // characters, not bytes
      {InputContentType::IntegerNumber, 0, "-12a-3.4", "-1234"},
      {InputContentType::IntegerNumber, 4, "123456", "1234"},
      {InputContentType::DecimalNumber, 0, "-1.5.2x", "-1.52"},
      {InputContentType::Alphanumeric, 0, "a b_c9é", "abc9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Typing adds to what is there, so the previous case's text has to go first.
    field_->SetTextWithoutNotify("");
    field_->SetContentType(c.type);
    field_->SetCharacterLimit(c.limit);
    field_->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field_->text(), c.result);
    field_->SetText(c.typed);  // code gets the same rules
    EXPECT_EQ(field_->text(), c.result);
  }
}

TEST_F(InputFieldTest, PasswordsShowStarsAndSilentSetsReportNothing) {
  field_->SetContentType(InputContentType::Password);
  // Six characters in seven bytes give six stars. The silent set still refreshes the label; it
  // just skips the change event.
  field_->SetTextWithoutNotify("sécret");
  EXPECT_EQ(label_->text(), "******");
  EXPECT_TRUE(changes_.empty());
  field_->SetText("x");
  EXPECT_EQ(changes_, std::vector<std::string>{"x"});
  field_->SetInteractable(false);
  // A field that is not interactable refuses the focus even when code asks for it.
  field_->ActivateInputField();
  EXPECT_FALSE(field_->isFocused());
}
