/*
 * Interprets rich-text tags and estimates text size. One scanner walks the string and hands each
 * stretch between accepted tags to a callback, together with the style in force. StripRichText,
 * ParseRichText and Text::preferredWidth differ in what their callback does with it, so they agree
 * on what counts as a tag. Stretches are views into the caller's string, which must outlive any
 * runs made from it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

// Walks rich text, calling emit(text, style) for each stretch between tags.
// Tags it does not recognise, and closing tags with nothing open, are text.
class RichTextScanner {
 public:
  // Slot 0 of each stack holds the base value, so 15 colour tags and 15 size tags can be open at
  // once; one more is refused and stays as text.
  static constexpr int kMaxDepth = 16;
  RichTextScanner(Color color, int size, FontStyle style) {
    colors_[0] = color;
    sizes_[0] = size;
    // Bold and italic are counters rather than flags, so a tag nested in itself needs two
    // closings. A bold base style starts the count at 1.
    bold_ = style == FontStyle::Bold || style == FontStyle::BoldAndItalic ? 1 : 0;
    italic_ = style == FontStyle::Italic || style == FontStyle::BoldAndItalic ? 1 : 0;
  }

  template <class Emit>
  void Run(std::string_view text, Emit&& emit) {
    // start marks the first byte not yet emitted, while i looks ahead. A refused '<' moves i by
    // one and leaves start alone, so the bracket goes out with the surrounding text, and a real
    // tag that begins before the same '>' is still found.
    size_t start = 0, i = 0;
    while (i < text.size()) {
      if (text[i] != '<') {
        ++i;
        continue;
      }
      size_t close = text.find('>', i + 1);
      // With no '>' left, no later '<' can open a tag either, so the rest goes out as one stretch.
      if (close == std::string_view::npos) break;
      const RichTextScanner before = *this;  // the text before the tag keeps the old style
      if (!ApplyTag(text.substr(i + 1, close - i - 1))) {
        ++i;
        continue;
      }
      if (i > start) emit(text.substr(start, i - start), before);
      i = close + 1;
      start = i;
    }
    if (start < text.size()) emit(text.substr(start), *this);
  }

  Color color() const { return colors_[colorDepth_]; }
  int size() const { return sizes_[sizeDepth_]; }
  bool bold() const { return bold_ > 0; }
  bool italic() const { return italic_ > 0; }

 private:
  // Changes the style only when it returns true; Run relies on that to carry on with the same
  // style after a refusal. Names match exactly, in lower case.
  bool ApplyTag(std::string_view tag) {
    if (tag == "b") return ++bold_, true;
    if (tag == "i") return ++italic_, true;
    if (tag == "/b") return bold_ > 0 ? (--bold_, true) : false;
    if (tag == "/i") return italic_ > 0 ? (--italic_, true) : false;
    if (tag == "/color") return colorDepth_ > 0 ? (--colorDepth_, true) : false;
    if (tag == "/size") return sizeDepth_ > 0 ? (--sizeDepth_, true) : false;
    if (tag.starts_with("color=")) {
      Color c;
      if (colorDepth_ + 1 >= kMaxDepth || !ParseHtmlColor(Unquote(tag.substr(6)), c)) return false;
      colors_[++colorDepth_] = c;
      return true;
    }
    if (tag.starts_with("size=")) {
      std::string_view value = Unquote(tag.substr(5));
      int n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The end check refuses trailing characters: "12px" parses as 12 but stops at 'p', so the
      // whole tag is shown as text. Overflow and an empty value are caught by ec.
      if (ec != std::errc() || end != value.data() + value.size() || n <= 0 || sizeDepth_ + 1 >= kMaxDepth)
        return false;
      sizes_[++sizeDepth_] = n;
      return true;
    }
    return false;
  }
  static std::string_view Unquote(std::string_view v) {
    // The length check stops a lone quote from counting as both opening and closing, which would
    // make size() - 2 wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      return v.substr(1, v.size() - 2);
    return v;
  }

  Color colors_[kMaxDepth];
  int sizes_[kMaxDepth] = {};
  int colorDepth_ = 0;
  int sizeDepth_ = 0;
  int bold_ = 0;
  int italic_ = 0;
};

}  // namespace

// Counts the bytes that start a character. "é" is C3 A9; A9 & C0 is 80, so the second byte is
// skipped and the result is 1.
size_t Utf8Length(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Writes color only on success, so a caller's value survives a failed parse. Colour names are
// matched in lower case and get alpha 1: orange, ffa500, becomes 1, 0.647, 0.
bool ParseHtmlColor(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const auto& named : kNamedColors) {
      if (named.name != text) continue;
      color = {static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f,
               static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f, static_cast<float>(named.rgb & 0xff) / 255.0f, 1};
      return true;
    }
    return false;
  }
  std::string_view hex = text.substr(1);
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  // Checked up front so that HexDigit's -1 never enters the arithmetic below.
  for (char c : hex)
    if (HexDigit(c) < 0) return false;
  const bool shortForm = hex.size() <= 4;
  const size_t channels = shortForm ? hex.size() : hex.size() / 2;
  float values[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < channels; ++i) {
    // Multiplying by 17 doubles a digit, as F becomes FF. "#f80" gives 255, 136 and 0, and alpha
    // keeps its preset 1 because only three channels are read.
    int v = shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
    values[i] = static_cast<float>(v) / 255.0f;
  }
  color = {values[0], values[1], values[2], values[3]};
  return true;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The base style has no effect here, as the callback ignores it.
  RichTextScanner scanner(Color::White(), 14, FontStyle::Normal);
  scanner.Run(text, [&](std::string_view part, const RichTextScanner&) { out += part; });
  return out;
}

void ParseRichText(std::string_view text, Color baseColor, int baseSize, FontStyle baseStyle,
                   std::vector<RichTextRun>& runs) {
  // Earlier runs are dropped, so a vector can be reused between calls; empty text leaves it empty.
  runs.clear();
  RichTextScanner scanner(baseColor, baseSize, baseStyle);
  scanner.Run(text, [&](std::string_view part, const RichTextScanner& s) {
    runs.push_back({part, s.color(), s.size(), s.bold(), s.italic()});
  });
}

// --- Text -----------------------------------------------------------------------

float Text::preferredWidth() const {
  // line carries over between calls to measure, because one line may be cut into several styled
  // stretches: two characters at size 20 and one at size 10 add up to 20 + 5 = 25. It is reset
  // only at a newline.
  float widest = 0, line = 0;
  auto measure = [&](std::string_view part, int size) {
    size_t from = 0;
    while (true) {
      size_t nl = part.find('\n', from);
      std::string_view piece = part.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
      line += static_cast<float>(Utf8Length(piece)) * static_cast<float>(size) * kGlyphWidth;
      if (nl == std::string_view::npos) break;
      widest = std::max(widest, line);
      line = 0;
      from = nl + 1;
    }
  };
  if (richText_) {
    RichTextScanner scanner(color(), fontSize_, fontStyle_);
    scanner.Run(text_, [&](std::string_view part, const RichTextScanner& s) { measure(part, s.size()); });
  } else {
    measure(text_, fontSize_);
  }
  // The last line has no newline to close it, so it is compared here.
  return std::max(widest, line);
}

// Uses the widget's font size for every line, whatever size tags say. Two lines at size 14 and
// spacing 1 give 2 * 14 * 1.15 = 32.2; a trailing newline counts as a further line.
float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  size_t lines = 1 + static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n'));
  return static_cast<float>(lines) * static_cast<float>(fontSize_) * kLineHeight * lineSpacing_;
}

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize_);
  v.Field("alignment", alignment_);
  v.Field("fontStyle", fontStyle_);
  v.Field("richText", richText_);
  v.Field("lineSpacing", lineSpacing_);
}

}  // namespace engine
