// The hero room ("HeroScene"): a scrolling list of the player's heroes (the
// hero that only a power item summons is never listed), and for the chosen
// hero a header (name, large picture, level, experience bar), the level-up
// button priced in the row's own currency, the top-level sign, the unlock
// button, and the information, skill and skin panels on a tab bar. Opened
// without argument it keeps the last hero; with a boxed hero id it chooses
// that hero (clamped to the heroes the configuration knows).
//
// A purchase asks first and is tested again when the answer comes: the hero
// may have reached its top level or been unlocked meanwhile, and only what
// was given is charged. While a question is open, further taps on the paid
// buttons are ignored.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingList.h"
#include "game/foundation/shell/SSController.h"

class ShopTabbarWidget;

namespace UI {
class BaseScrollView;
}

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace LocalData {
class ShopItemData;
}

namespace Data {
class HeroItem;
}

namespace HeroRoom {

class ContentInfoHero;
class HeroItemUI;
class HeroVoices;
class LevelUpButtonUI;
class MaxLevelUpButtonUI;
class UnlockButtonUI;

class HeroScene final : public engine::ComponentT<HeroScene, SSController>, public engine::IRecyclingListSource {
 public:
  static constexpr const char* kName = "HeroScene";
  static constexpr float kCellSize = 120;

  engine::Handle<ShopTabbarWidget> tabbar;
  engine::Handle<engine::Text> lbLevelHero, lbNameHero, lbExpHero;
  engine::Handle<engine::Image> imgExpHero, imgHero;
  engine::Handle<engine::GameObject> cellTemplate;
  engine::Handle<UI::BaseScrollView> scrollView;
  engine::Handle<engine::RecyclingList> Scroller;
  engine::Handle<MaxLevelUpButtonUI> maxLevelUp;
  engine::Handle<LevelUpButtonUI> levelUp;
  engine::Handle<UnlockButtonUI> unlock;
  engine::Handle<ContentInfoHero> contentInfoHero;
  engine::Handle<HeroVoices> heroVoice;

  int heroId = 0;
  // Every cell made so far; a cell may show another hero later.
  std::vector<engine::Handle<HeroItemUI>> mapHero;
  // The ids of the heroes listed, in the profile's order.
  std::vector<int> datas;
  bool isRefreshData = false;
  int levelUpPrice = 0;

  void Awake() override;
  void OnDestroy() override;
  void OnSet(const std::any& data) override;
  void OnShow() override;
  void OnHide() override;
  void HandleOnRestoreData() { isRefreshData = true; }

  void Select(int id);
  void OnSelect(int id);
  void UpdateUI();
  void UpdateActiveSelect();
  void RefreshHeroItem(int id);
  void UpdatePointSkill(int id);
  void OnClickBtnUpLevel();
  void OnBtnUnlockHero();
  void OnClickScrollBtn(int direction);
  void UpdateUIUpLevelHero();
  void UpdateUIUnlockHero();
  void CheckShowRate(int id);

  // The selected hero's record, or none.
  Data::HeroItem* SelectedHero() const;
  // Whether a purchase question is waiting for its answer.
  bool IsAsking() const { return asking_; }

  int GetNumberOfCells(engine::RecyclingList& list) override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;

  static void RegisterScene(engine::Engine& engine);

 private:
  // The price of the next level for the hero now, or -1 without a price row or at the top level.
  static int LevelUpPriceNow(const Data::HeroItem& hero, std::shared_ptr<LocalData::ShopItemData>& row);
  void BuyLevel(int id);
  void UnlockHero(int id);
  void Subscribe();
  bool asking_ = false;
};

}  // namespace HeroRoom
