/*
 * Turns a script's text into timed input events and replays them into the input system. Load reads
 * the whole file and hands it to Parse, which checks one line at a time and keeps the good events
 * in file order. Apply takes a frame number and scans that list for exact matches, so events of a
 * frame that is never passed in are never replayed.
 */
#include "engine/window/TapScript.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

// Names are case-sensitive; nullopt means no key has this name.
std::optional<KeyCode> TapScript::KeyByName(std::string_view name) {
  struct Named {
    const char* name;
    KeyCode key;
  };
  static constexpr Named kNamed[] = {
      {"Escape", KeyCode::Escape},    {"Back", KeyCode::Escape},   {"Return", KeyCode::Return},
      {"Enter", KeyCode::Return},     {"Space", KeyCode::Space},   {"Backspace", KeyCode::Backspace},
      {"Tab", KeyCode::Tab},          {"Delete", KeyCode::Delete}, {"Left", KeyCode::LeftArrow},
      {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},    {"Down", KeyCode::DownArrow},
  };
  for (const Named& n : kNamed)
    if (name == n.name) return n.key;
  // Letters count up from KeyCode::A, so the enum must keep A to Z consecutive: "C" gives A + 2.
  // The digits below rely on the same from Alpha0.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  // F1 to F12: one or two digits, so a long number never overflows.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // "F12" gives n = 12 and so F1 + 11; "F0" and "F13" fall through to nullopt.
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  }
  return std::nullopt;
}

std::optional<TapScript> TapScript::Load(const std::filesystem::path& file, Logger& log) {
  std::ifstream in(file);
  if (!in) {
    log.Error("[Taps] cannot open \"" + file.string() + "\"");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), log);
}

TapScript TapScript::Parse(std::string_view text, Logger& log) {
  TapScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The note is cut before anything is read, so a '#' ends typed text too, and a line holding
    // just a note becomes blank and is passed over without a warning.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    Event event;
    std::string kind;
    if (!(in >> event.frame)) {
      if (line.find_first_not_of(" \t\r") != std::string::npos)
        log.Warning("[Taps] line " + std::to_string(number) + " skipped: no frame");
      continue;
    }
    in >> kind;
    bool ok = event.frame >= 0;
    if (kind == "tap") {
      event.kind = Kind::Tap;
      ok = ok && static_cast<bool>(in >> event.from.x >> event.from.y);
    } else if (kind == "drag") {
      event.kind = Kind::Drag;
      ok = ok && static_cast<bool>(in >> event.from.x >> event.from.y >> event.to.x >> event.to.y);
    } else if (kind == "key") {
      event.kind = Kind::Key;
      std::string name;
      auto key = (in >> name) ? KeyByName(name) : std::nullopt;
      ok = ok && key.has_value();
      if (key) event.key = *key;
    } else if (kind == "text") {
      event.kind = Kind::Text;
      // Takes the rest of the line rather than one word, so "60 text hello world" types both
      // words; std::ws drops the spaces before them.
      std::getline(in >> std::ws, event.text);
      ok = ok && !event.text.empty();
    } else if (kind == "scroll") {
      event.kind = Kind::Scroll;
      // The wheel amount travels in from.y; Apply hands it on unflipped, since it is not a point.
      ok = ok && static_cast<bool>(in >> event.from.y);
    } else {
      ok = false;
    }
    if (!ok) {
      log.Warning("[Taps] line " + std::to_string(number) + " skipped: \"" + line + "\"");
      continue;
    }
    script.events_.push_back(std::move(event));
  }
  return script;
}

void TapScript::Apply(long frame, InputSystem& input, int screenHeight) const {
  // With a screen height of 720, a script's y of 100 becomes 620.
  auto flip = [screenHeight](Vec2 p) { return Vec2{p.x, static_cast<float>(screenHeight) - p.y}; };
  for (const Event& e : events_) {
    if (e.frame != frame) continue;
    switch (e.kind) {
      case Kind::Tap:
        input.Tap(flip(e.from));
        break;
      case Kind::Drag:
        input.Drag(flip(e.from), flip(e.to));
        break;
      case Kind::Key:
        input.PressKey(e.key);
        break;
      case Kind::Text:
        input.TypeText(e.text);
        break;
      case Kind::Scroll:
        input.MouseScroll({0, e.from.y});
        break;
    }
  }
}

}  // namespace engine
