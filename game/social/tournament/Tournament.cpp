/*
 * Plugs the tournament into battle, profile, network, start-up and world map code through small
 * adapters that mostly forward to TournamentService. Install publishes pointers to the adapters
 * and registers the tournament's scenes; Uninstall withdraws the pointers. The callers know only
 * the interfaces, so they need no tournament headers.
 */
#include "game/social/tournament/Tournament.h"

#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/social/tournament/battle/TournamentModeController.h"
#include "game/social/tournament/screens/TournamentPopups.h"
#include "game/social/tournament/screens/TournamentScene.h"
#include "game/social/tournament/service/TournamentService.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace Tournament {

namespace {

TournamentService& Service() { return TournamentService::Instance(); }

class Play final : public Gameplay::ITournamentPlay {
 public:
  void CheckPlayTournament(std::function<void(Gameplay::PopupCallbackType)> answer, bool openHeroSelection) override {
    Service().CheckPlayTournament(std::move(answer), openHeroSelection);
  }
  void SpendEnergy(int amount) override { Service().SpendEnergy(amount); }
};

class Requests final : public ITournamentRequests {
 public:
  void SetVip(int vip) override { Service().SetVip(vip, {}, false); }
  // Energy rewards go to the server only for a signed-in player; the local copy follows the next player record.
  void BuyEnergy(int energy) override {
    // An empty token_id means the player is not signed in, and the energy request is then dropped
    // without an answer.
    if (!BaseUser::Instance().UserInfoData().token_id.empty()) Service().BuyEnergy(energy, {}, true);
  }
};

class Season final : public INetTournament {
 public:
  int GetCurrentSeason() const override { return Service().GetCurrentSeason(); }
};

class Startup final : public ForwardingStartupServices {
 public:
  void GetPlayerRankingData(std::function<void(int)> callback) override {
    Service().GetPlayerRankingData(std::move(callback), false);
  }
  int RankCurrent() const override {
    // Loaded first, so that the rank is read from the service's data after LoadData has run, even
    // if this is the first call to use it.
    Service().LoadData();
    return Service().Data().RankCurrent();
  }
};

class Gate final : public WorldMap::ITournamentGate {
 public:
  bool CheckOpenTournament() const override { return TournamentService::CheckOpenTournament(); }
  bool CanReceiveReward() const override { return Service().Data().CanReceive(); }
};

// Owns the adapters. The hooks hold plain pointers to these members, so the struct must outlive
// every use of them.
struct Hooks {
  TournamentBattle battle;
  Play play;
  Requests requests;
  Season season;
  Startup startup;
  Gate gate;
};

// A static gives the adapters fixed addresses for the rest of the run, which the comparisons in
// Uninstall rely on.
Hooks& Installed() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void Install(engine::Engine& engine) {
  Hooks& h = Installed();
  Gameplay::BattleHooks::tournament = &h.battle;
  Gameplay::BattleProfile::tournament = &h.play;
  ProfileHooks::tournament = &h.requests;
  NetHooks::tournament = &h.season;
  WorldMap::WorldMapHooks::tournament = &h.gate;
  h.startup.Install();
  TournamentScene::RegisterScene(engine);
  TournamentResultScene::RegisterScene(engine);
  TournamentRewardsScene::RegisterScene(engine);
  TournamentSetNameScene::RegisterScene(engine);
  TournamentRules::RegisterScene(engine);
}

void Uninstall() {
  Hooks& h = Installed();
  // Each hook is cleared only while it still points at this adapter, so one that was replaced
  // after Install is left alone.
  if (Gameplay::BattleHooks::tournament == &h.battle) Gameplay::BattleHooks::tournament = nullptr;
  if (Gameplay::BattleProfile::tournament == &h.play) Gameplay::BattleProfile::tournament = nullptr;
  if (ProfileHooks::tournament == &h.requests) ProfileHooks::tournament = nullptr;
  if (NetHooks::tournament == &h.season) NetHooks::tournament = nullptr;
  if (WorldMap::WorldMapHooks::tournament == &h.gate) WorldMap::WorldMapHooks::tournament = nullptr;
  h.startup.Uninstall();
  // The battle adapter is static and is not destroyed here, so it is cleared by hand; a later
  // Install publishes the same object again.
  h.battle.Clear();
}

}  // namespace Tournament
