// The popups of the battle's notices: "NewEnemyScene", an enemy's picture,
// name and descriptions (opened with the enemy id as an int), and
// "NewTowerPopupScene", the tower pictures and description that the first
// levels' scripts hand over in a NewTowerData.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class Image;
class Text;
}  // namespace engine

namespace NewEnemy {

class NewEnemyScene : public engine::ComponentT<NewEnemyScene, SSController> {
 public:
  static constexpr const char* kName = "NewEnemyScene";

  engine::Handle<engine::Text> nameLb, detailsLb, newdetailsLb;
  engine::Handle<engine::Image> myIcon;
  int enemyId = -1;

  // An id outside the enemy table (or no int) shows the empty popup (logged).
  void OnSet(const std::any& data) override;
};

}  // namespace NewEnemy

namespace Tutorial {

struct NewTowerData {
  std::string key;  // localisation key of the description
  std::vector<engine::SpriteRef> towers;
};

class NewTowerScene : public engine::ComponentT<NewTowerScene, SSController> {
 public:
  static constexpr const char* kName = "NewTowerPopupScene";

  std::vector<engine::Handle<engine::Image>> towerImage;
  engine::Handle<engine::Text> description;
  NewTowerData myData;

  void OnEnable() override;
  void OnDisable() override;
  // Pictures past those the data brings are hidden (logged).
  void OnSet(const std::any& data) override;
  void Close();
};

}  // namespace Tutorial

namespace Gameplay {
// Registers "NewEnemyScene" and "NewTowerPopupScene".
void RegisterNoticeScenes(engine::Engine& engine);
}  // namespace Gameplay
