// A profile for the end of a battle: gems, map stars, star currencies and
// heroes in memory, with every save and backup recorded in order. Registered
// as BattleProfile::profile for its lifetime.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/hooks/BattleProfile.h"

namespace battle_fakes {

// Keeps the player's end-of-battle values in plain fields that a test sets beforehand and checks
// afterwards. Grants change the numbers, while saves, backups and gift popups only add lines to
// one shared log, which shows their order. Callbacks are answered before the call returns, so a
// whole battle end can run without waiting.
class FakeProfile final : public Gameplay::IBattleProfile {
 public:
  FakeProfile() { Gameplay::BattleProfile::profile = this; }
  ~FakeProfile() override {
    if (Gameplay::BattleProfile::profile == this) Gameplay::BattleProfile::profile = nullptr;
  }
  FakeProfile(const FakeProfile&) = delete;

  // A factor on the whole amount: at 1.5, VipGemBonus(10) returns 15, and at the default 1 it
  // returns 10.
  float vipRatio = 1;
  int gem = 0, star = 0, starUpgrade = 0, nightmareStar = 0, nightmareStarUpgrade = 0;
  std::map<int, int> mapStars;
  std::map<int, std::pair<float, int>> heroes;  // id -> exp, level
  bool trialGifts = false;
  int trialDay = 0;
  bool tournamentEnergy = false;
  int energySpent = 0;
  bool tutorialDone = true;
  std::vector<std::string> log;  // saves, backups and gift popups in order

  float VipGemBonus(float g) const override { return g * vipRatio; }
  void AddGem(int g) override { gem += g; }
  int MapStar(int mapId) const override {
    auto it = mapStars.find(mapId);
    // -1 means no entry for the map, which stays distinct from a stored 0.
    return it == mapStars.end() ? -1 : it->second;
  }
  void SetMapStar(int mapId, int s) override { mapStars[mapId] = s; }
  // Both counters rise by the same amount: with star 3 and starUpgrade 1, AddStar(2) leaves 5 and
  // 3.
  void AddStar(int n) override {
    star += n;
    starUpgrade += n;
  }
  void AddNightmareStar(int n) override {
    nightmareStar += n;
    nightmareStarUpgrade += n;
  }
  bool GetHero(int id, float& exp, int& level) const override {
    auto it = heroes.find(id);
    // For an unknown id, exp and level keep the caller's values.
    if (it == heroes.end()) return false;
    exp = it->second.first;
    level = it->second.second;
    return true;
  }
  void SetHero(int id, float exp, int level) override { heroes[id] = {exp, level}; }
  bool GiveTrialGifts() override {
    if (!trialGifts) return false;
    // Days run from 0 to 6 and wrap: after 6 comes (6 + 1) % 7 = 0. The trialGifts flag stays set,
    // so another call gives again and moves on a day.
    trialDay = (trialDay + 1) % 7;
    received = true;
    log.push_back("trial gifts");
    return true;
  }
  bool HasReceivedTrialGifts() const override { return received; }
  void ShowTrialGifts(std::function<void()> onClosed) override {
    log.push_back("gift popup");
    // Runs at once, as if the player closed the popup immediately, so the log line is already
    // there when the callback continues.
    onClosed();
  }
  void SaveSections() override { log.push_back("save Info Money AnalyticData Quest Guide"); }
  void AutoSaveToCloud(const std::string& description) override { log.push_back("backup " + description); }
  void CheckPlayTournament(std::function<void(Gameplay::PopupCallbackType)> answer) override {
    // Depends only on the flag; SpendTournamentEnergy counts its calls but does not clear it, so
    // the answer stays Play until the test changes it.
    answer(tournamentEnergy ? Gameplay::PopupCallbackType::Play : Gameplay::PopupCallbackType::Exit);
  }
  void SpendTournamentEnergy() override { ++energySpent; }
  bool IsCompleteTutorial() const override { return tutorialDone; }

 private:
  // Set by GiveTrialGifts and not reset here, so it stays true for the rest of the object's life.
  bool received = false;
};

}  // namespace battle_fakes
