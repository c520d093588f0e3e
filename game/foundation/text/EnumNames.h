// Member names of the game's enumerations, for logs and lookup keys.
#pragma once

#include <span>
#include <string>
#include <string_view>

// names[value] for a value inside the table (the members in declaration
// order); the number as text for any other value.
inline std::string NameOrNumber(std::span<const std::string_view> names, int value) {
  if (value < 0 || value >= static_cast<int>(names.size())) return std::to_string(value);
  return std::string(names[static_cast<size_t>(value)]);
}
