/*
 * Counts the events that can lead to a rating prompt and answers whether a given kind is due. The
 * handlers, attached to the event bus by Init, keep one running value per kind; CheckShowPopup
 * compares it with that kind's threshold, and ResetEvent puts it back to zero. RatingController
 * does the asking and resetting, while IsCanRate, read from the event record, can block every kind
 * at once.
 */
#include "game/social/rating/RatingService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/platform/LockScene.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Info.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/kinds/QuestKinds.h"
#include "game/social/rating/RatingController.h"
#include "game/social/tournament/records/TournamentRecords.h"

void RatingService::Init() {
  // Without a LockScene the hero and rune thresholds keep the values they had.
  if (LockScene::Instance) {
    NUMBER_LEVEL_HERO = LockScene::Instance->LimitMaxLevelHero;
    NUMBER_LEVEL_RUNE_ENHANCE = LockScene::Instance->LimitMaxEnhanceRune;
  }
  // Nothing is registered here if rating is not allowed at this moment.
  if (IsCanRate()) Listen(true);
}

// The bus must not keep handlers that point to a destroyed service.
RatingService::~RatingService() { Listen(false); }

void RatingService::Listen(bool on) {
  EventDispatcher* bus = EventDispatcher::Instance;
  if (!bus) return;
  const std::pair<EventID, void (RatingService::*)(engine::Component*, const std::any&)> handlers[] = {
      {EventID::FINISH_CAMPAIGN, &RatingService::HandleFinishGame},
      {EventID::REWARD_VIDEO, &RatingService::HandleRewardVideo},
      {EventID::RUNE_ENHANCE, &RatingService::HandleRuneEnhance},
      {EventID::HERO_LEVEL_UP, &RatingService::HandleHeroLevelUp},
      {EventID::TOURNAMENT_RESULT, &RatingService::HandleTournamentResult},
  };
  for (const auto& [id, method] : handlers) {
    // Each handler is removed even when switching on, so a repeated Listen(true) does not count an
    // event twice.
    bus->RemoveListener(id, this, method);
    if (on) bus->RegisterListener(id, this, method);
  }
}

bool RatingService::IsCanRate() {
  const Data::GameEventData* events = Data::Events();
  return events && events->IsCanRate();
}

bool RatingService::CheckShowPopup(RatingType type) const {
  if (!IsCanRate()) return false;
  switch (type) {
    // For whole numbers this is the same as reaching the threshold: with 3, a count of 2 fails (2
    // > 2) and 3 passes (3 > 2).
    case RatingType::VICTORY: return victoryCount > NUMBER_VICTORY - 1;
    case RatingType::REWARD_VIDEO: return rewardNumberVideo > NUMBER_REWARD_VIDEO - 1;
    case RatingType::HERO_UP_LEVEL: return levelHeroCount >= NUMBER_LEVEL_HERO;
    case RatingType::RUNE_ENHANCE: return runeEnhanceLevel >= NUMBER_LEVEL_RUNE_ENHANCE;
    case RatingType::TOURNAMENT_RESULT: return tournamentNumberWave >= TOURNAMENT_WAVE;
  }
  return false;
}

void RatingService::ResetEvent(RatingType type) {
  switch (type) {
    case RatingType::VICTORY: victoryCount = 0; break;
    case RatingType::REWARD_VIDEO: rewardNumberVideo = 0; break;
    // The level handlers take a maximum from here, so after a reset the next level-up of a hero
    // already at the threshold makes the prompt due again.
    case RatingType::HERO_UP_LEVEL: levelHeroCount = 0; break;
    case RatingType::RUNE_ENHANCE: runeEnhanceLevel = 0; break;
    case RatingType::TOURNAMENT_RESULT: tournamentNumberWave = 0; break;
  }
}

void RatingService::BuildRewardVideoPanel(engine::GameObject& screenRoot) {
  RatingController::Build(screenRoot, RatingType::REWARD_VIDEO, 0);
}

// Off until the popup opens with its kind; no delay, since the popup stops the game's time.
engine::GameObject* RatingService::BuildLevelUpPanel(engine::GameObject& parent, bool rune) {
  // Built switched off, so the check runs only when the caller activates the returned holder; with
  // delay 0 it then runs at once.
  engine::GameObject& holder =
      RatingController::Build(parent, rune ? RatingType::RUNE_ENHANCE : RatingType::HERO_UP_LEVEL, 0, false)
          .gameObject();
  // Build gives every holder the same name, so the hero and rune holders are renamed to tell them
  // apart.
  holder.SetName(rune ? "RatingPromptRune" : "RatingPromptHero");
  return &holder;
}

void RatingService::HandleFinishGame(engine::Component*, const std::any& param) {
  const auto* result = std::any_cast<Gameplay::RewardGamePlayData>(&param);
  if (!result) return;
  // Counts victories in a row: win, win, loss, win leaves 1. A parameter of another type leaves
  // the count alone.
  victoryCount = result->isVictory ? victoryCount + 1 : 0;
}

void RatingService::HandleRewardVideo(engine::Component*, const std::any& param) {
  const auto* type = std::any_cast<RewardVideoType>(&param);
  // One WorldMapReward2 video sets the count straight to its threshold; other video types change
  // nothing.
  if (type && *type == RewardVideoType::WorldMapReward2) rewardNumberVideo = NUMBER_REWARD_VIDEO;
}

void RatingService::HandleHeroLevelUp(engine::Component*, const std::any& param) {
  // Keeps the highest level seen since the last reset: level 8 followed by another hero's level 3
  // stays 8.
  if (const auto* hero = std::any_cast<Data::HeroItem>(&param)) levelHeroCount = std::max(levelHeroCount, hero->Level);
}

// The rune screen posts the bag's shared rune; the quests read the same forms.
void RatingService::HandleRuneEnhance(engine::Component*, const std::any& param) {
  if (const Data::RuneItem* rune = Quest::RuneParam(param)) runeEnhanceLevel = std::max(runeEnhanceLevel, rune->Level);
}

void RatingService::HandleTournamentResult(engine::Component*, const std::any& param) {
  // The best wave counts, so a weaker run later does not take back a prompt that is already due.
  if (const auto* result = std::any_cast<Tournament::GamePlayData>(&param))
    tournamentNumberWave = std::max(tournamentNumberWave, result->wave);
}
