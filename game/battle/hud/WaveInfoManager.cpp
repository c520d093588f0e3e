/*
 * Counts, for each listed enemy kind, the current wave's spawn entries at the chosen gates, and
 * shows the counts above zero in a pool of rows. The pool grows up to one row per kind and never
 * shrinks; unused rows are only made inactive.
 */
#include "game/battle/hud/WaveInfoManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/PathUtils.h"

namespace Gameplay {

void WaveInfoUnit::Init(int enemyId, int number) {
  id = enemyId;
  count = number;
  if (icon) icon->SetSpritePath(PathUtils::EnemyMiniIcon(enemyId));
  if (quantity) quantity->SetText("x " + std::to_string(number));
  gameObject().SetActive(true);
}

void WaveInfoUnit::Reset() { gameObject().SetActive(false); }

void WaveInfoUnit::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("icon", icon);
  v.Field("quantity", quantity);
}

void WaveInfoManager::ShowWaveInfo(const std::vector<int>& gates) {
  const GameData& data = GameData::Instance();
  // Without a template no rows are added, and kinds that find no free row are left out below.
  while (listUnit.size() < data.enemyID.size() && rowTemplate) {
    engine::GameObject& row = engine().Instantiate(*rowTemplate, &gameObject());
    row.SetActive(false);
    listUnit.push_back(row.GetComponent<WaveInfoUnit>());
  }
  // All rows are hidden first, or a smaller wave would leave old ones showing.
  for (WaveInfoUnit* row : listUnit) row->Reset();
  size_t next = 0;
  for (int enemyId : data.enemyID) {
    int count = 0;
    for (int gate : gates)
      if (const auto* entries = data.GetListEnemyStartInfoByWave(data.CurrentWave(), gate))
        for (const EnemySpawnInfo& e : *entries) count += e.id == enemyId ? 1 : 0;
    if (count <= 0 || next >= listUnit.size()) continue;
    // next moves only for a kind that comes, so counts 3, 0, 2 fill rows 0 and 1.
    listUnit[next++]->Init(enemyId, count);
  }
}

void WaveInfoManager::OnDisable() {
  for (WaveInfoUnit* row : listUnit) row->Reset();
}

std::vector<const WaveInfoUnit*> WaveInfoManager::ShownRows() const {
  std::vector<const WaveInfoUnit*> rows;
  for (const WaveInfoUnit* row : listUnit)
    if (row->gameObject().activeSelf()) rows.push_back(row);
  return rows;
}

}  // namespace Gameplay
