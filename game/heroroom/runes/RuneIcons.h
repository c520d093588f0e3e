// The rune pictures of the bound engine, looked up once per kind and star:
// a scrolling bag redraws cells every frame, and the picture's path is
// longer than a string keeps without the heap.
#pragma once

#include <array>

#include "engine/core/EngineService.h"
#include "engine/core/Resources.h"

namespace HeroRoom {

class RuneIcons final : public engine::EngineService {
 public:
  explicit RuneIcons(engine::Engine&) {}
  // The icon of a kind (0 to 9) at a star; a kind or star out of range is
  // looked up each time (the unknown picture).
  static engine::SpriteRef Icon(int kind, int star);

 private:
  static constexpr int kKinds = 10, kStars = 8;
  struct Entry {
    engine::SpriteRef sprite;
    bool looked = false;  // a missing picture is asked once too
  };
  std::array<std::array<Entry, kStars>, kKinds> icons_{};
};

}  // namespace HeroRoom
