// The HUD's input state, which decides what the next battlefield tap means,
// and the interface of a HUD panel that the HUD keeps open one at a time.
// Close must be safe to call on a closed panel.
#pragma once

namespace Gameplay {

enum class UI_STATE { FREE = 0, SOFT = 1, NORMAL = 2, HARD = 3, RALLY = 4, SELECT = 5, TARGET = 6 };

class UIGameplay {
 public:
  virtual ~UIGameplay() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual UI_STATE GetUIType() const = 0;
};

}  // namespace Gameplay
