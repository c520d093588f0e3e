// The rate-the-app prompt's triggers: four campaign victories in a row, the
// day's third video gift, a hero or a rune at its top level, a tournament
// battle that reached wave 20. It counts them for this run (from the event
// bus) and answers whether a prompt of a kind is due; the saved answer
// (rated, or not before a time) is the events section's. It also answers the
// hero room's and the video gifts' hooks. Main thread only.
#pragma once

#include <any>

#include "game/foundation/Singleton.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/shop/hooks/ShopHooks.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

enum class RatingType { VICTORY = 0, REWARD_VIDEO = 1, HERO_UP_LEVEL = 2, RUNE_ENHANCE = 3, TOURNAMENT_RESULT = 4 };

class RatingService final : public Singleton<RatingService>,
                            public HeroRoom::IRatingPrompt,
                            public Shop::IRatingPrompt {
 public:
  static constexpr int NUMBER_VICTORY = 4;
  static constexpr int NUMBER_REWARD_VIDEO = 3;
  static constexpr int TOURNAMENT_WAVE = 20;

  int NUMBER_LEVEL_HERO = 12;
  int NUMBER_LEVEL_RUNE_ENHANCE = 15;
  int victoryCount = 0;
  int rewardNumberVideo = 0;
  int levelHeroCount = 0;
  int runeEnhanceLevel = 0;
  int tournamentNumberWave = 0;
  bool isShowGiftRewardVideo = false;

  // Stops listening to the bus.
  ~RatingService() override;

  // Takes the build's top levels and, when a prompt is allowed now, listens
  // to the event bus (once however often it is called).
  void Init();
  // A prompt is allowed: never rated, and not asked to wait.
  static bool IsCanRate();
  bool CheckShowPopup(RatingType type) const;
  void ResetEvent(RatingType type);
  bool IsShowPopupGiftRewardVideo() const { return isShowGiftRewardVideo; }
  void SetShowPopupRewardVideo(bool show) override { isShowGiftRewardVideo = show; }
  bool IsDueAfterHeroTopLevel() override { return CheckShowPopup(RatingType::HERO_UP_LEVEL); }
  bool IsDueAfterRuneTopLevel() override { return CheckShowPopup(RatingType::RUNE_ENHANCE); }
  void BuildRewardVideoPanel(engine::GameObject& screenRoot) override;
  engine::GameObject* BuildLevelUpPanel(engine::GameObject& parent, bool rune) override;

  void HandleFinishGame(engine::Component* sender, const std::any& param);
  void HandleRewardVideo(engine::Component* sender, const std::any& param);
  void HandleHeroLevelUp(engine::Component* sender, const std::any& param);
  void HandleRuneEnhance(engine::Component* sender, const std::any& param);
  void HandleTournamentResult(engine::Component* sender, const std::any& param);

 private:
  friend class Singleton<RatingService>;
  RatingService() = default;
  void Listen(bool on);
};
