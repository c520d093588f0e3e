// An on-device log viewer: while enabled it keeps the last maxLines lines of
// the engine's log (a log sink) and, while visible, draws them each frame as
// immediate-mode labels from the bottom-left corner of the screen upwards,
// newest at the bottom, warnings yellow and errors red. An entry of several
// lines takes as many rows, so nothing is drawn over anything else, and the
// rows stop below the top band (topBand of the screen's height), where the
// screens keep their titles and counters. Switched on or off with the
// component (the application decides at start); a disabled viewer takes no
// lines and costs nothing.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class LogView final : public ComponentT<LogView>, public IImmediateGui {
 public:
  LogView() = default;
  LogView(const LogView&) = default;

  int maxLines() const { return maxLines_; }
  // At least 1; older lines beyond the new limit are dropped.
  void SetMaxLines(int n);
  bool visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
  // The share of the screen's height kept free at the top, 0 to 0.9.
  float topBand() const { return topBand_; }
  void SetTopBand(float share);
  float RowHeight() const { return static_cast<float>(fontSize_) * 1.2f; }

  const std::deque<LogLine>& lines() const { return run_.lines; }
  void Clear() { run_.lines.clear(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnGui(UiSystem& ui) override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  void Add(const LogLine& line);

  int maxLines_ = 100;
  bool visible_ = true;
  int fontSize_ = 14;
  float topBand_ = 0.25f;
  // Runtime state: a copy starts without it.
  struct Run {
    std::deque<LogLine> lines;
    Logger::SinkId sink = 0;
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
