// The battle result popup "RewardPopupScene": victory or defeat, the stars
// won with the difficulty's pictures, the gems counted up, a rewarded video
// that pays the gems once more, and the buttons that leave the battle. The
// panels' animations (data/anims/result_victory, result_defeat) call the
// star, sparkle and gem moments on their SoundStarVictory. The back key does
// nothing here. After the gem count battle time stands still until a button
// is pressed.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/ui/RewardPopupRules.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Animator;
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

class RewardItemUI;

namespace Gameplay {

// One panel's animation moments.
class SoundStarVictory final : public engine::ComponentT<SoundStarVictory> {
 public:
  std::vector<engine::Handle<engine::GameObject>> ListStart;
  std::vector<engine::Vec3> listEfxVictory;  // screen points of the sparkles
  std::function<void()> ShowEffecGemCallback;
  // Shows particle effect `index` at a screen point; unset shows nothing.
  std::function<void(int index, engine::Vec3 at)> playEffect;

  void PlaySoundStar(int i);
  engine::Routine IShowEffectVictory();
  void ShowEffectGem();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
};

class RewardPopupScene final : public engine::ComponentT<RewardPopupScene, SSController> {
 public:
  static constexpr const char* kName = "RewardPopupScene";

  engine::Handle<engine::GameObject> myAnimVictory, myAnimLose;
  std::vector<engine::Handle<engine::Image>> listStarBg, listStar;
  std::vector<std::string> listSpriteStar{"UI/Battle/star_normal", "UI/Battle/star_nightmare", "UI/Battle/star_hell"};
  engine::Handle<engine::GameObject> starFakeGo;
  engine::Handle<engine::Text> lbGem, GemBonusLb;
  engine::Handle<engine::GameObject> GemGo, GemBonusGo;
  engine::Handle<engine::Button> bonusButton;
  engine::Handle<SoundStarVictory> effectLose, effectVictory;
  engine::Handle<RewardItemUI> RewardItem;
  engine::Handle<engine::Button> startBtn;  // replay: off after a hero-trial victory
  std::shared_ptr<RewardGamePlayData> data;
  PopupCallbackType callbackType = PopupCallbackType::None;
  // Gems the video grants; set when the popup shows.
  std::optional<int> giftRewardVideo;

  void OnSet(const std::any& datum) override;
  void OnEnable() override;
  void OnShow() override;
  void OnBackKeyPressed() override {}

  void OnClickBtn(int i);
  void OnClickRewardVideoBtn();
  void HandleShowEffecGemCallback();
  const RewardVideoBonus& videoBonus() const { return bonus_; }
  bool IsCounting() const { return counting_; }

  static void RegisterScene(engine::Engine& engine);

 private:
  void LoadUI();
  void LayOutStars(int stars);
  void ReportResult();
  void OnVideoAnswer(int result);
  engine::Routine ICountGems(int gem);
  RewardVideoBonus bonus_;
  bool left_ = false;
  bool counting_ = false;
};

}  // namespace Gameplay
