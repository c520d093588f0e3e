/*
 * Collects log entries through a sink and draws the newest ones as rows of labels from the bottom
 * of the screen upwards. The sink and the GUI registration last from OnEnable to OnDisable, while
 * the collected entries stay until they are trimmed or cleared.
 */
#include "engine/ui/LogView.h"

#include "engine/core/Engine.h"

namespace engine {

void LogView::SetMaxLines(int n) {
  maxLines_ = n > 0 ? n : 1;
  while (run_.lines.size() > static_cast<size_t>(maxLines_)) run_.lines.pop_front();
}

void LogView::Add(const LogLine& line) {
  run_.lines.push_back(line);
  while (run_.lines.size() > static_cast<size_t>(maxLines_)) run_.lines.pop_front();
}

void LogView::OnEnable() {
  // The sink captures `this`, so OnDisable has to remove it.
  run_.sink = engine().log().AddSink([this](const LogLine& line) { Add(line); });
  engine().Service<UiSystem>().RegisterImmediateGui(*this);
}

void LogView::OnDisable() {
  engine().log().RemoveSink(run_.sink);
  run_.sink = 0;
  if (auto* ui = engine().FindService<UiSystem>()) ui->UnregisterImmediateGui(*this);
}

// A share that isn't above 0 becomes 0, and one from 0.9 up becomes 0.9, so some height is left
// for rows.
void LogView::SetTopBand(float share) { topBand_ = share > 0 ? (share < 0.9f ? share : 0.9f) : 0; }

void LogView::OnGui(UiSystem& ui) {
  if (!visible_ || run_.lines.empty()) return;
  const Vec2 screen = ui.screenSize();
  const float lineHeight = RowHeight();
  const float top = screen.y * (1 - topBand_);
  LabelStyle style;
  style.fontSize = fontSize_;
  style.alignment = TextAnchor::LowerLeft;
  float y = 0;
  // Goes from the newest entry back. On a screen 1000 high with a band of 0.25, rows of 16.8 stop
  // below 750, which leaves room for 44.
  for (auto it = run_.lines.rbegin(); it != run_.lines.rend() && y + lineHeight <= top; ++it) {
    switch (it->level) {
      case LogLevel::Info:
        style.color = Color::White();
        break;
      case LogLevel::Warning:
        style.color = {1, 0.92f, 0.016f, 1};
        break;
      case LogLevel::Error:
      case LogLevel::Exception:
        style.color = {1, 0.25f, 0.25f, 1};
        break;
    }
    // One row a line of the entry, its last line lowest; a row that would reach the band is left out.
    const std::string_view text = it->text;
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;
    for (;;) {
      const size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
      // When end is 0 the text begins with a line break, and from = 0 gives one empty row and ends
      // the loop.
      const size_t from = start == std::string_view::npos || end == 0 ? 0 : start + 1;
      if (y + lineHeight > top) break;
      ui.DrawLabel({4, y, screen.x - 8, lineHeight}, text.substr(from, end - from), style);
      y += lineHeight;
      if (from == 0) break;
      // Steps over the line break: "a\nb" draws "b" from 2, then ends at 1 and draws "a".
      end = from - 1;
    }
  }
}

void LogView::VisitFields(FieldVisitor& v) {
  v.Field("maxLines", maxLines_);
  v.Field("visible", visible_);
  v.Field("fontSize", fontSize_);
  v.Field("topBand", topBand_);
  if (maxLines_ < 1) maxLines_ = 1;
  // Passes the visited value through the setter to bring it into range.
  SetTopBand(topBand_);
}

}  // namespace engine
