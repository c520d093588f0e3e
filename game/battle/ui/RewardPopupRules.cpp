/*
 * Works out the result popup's numbers and reports from plain values, without touching widgets.
 * Star counts run on across the difficulties, so comparing them with the two maximums tells how
 * far a map was won. The static rules keep no state; RewardVideoBonus does, and acts on an Answer
 * only after a Press.
 */
#include "game/battle/ui/RewardPopupRules.h"

#include <string>

#include "game/foundation/Log.h"

namespace Gameplay {

// With maximums of 3 and 6, 8 stars show two hell stars and 5 show two nightmare stars. The hard
// maximum is tested first because 8 is above both.
StarLayout RewardPopupRules::LayOutStars(int stars, int maxNormal, int maxHard) {
  if (stars > maxHard) return {true, stars - maxHard, 2, 1};
  if (stars > maxNormal) return {true, stars - maxNormal, 1, 0};
  return {false, stars > 0 ? stars : 0, 0, 0};
}

namespace {

// Appended rather than concatenated: keeps the optimised build free of GCC
// 12's false restrict warning.
std::string Plus(int value) {
  std::string text = "+";
  text += std::to_string(value);
  return text;
}

}  // namespace

// For 25 gems the step is 2.5 cut to 2, so the texts run +0, +2 up to +18 and then jump to +25.
// The list always holds at least one text.
std::vector<std::string> RewardPopupRules::GemCountSteps(int gem) {
  if (gem <= 0) return {Plus(gem)};
  std::vector<std::string> steps;
  const int step = static_cast<int>(static_cast<double>(gem) * 0.1);
  for (int i = 0; i < 10; ++i) steps.push_back(Plus(i * step));
  steps.push_back(Plus(gem));
  return steps;
}

bool RewardPopupRules::CountsAsFailedPlay(DifficultyType difficulty, int storedStars, int maxNormal) {
  if (difficulty == DifficultyType::NIGHTMARE) return storedStars > 0 && storedStars <= maxNormal;
  return storedStars == 0;
}

bool RewardPopupRules::IsFirstVictory(const RewardGamePlayData& data, DifficultyType difficulty, int maxNormal,
                                      int maxHard) {
  if (!data.isVictory) return false;
  // A negative count means the earlier stars are unknown, which is not the same as zero stars.
  if (data.previousStar < 0) {
    Log::Warning("[GamePlay] result without the map's earlier stars; no first-victory report");
    return false;
  }
  switch (difficulty) {
    case DifficultyType::NIGHTMARE: return data.previousStar <= maxNormal;
    case DifficultyType::HELL: return data.previousStar <= maxHard;
    default: return data.previousStar == 0;
  }
}

bool RewardPopupRules::IsTutorialComplete(const RewardGamePlayData& data) {
  return data.isVictory && data.mapId == 0 && data.previousStar == 0;
}

bool RewardVideoBonus::Press() {
  if (!CanPress()) return false;
  waiting_ = true;
  return true;
}

RewardVideoBonus::Outcome RewardVideoBonus::Answer(int result) {
  if (!waiting_) return Outcome::Nothing;  // an answer nobody asked for
  // Cleared before the result is read, so a second answer to the same press ends at the check
  // above.
  waiting_ = false;
  switch (result) {
    case 0: return Outcome::NoVideo;
    case 1: return Outcome::Skipped;
    case 2:
      granted_ = true;
      return Outcome::Grant;
    default:
      Log::Warning("[GamePlay] unknown video result " + std::to_string(result) + "; nothing paid");
      return Outcome::Nothing;
  }
}

}  // namespace Gameplay
