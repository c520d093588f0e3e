// The popup "SelectHeroScene" between a map node and the battle: the map's
// picture, name, description or hell rules and stars, a scrolling grid of
// hero buttons, three battle slots and three difficulty buttons. Play
// writes the choice into StartGameData and the player's settings and
// closes; hell is played as the challenge mode. The tournament opens the
// same popup for its map with the mode already TOURNAMENT, where the
// difficulty is fixed. Every opening reports exactly one result to the
// opener's callback when the popup closes: Play after Play, Exit otherwise.
//
// The popup is cached between openings: the grid's heroes are taken once,
// and taken again (with the last Play's heroes dropped) after a cloud
// restore replaced the profile. The grid keeps hero ids, never the
// profile's records, which a restore or a menu reload replaces.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace UI {
class BaseScrollView;
}
namespace Data {
class HeroItem;
}

class ButtonHeroUI;
class ButtonSelectHeroUI;
class ButtonSelectModeUI;

class SelectHeroScene final : public engine::ComponentT<SelectHeroScene, SSController> {
 public:
  static constexpr const char* kName = "SelectHeroScene";
  static inline SelectHeroScene* Instance = nullptr;

  // ---- editor-set objects ----
  engine::Handle<engine::Image> imgMap;
  engine::Handle<engine::Text> lbTitle, lbDetailsMap;
  engine::Handle<UI::BaseScrollView> scrollView;
  std::vector<engine::Handle<engine::Image>> listStarsGo;
  std::vector<std::string> listSpriteStar;  // normal, nightmare, hell
  std::vector<engine::Handle<ButtonSelectHeroUI>> listChoiceGo;
  std::vector<engine::Handle<ButtonSelectModeUI>> listMode;  // index = DifficultyType
  engine::Handle<engine::GameObject> grid;
  // Makes one hero button under the grid (the template).
  std::function<ButtonHeroUI&(engine::GameObject& grid, int index)> heroTemplate;
  engine::Handle<engine::GameObject> _description, _challengeDescriptions;
  std::vector<engine::Handle<engine::Text>> _challengeCondition;

  // ---- state ----
  std::vector<engine::Handle<ButtonHeroUI>> mapBtnHero;
  // The shown heroes' ids, in grid order; their records are looked up in the live profile.
  std::vector<int> listHeroData;
  std::vector<int> listIdHeroSkip;
  std::vector<int> listIdHero;
  int idMap = 0;
  int modeMap = 0;
  Gameplay::GameMode playType = Gameplay::GameMode::CAMPAIGN;
  std::optional<Gameplay::RewardGamePlayData> data;
  Gameplay::PopupCallbackType callbackType = Gameplay::PopupCallbackType::Exit;
  int indexCurrent = 0;
  engine::Handle<ButtonHeroUI> tutorialHero;

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void OnSet(const std::any& value) override;
  void OnShow() override;

  void LoadUI();
  void PlayGame();
  void ClickBtnSelectMode(int idMode);
  void ClickBtnHero(ButtonHeroUI& button);
  void OnClickScrollBtn(int direction);
  void OnClickBtnComment();
  void OnCloseSelectHeroTutorial();
  bool CheckSelectedHero() const { return !listIdHero.empty(); }
  void HandleOnRestoreData();
  void ShowStarMode(int star, int mode);
  void LoadLocalize();
  void ShowConditions();
  // The stars of the chosen map; 0 when the profile has no such map.
  int MapStar() const;

  static void RegisterScene(engine::Engine& engine);

 private:
  void HideSlots();
  ButtonHeroUI* FindButton(int heroId, int* index = nullptr) const;
  bool reported_ = true;
};
