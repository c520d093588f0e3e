// The wave preview: one row per enemy kind that the coming wave sends through
// the given gates, with its number. Rows are made on demand and reused.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay {

class WaveInfoUnit : public engine::ComponentT<WaveInfoUnit> {
 public:
  int id = 0;
  int count = 0;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> quantity;

  void Init(int enemyId, int number);
  void Reset();
  // The parts a copy of the row template points at: its own, not the template's.
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class WaveInfoManager : public engine::ComponentT<WaveInfoManager> {
 public:
  engine::Handle<engine::GameObject> rowTemplate;
  std::vector<WaveInfoUnit*> listUnit;

  void ShowWaveInfo(const std::vector<int>& gates);
  void OnDisable() override;
  // The rows shown now, in order.
  std::vector<const WaveInfoUnit*> ShownRows() const;
};

}  // namespace Gameplay
