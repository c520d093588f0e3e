// A text widget: a UTF-8 string drawn in a font size, colour, style and
// alignment inside its rect. With rich text on (the default) the string may
// carry <b>, <i>, <size=N> and <color=#RRGGBB[AA]|name> tags; they stay in
// the string and are interpreted when drawing (ParseRichText) or removed for
// measuring and logging (StripRichText). Unknown or malformed tags are shown
// as written.
//
// There is no font here: preferred sizes are estimates (kGlyphWidth of the
// font size per character, kLineHeight per line) that layout and popups use
// to size backgrounds; the window backend measures exactly when drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Text final : public ComponentT<Text, Graphic> {
 public:
  static constexpr float kGlyphWidth = 0.5f;
  static constexpr float kLineHeight = 1.15f;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  bool richText() const { return richText_; }
  void SetRichText(bool value) { richText_ = value; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float value) { lineSpacing_ = value; }

  // Estimated width of the longest line and height of all lines, in canvas
  // units, tags excluded.
  float preferredWidth() const;
  float preferredHeight() const;

  void VisitFields(FieldVisitor& visitor) override;

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  FontStyle fontStyle_ = FontStyle::Normal;
  bool richText_ = true;
  float lineSpacing_ = 1;
};

// A stretch of text drawn in one style. `text` points into the parsed string.
struct RichTextRun {
  std::string_view text;
  Color color;
  int size = 14;
  bool bold = false;
  bool italic = false;
};

// The string without its rich-text tags.
std::string StripRichText(std::string_view text);
// The string cut into styled runs, starting from the given base style.
void ParseRichText(std::string_view text, Color baseColor, int baseSize, FontStyle baseStyle,
                   std::vector<RichTextRun>& runs);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white,
// black, yellow, cyan, magenta, grey/gray, orange, purple, brown, lime, ...).
bool ParseHtmlColor(std::string_view text, Color& color);
// Number of UTF-8 characters (code points).
size_t Utf8Length(std::string_view text);

}  // namespace engine
