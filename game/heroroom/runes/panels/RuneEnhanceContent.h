// The enhance panel: one attempt per tap, or enhance-all (an attempt at once
// and then every 1.5 s until stopped, at the cap or short of money). Each
// attempt costs the gems and crystals of the next level, succeeds with that
// level's chance plus the rune's bonus from failed attempts (a failure adds
// 0.5 points, a success clears it), is saved at once and posts RUNE_ENHANCE.
// The texts refresh at the animation's "set_data_enhance" event, or at its
// end when the data lacks the event.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Handle.h"
#include "game/heroroom/runes/RuneContentUI.h"

namespace LocalData {
class RewardItemData;
}

namespace engine {
class Button;
class Engine;
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace engine

class RewardItemUI;

namespace HeroRoom {

class RuneComposeItemUI;
class RuneEnhanceDetailsItemUI;
class RuneHeroContent;
class RuneListItem;

class RuneEnhanceContent final : public engine::ComponentT<RuneEnhanceContent, RuneContentUI> {
 public:
  static constexpr const char* idle_enhance = "idle_enhance";
  static constexpr const char* enhance_failure = "enhance_failure";
  static constexpr const char* enhance_success = "enhance_success";
  static constexpr float kRepeat = 1.5f;

  engine::Handle<engine::Text> detailsLb, detailsSetLb, bonusLb;
  std::vector<engine::Handle<RewardItemUI>> spentItemsUI;
  engine::Handle<RuneComposeItemUI> itemUI;
  std::vector<engine::Handle<RuneEnhanceDetailsItemUI>> detailsItem;
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
  engine::Handle<engine::GameObject> stopMultiEnhanceGo;
  engine::Handle<engine::Button> enhanceOnceBtn;
  engine::Handle<RuneHeroContent> heroContent;
  engine::Handle<RuneListItem> runeListItem;
  engine::AudioClipRef s_enhance_fail, s_enhance_multi_fail, s_enhance_success, s_enhance_multi_success;

  std::vector<std::shared_ptr<LocalData::RewardItemData>> spentItem;
  float chance = 0;
  bool isSuccess = false;
  bool isMultiEnhance = false;

  void SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowDetails();
  void OnClickEnhanceBtn();
  void OnClickEnhanceAllBtn();
  void OnClickStopMultiEnhanceBtn();
  void OnClickExitBtn();
  void Enhance(bool ignored = false);
  void IAutoEnhance();
  bool CheckCanEnhance(const Data::RuneItemRef& rune, const std::vector<std::shared_ptr<LocalData::RewardItemData>>& price);
  // Success when the draw r (0 to 100) is below chance + bonus.
  static bool RandomEnhanceResult(float chance, float bonus, float r) { return r < chance + bonus; }
  bool RandomEnhanceResult();
  void UpdateEnhanceData(bool success, const Data::RuneItemRef& rune);
  static void UpdateEnhanceSpentData(const std::vector<std::shared_ptr<LocalData::RewardItemData>>& price);
  void PlayAnimationEnhance(bool success);
  void UpdateEnhanceUI(bool success, const Data::RuneItemRef& rune);
  static void CheckShowRate(const Data::RuneItemRef& rune);
  void UpdateBeforeEnhanceUI();
  void OnShow() { SetData(data, callback, heroId); }

  static RuneEnhanceContent& Build(engine::Engine& e, engine::GameObject& parent);

 private:
  void StopMulti();
  void ListenAnimation();
  void RemoveListeners();
  int eventListener_ = 0, completeListener_ = 0;
};

}  // namespace HeroRoom
