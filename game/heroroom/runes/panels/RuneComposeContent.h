// The compose panel: three runes of one kind and star become one rune of the
// next star. The tapped rune survives (a star more, level and bonus cleared,
// still worn where it was); the two others, unworn runes of the bag, are
// removed. It costs the compose price of the new star, always succeeds, is
// saved at once and posts COMPOSE_RUNE. A top-star rune is refused, and a tap
// reads the materials, the price and the money again as they are then, so a
// second tap before the redraw composes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/heroroom/runes/RuneContentUI.h"

namespace LocalData {
class RewardItemData;
}

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace HeroRoom {

class RuneComposeItemUI;

class RuneComposeContent final : public engine::ComponentT<RuneComposeContent, RuneContentUI> {
 public:
  static constexpr int kMaterials = 3;

  engine::Handle<engine::Text> detailsLb, nameLb, composePriceLb;
  engine::Handle<engine::Image> composeImg;
  engine::Handle<engine::Button> button;
  engine::Handle<RuneComposeItemUI> resultItemUI;
  std::vector<engine::Handle<RuneComposeItemUI>> items;
  engine::AudioClipRef s_compose_star;
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;

  std::vector<Data::RuneItemRef> listCompose;
  Data::RuneItemRef resultCompose;
  std::shared_ptr<LocalData::RewardItemData> spentItem;

  void SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) override;
  void OnDisable() override;
  void SetStateBtn(int materials);
  void UpdateBeforeComposeUI(const std::vector<Data::RuneItemRef>& materials);
  void OnClickComposeBtn();
  void OnClickExitBtn();
  bool CheckCanCompose(const std::vector<Data::RuneItemRef>& materials,
                       const std::shared_ptr<LocalData::RewardItemData>& price) const;
  static bool RandomComposeResult() { return true; }
  Data::RuneItemRef UpdateComposeData(bool success);
  void UpdateComposeUI(const Data::RuneItemRef& result, bool success);
  std::string GetAnimationName() const;
  std::string GetAfterAnimationName() const;
  std::string GetIdleAnimationName(int materials) const;
  void ClearAnimation();
  // Shown again: the same rune and hero, and the same callback, so a result still refills the bag.
  void OnShow() { SetData(data, callback, heroId); }

  static RuneComposeContent& Build(engine::Engine& e, engine::GameObject& parent);

 private:
  void RemoveListeners();
  void HideLoading();
  bool loading_ = false;
  int eventListener_ = 0, completeListener_ = 0;
  std::string animationName_;
};

}  // namespace HeroRoom
