// The screen "TrialHeroScene": one fixed hero a day on a fixed map, the
// days of the seven-day cycle as cells with their hero and reward, today's
// large cell with the day's bonus rule, and either the start button or, once
// today was paid, the countdown to the end of the server's day (UTC).
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class Image;
class Text;
}  // namespace engine
namespace LocalData {
class TrialHeroData;
}
namespace Data {
class DailyTrialHero;
}
class RewardItemUI;
class TimeRemainUI;

enum class TrialHeroConditionType;

// One day of the cycle.
class TrialHeroItemUI final : public engine::ComponentT<TrialHeroItemUI> {
 public:
  engine::Handle<engine::Text> dayLb;
  engine::Handle<engine::Image> heroImg;
  engine::Handle<RewardItemUI> rewardUI;

  void SetData(const LocalData::TrialHeroData& row, int dayIndex);
  // As SetData, with the hero's large picture.
  void SetDataCurrent(const LocalData::TrialHeroData& row, int dayIndex);
};

// The day's bonus rule.
class TrialHeroCondition final : public engine::ComponentT<TrialHeroCondition> {
 public:
  engine::Handle<engine::Text> conditionLb;

  void SetData(const LocalData::TrialHeroData& row);
  // The rule's localised text; empty for an unknown kind.
  static std::string GetConditionDetails(TrialHeroConditionType kind, float value);
};

class TrialHeroScene final : public engine::ComponentT<TrialHeroScene, SSController> {
 public:
  static constexpr const char* kName = "TrialHeroScene";

  std::vector<engine::Handle<TrialHeroItemUI>> listUI;
  engine::Handle<TrialHeroItemUI> currentItemUI;
  engine::Handle<TrialHeroCondition> conditionUI;
  engine::Handle<engine::GameObject> startBtn;
  engine::Handle<TimeRemainUI> timeRemainUI;

  void Start() override;
  void OnEnable() override;
  // The start button: once the clock is synced, today's trial when it was not paid yet.
  void OnClickBtn();
  void OnClickBtnComment();
  void PlayGame(const LocalData::TrialHeroData& row);
  void LoadUI();
  void SetStateBtn(const Data::DailyTrialHero& day);

  static void RegisterScene(engine::Engine& engine);
};
