// A rune's kind, kept and passed as an integer. Random and None are not kinds.
#pragma once

enum class RuneType {
  Random = -1,
  Power,
  Guard,
  Endure,
  Vitality,
  Violent,
  Fatal,
  Rage,
  Life,
  Immortality,
  Cooldown,
  None,
};
inline constexpr int kRuneKindCount = static_cast<int>(RuneType::None);

// A uniformly drawn real kind (never Random or None), as its number.
int RandomRuneKind();
