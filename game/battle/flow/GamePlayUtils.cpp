/*
 * Turns a finished battle into saved profile changes and then into the next screen. SetData picks
 * the rewards by the selected game mode, writes them inside one profile claim and may ask for a
 * cloud backup after it. SaveDataEndGame handles the player's popup answer and adds no gems or
 * stars itself. Both read the mode from StartGameData, so the selection must still be that of the
 * battle just played.
 */
#include "game/battle/flow/GamePlayUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/Rounding.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/startup/FeedbackBetaScene.h"

namespace Gameplay {

namespace {

// Pays only the gain over the saved best: with 1 star saved, a victory with 3 pays 2 and saves 3,
// and a repeat with 3 pays nothing. A defeat changes nothing, so the saved count never drops here.
void RaiseMapStars(IBattleProfile& profile, const RewardGamePlayData& data, bool challenge) {
  const int had = profile.MapStar(data.mapId);
  if (had < 0) {
    Log::Warning("[GamePlay] the profile has no map " + std::to_string(data.mapId) + "; stars not saved");
    return;
  }
  if (!data.isVictory || data.numberStar <= had) return;
  const auto& config = Data::BaseData::Instance().configMap;
  const int d = data.numberStar - had;
  if (data.numberStar > config.MaxNumberStarNormal) {
    // Challenge stars above the nightmare range buy nothing.
    if (!challenge || data.numberStar <= config.MaxNumberStarHard) profile.AddNightmareStar(d);
  } else {
    profile.AddStar(d);
  }
  profile.SetMapStar(data.mapId, data.numberStar);
}

// Writes the paid amount back into the record, so the caller sees gems with the bonus included.
// Passing the same record twice would apply the bonus to an already raised amount.
void AddGems(IBattleProfile& profile, RewardGamePlayData& data) {
  const float bonus = profile.VipGemBonus(static_cast<float>(std::max(data.gem, 0)));
  // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14.
  data.gem = std::max(0, static_cast<int>(engine::RoundHalfToEven(bonus)));
  if (data.gem > 0) profile.AddGem(data.gem);
}

}  // namespace

void GamePlayUtils::SetData(RewardGamePlayData* data) {
  if (!data) return;
  IBattleProfile* profile = BattleProfile::profile;
  if (!profile) {
    Log::Warning("[GamePlay] no profile; the battle's result is not saved");
    return;
  }
  const GameMode mode = StartGameData::selectedMode();
  // Gems, stars, the trial's gifts and its day mark in one write: a kill
  // between them would keep stars without their gems or gifts without the
  // mark that stops them being paid again.
  ProfileClaim::Run("battle result", [&](ProfileClaim&) {
    switch (mode) {
      case GameMode::CAMPAIGN:
        AddGems(*profile, *data);
        RaiseMapStars(*profile, *data, false);
        break;
      case GameMode::HERO_TRIAL:
        AddGems(*profile, *data);
        profile->GiveTrialGifts();
        break;
      case GameMode::CHALLENGE:
        AddGems(*profile, *data);
        RaiseMapStars(*profile, *data, true);
        break;
      // Other modes add no rewards here, yet the sections are still saved below.
      default: break;
    }
    profile->SaveSections();
  });
  // Asked for only after the claim has run, and not for challenge battles, which CheckCanAutoSave
  // leaves out.
  if (StartGameData::selectedMapId() > 0 && CheckCanAutoSave(mode))
    profile->AutoSaveToCloud("Auto save when complete map " + std::to_string(StartGameData::selectedMapId()));
}

void GamePlayUtils::Replay() {
  IBattleScreens& screens = BattleScreens::Get();
  screens.ShowLoading();
  if (screens.IsSceneInAnyStack("GamePlay")) {
    screens.Close();
    screens.Reset();
  } else {
    screens.Screen("GamePlay", {});
  }
}

void GamePlayUtils::SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data) {
  IBattleScreens& screens = BattleScreens::Get();
  const GameMode mode = StartGameData::selectedMode();
  switch (type) {
    case PopupCallbackType::Quit: screens.GoHome(); break;
    case PopupCallbackType::Replay:
      if (mode == GameMode::CAMPAIGN || mode == GameMode::HERO_TRIAL || mode == GameMode::CHALLENGE) {
        Replay();
      } else if (mode == GameMode::TOURNAMENT) {
        IBattleProfile* profile = BattleProfile::profile;
        if (!profile) {
          screens.GoHome();
          break;
        }
        // The handler captures nothing and looks up the screens and the profile again when the
        // answer comes. Energy is spent only on Play, after the replay is requested.
        profile->CheckPlayTournament([](PopupCallbackType answer) {
          if (answer != PopupCallbackType::Play) {
            BattleScreens::Get().GoHome();
            return;
          }
          Replay();
          if (BattleProfile::profile) BattleProfile::profile->SpendTournamentEnergy();
        });
      }
      break;
    case PopupCallbackType::Continue: screens.Screen("WorldMap", data ? std::any(*data) : std::any()); break;
    case PopupCallbackType::Feedback: {
      // The popup knows no battle types: it resumes the end flow through a plain callback.
      FeedbackBetaData feedback;
      // The callback is copied into the lambda, so resuming does not depend on the record still
      // existing.
      if (data && data->callback)
        feedback.resume = [callback = data->callback] { callback(PopupCallbackType::Continue); };
      screens.PopUp("FeedbackBetaScene", data ? std::any(std::move(feedback)) : std::any());
      break;
    }
    // The gifts were granted in SetData; this only shows them, and going home waits for that
    // display's callback.
    case PopupCallbackType::RewardTrialHero: {
      screens.Close();
      IBattleProfile* profile = BattleProfile::profile;
      if (profile && profile->HasReceivedTrialGifts())
        profile->ShowTrialGifts([] { BattleScreens::Get().GoHome(); });
      else
        screens.GoHome();
      break;
    }
    default: break;
  }
}

}  // namespace Gameplay
