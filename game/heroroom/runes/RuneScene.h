// The rune screen ("RuneScene"): the hero list, the selected hero's six rune
// slots or a tapped rune's menu, the compose, enhance and sell panels, the
// rune bag and the five rune-set tabs; the test panel only in test builds.
// Opened without argument it keeps the last hero (hero 0 at first); a boxed
// hero id selects that hero. Leaving rebuilds every hero's stats, so battles
// use the runes as they are now. A cloud restore resets it to hero 0 and
// makes the hero list read the heroes again.
#pragma once

#include <any>
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"
#include "game/heroroom/runes/RuneContentUI.h"

namespace engine {
class Engine;
class GameObject;
class InputField;
class SkeletonAnimation;
}  // namespace engine

namespace UI {
class BaseScrollView;
}

namespace HeroRoom {

class RuneHeroContent;
class RuneListHero;
class RuneListItem;
class RuneSetController;

// Shows one of the four panels (indexed by RuneCallbackType: hero, compose,
// enhance, sell) and routes what they report.
class RuneComposeController final : public engine::ComponentT<RuneComposeController> {
 public:
  std::array<engine::Handle<RuneContentUI>, 4> Items;
  engine::Handle<RuneListItem> runeContent;
  engine::Handle<RuneHeroContent> runeHeroContent;
  int heroId = 0;

  void Init() { SetActive(RuneCallbackType::Menu); }
  // The hero view of a hero.
  void SetData(int hero);
  // The router: also the callback the panels get.
  void SetData(RuneCallbackType type, const Data::RuneItemRef& rune);
  RuneContentUI* SetActive(RuneCallbackType type);
  RuneCallback Router();

  void HandleEquipSucess(RuneCallbackType type, const Data::RuneItemRef& rune);
  void HandleUnEquipSuccess(RuneCallbackType type, const Data::RuneItemRef& rune);
  void HandleComposeSucess(RuneCallbackType type, const Data::RuneItemRef& rune);
  void HandleEnhanceSucess(RuneCallbackType type, const Data::RuneItemRef& rune);
  void HandleSellSuccess(RuneCallbackType type, const Data::RuneItemRef& rune);
};

class RuneScene final : public engine::ComponentT<RuneScene, SSController> {
 public:
  static constexpr const char* kName = "RuneScene";

  engine::Handle<RuneListHero> heroContent;
  engine::Handle<RuneListItem> runeContent;
  engine::Handle<RuneComposeController> composeController;
  engine::Handle<engine::GameObject> testGo;
  std::array<engine::Handle<engine::InputField>, 3> testFields;
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
  engine::Handle<UI::BaseScrollView> scrollView;
  engine::Handle<RuneSetController> runeSetController;
  int heroId = 0;
  bool isLoadHeroData = false;
  bool isRefreshData = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnSet(const std::any& data) override;
  void OnShow() override;
  void OnHide() override;

  void LoadUI();
  void HandleOnRestoreData() { isRefreshData = true; }
  void HandleOnClickHero(int id);
  void HandleOnClickBagRune(const Data::RuneItemRef& rune);
  void OnClickBuyRuneBtn();
  void OnClickScrollBtn(int direction);
  void OnClickTestAddRune();
  void UpdateData(const std::vector<Data::RuneItemRef>& runes);
  void UpdateUI(const std::vector<Data::RuneItemRef>& runes);

  static void RegisterScene(engine::Engine& engine);

 private:
  void SetUp();
};

}  // namespace HeroRoom
