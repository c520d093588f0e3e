// The drawing layers of sprites, trails and particles, from back to front:
// "map", "unit", "bullet", "default", "UI", "Effect". A layer's id is its rank
// in that order, so comparing ids compares drawing order.
#pragma once

#include <string_view>

namespace engine {

struct SortingLayer {
  static constexpr int kCount = 6;
  static constexpr int kMap = 0;      // "map", the backmost
  static constexpr int kDefault = 3;  // "default"

  // The id of a layer by its exact name; -1 for an unknown name.
  static int NameToID(std::string_view name);
  // The name of an id; "default" for an id out of range.
  static std::string_view IDToName(int id);
  static bool IsValid(int id) { return id >= 0 && id < kCount; }
};

}  // namespace engine
