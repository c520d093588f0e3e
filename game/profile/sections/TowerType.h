// The five tower kinds, stored as integers in declaration order (analytics
// counters, battle records).
#pragma once

enum class TowerType { Archer, Barrack, Mage, Golem, ElfBarrack };
inline constexpr int kTowerTypeCount = 5;
