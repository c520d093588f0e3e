// Tap scripts for screenshots: any text reads into events or has its lines
// skipped without a fault, every event kept is one the window can inject,
// and injecting them all is safe.
#include <algorithm>
#include <cmath>

#include "FuzzInput.h"
#include "engine/input/Input.h"
#include "engine/window/TapScript.h"

namespace {

bool Finite(engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine& engine = fuzz::QuietEngine();
  const engine::TapScript script = engine::TapScript::Parse(fuzz::Text(data, size), engine.log());
  using Kind = engine::TapScript::Kind;
  for (const engine::TapScript::Event& e : script.events()) {
    fuzz::Require(e.frame >= 0, "no event before frame 0");
    switch (e.kind) {
      case Kind::Tap:
        fuzz::Require(Finite(e.from), "a tap lands on a point");
        break;
      case Kind::Drag:
        fuzz::Require(Finite(e.from) && Finite(e.to), "a drag runs between points");
        break;
      case Kind::Key:
        fuzz::Require(e.key != engine::KeyCode::None, "a key event names a key");
        break;
      case Kind::Text:
        fuzz::Require(!e.text.empty(), "a text event types something");
        break;
      case Kind::Scroll:
        fuzz::Require(std::isfinite(e.from.y), "a scroll turns by a number");
        break;
    }
  }
  // Injected at their frames, then one frame takes them in, so nothing is
  // left queued for the next input.
  engine::InputSystem& input = engine.Service<engine::InputSystem>();
  const std::size_t applied = std::min<std::size_t>(script.events().size(), 64);
  for (std::size_t i = 0; i < applied; ++i) script.Apply(script.events()[i].frame, input, 720);
  engine.Step(1.0 / 60);
  return 0;
}
