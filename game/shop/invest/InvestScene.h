// The invest plan: 30 daily gift packages bought once through the store.
//   "InvestScene" (InvestScene): all 30 days, the days paid ticked, today's
//     package in front; reached from the world map's invest button while a
//     plan runs and today's payout is taken.
//   "RequireBuyInvestScene" (RequireBuyInvestScene): the offer while no plan
//     runs: what it gives, the store's price and the buy button.
//   WorldmapInvestItemUI: the world map's invest button's label: n/30 while
//     today's payout waits, else the countdown to the end of the UTC day.
// A payout (the world map's invest button) stores the day's flag, the
// payouts left and the gifts in one claim, so a kill at any moment pays the
// day once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine
class RewardItemUI;
class RollupItemUI;

namespace InvestPayout {
inline constexpr int kDays = 30;
// The day index of the next payout with `left` payouts left: clamp(30 - left, 0, 29).
int DayIndex(int left);
std::shared_ptr<LocalData::InvestItemData> Package(int dayIndex);
}  // namespace InvestPayout

// One day of the plan: its gifts, its day, a tick when paid.
class InvestItemUI final : public engine::ComponentT<InvestItemUI> {
 public:
  std::vector<engine::Handle<RewardItemUI>> ItemsUI;
  engine::Handle<engine::GameObject> layout;
  engine::Handle<engine::Text> dayLb;
  engine::Handle<engine::GameObject> checkGo;

  void SetData(const std::vector<std::shared_ptr<LocalData::RewardItemData>>& gifts, int index, bool isCheck);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class InvestScene final : public engine::ComponentT<InvestScene, SSController> {
 public:
  static constexpr const char* kName = SceneNameConstants::INVEST.data();

  engine::Handle<engine::Text> DetailsLb, DetailsNextDayLb;
  std::vector<engine::Handle<InvestItemUI>> cells;
  engine::Handle<RollupItemUI> rollupItem;
  std::vector<std::shared_ptr<LocalData::InvestItemData>> list;
  int indexCurrent = 0;
  bool isReload = false;

  void Start() override;
  void OnEnable() override;
  void HandleRestoreData() { isReload = true; }
  void LoadUI();
  int GetNumberOfCells() const { return static_cast<int>(list.size()); }

  static void RegisterScene(engine::Engine& engine);

 private:
  void SetUp();
  void OnDestroy() override;
};

class RequireBuyInvestScene final : public engine::ComponentT<RequireBuyInvestScene, SSController> {
 public:
  static constexpr const char* kName = SceneNameConstants::REQUIRE_BUY_INVEST.data();

  engine::Handle<engine::Text> priceLb;
  bool bought = false;  // closes once it is on top again
  void OnShow() override;
  void OnClickBuy();
  void Update() override;

  static void RegisterScene(engine::Engine& engine);
};

// The world map's invest button's label and countdown.
class WorldmapInvestItemUI final : public engine::ComponentT<WorldmapInvestItemUI> {
 public:
  engine::Handle<engine::Text> numberDayLb;
  engine::Handle<engine::Text> timeRemain;

  void SetData();
  void Update() override;
  // Made on the button the first time.
  static WorldmapInvestItemUI& On(engine::GameObject& button);

 private:
  struct Shown {
    bool counting = false;
    std::int64_t lastSeconds = -1;
  };
  engine::FreshOnCopy<Shown> shown_;
};
