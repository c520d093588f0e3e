// The encyclopedia ("EncyclopediaScene", added over the world map): a menu of
// four pages (0 tips, 1 enemies, 2 towers, 3 runes) and the page area with
// its tab bar. The enemy list follows the unit page's difficulty and is read
// again at every showing; the tower list (the archer, barracks, mage and
// golem rows, as many as the guide has tower entries, so a row's place is its
// guide index) and the rune rows are read once per screen.
//
// The screen listens to the profile's restore (the pages are drawn afresh
// from the restored guide at the next opening) and to OnChangeDifficulty
// (the page is drawn again); it leaves both when destroyed.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine
class ShopTabbarWidget;

namespace Encyclopedia {

class GuideContentUnit;
class GuideContentRune;
class GameplayTipsContent;

enum class GuidePage { Tips = 0, Enemies = 1, Towers = 2, Runes = 3 };

class EncyclopediaScene final : public engine::ComponentT<EncyclopediaScene, SSController> {
 public:
  static constexpr const char* kName = "EncyclopediaScene";

  engine::Handle<engine::Text> titleLb;
  engine::Handle<engine::GameObject> contentMenuGo;
  engine::Handle<engine::GameObject> contentInfoGo;
  engine::Handle<GuideContentUnit> unitsContent;
  engine::Handle<GuideContentRune> runesContent;
  engine::Handle<GameplayTipsContent> tipsContent;
  engine::Handle<ShopTabbarWidget> tabbarWidget;
  int index = -1;
  std::vector<std::any> listEnemy;
  std::vector<std::any> listTower;
  std::vector<std::any> listRune;
  bool isRefreshData = false;

  static void RegisterScene(engine::Engine& engine);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

  // The menu's buttons: the page area with that tab selected.
  void SetData(int page);
  void OnTabbarChanged(int page);
  // Shows the current page again.
  void Refresh();

 private:
  void Subscribe();
  void Unsubscribe();
  void OnRestoreData() { isRefreshData = true; }
  void OnChangeDifficulty(engine::Component* sender, const std::any& param);
  void ShowPage(int page);
  void ReadEnemies();
  void ReadTowers();
  void ReadRunes();
  bool runesRead_ = false;
};

}  // namespace Encyclopedia
