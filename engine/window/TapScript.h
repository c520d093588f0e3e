// A scripted list of taps and keys for screenshots: which input reaches the
// engine at which frame. One event a line, '#' starts a note:
//
//   30 tap 640 360          tap at a point
//   40 drag 100 300 400 300 drag from one point to another (4 steps)
//   50 key Escape           press and release a key (Escape, Return, Space,
//                           Backspace, Tab, A..Z, 0..9, F1..F12, arrows)
//   60 text hello           type text into the focused field
//   70 scroll -1            turn the wheel (zoom)
//
// Points are pixels of the screenshot: origin top-left, y down. A line that
// does not read is logged and skipped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class InputSystem;
class Logger;
enum class KeyCode;

class TapScript {
 public:
  enum class Kind { Tap, Drag, Key, Text, Scroll };
  struct Event {
    long frame = 0;
    Kind kind = Kind::Tap;
    Vec2 from, to;
    KeyCode key{};
    std::string text;
  };

  // nullopt (logged) when the file does not open.
  static std::optional<TapScript> Load(const std::filesystem::path& file, Logger& log);
  static TapScript Parse(std::string_view text, Logger& log);

  // Injects the events of `frame` (screen height flips y).
  void Apply(long frame, InputSystem& input, int screenHeight) const;
  const std::vector<Event>& events() const { return events_; }
  static std::optional<KeyCode> KeyByName(std::string_view name);

 private:
  std::vector<Event> events_;
};

}  // namespace engine
