/*
 * Maps layer names to ids and back through one table, where a name's position is its id, so "map"
 * must stay at kMap and "default" at kDefault.
 */
#include "engine/render/SortingLayer.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, SortingLayer::kCount> kNames = {"map", "unit", "bullet", "default", "UI", "Effect"};

}  // namespace

int SortingLayer::NameToID(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string_view SortingLayer::IDToName(int id) { return kNames[static_cast<size_t>(IsValid(id) ? id : kDefault)]; }

}  // namespace engine
