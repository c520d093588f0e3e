// What the kinds read of the battle's objects, apart from the profile's
// headers (the towers' and the profile's tower kinds share a name).
#include "game/quests/kinds/QuestKinds.h"
#include "game/towers/BaseTower.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/mage/MageTower.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/units/enemies/BaseEnemy.h"

namespace Quest {

int KillByQuest::KillerFamily(const BaseUnit* killer) {
  if (!killer) return -1;
  if (dynamic_cast<const Archer*>(killer)) return 0;
  if (dynamic_cast<const GolemTower*>(killer)) return 3;
  if (dynamic_cast<const Mage*>(killer)) return 2;
  if (dynamic_cast<const Soldier*>(killer)) return 1;
  return -1;
}

int EnemyId(const BaseEnemy* enemy) { return enemy ? enemy->Id() : -1; }

int TowerTypeNumber(const BaseTower* tower) { return tower ? tower->GetID() : -1; }

}  // namespace Quest
