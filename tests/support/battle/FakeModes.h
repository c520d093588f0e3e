// Stand-ins for the later parts' game-mode services, each registered for its
// lifetime: the tournament scorer, the tutorial's pointer popup, the hero
// trial's gifts and the tournament's energy.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleProfile.h"

namespace battle_fakes {

// Its result record is a plain text the test names.
class FakeTournament final : public Gameplay::ITournamentMode {
 public:
  // Construct the fake before the battle code reads the hook, and keep it alive for as long as
  // that code may use it.
  FakeTournament() { Gameplay::BattleHooks::tournament = this; }
  ~FakeTournament() override {
    // Guards a replacement: if A is built and then B, destroying A leaves B registered. Destroying
    // B leaves the hook null, even if A still lives, because the former value is not remembered.
    if (Gameplay::BattleHooks::tournament == this) Gameplay::BattleHooks::tournament = nullptr;
  }
  FakeTournament(const FakeTournament&) = delete;
  std::string result = "tournament result";
  void Init(bool) override {}
  void ListenerEvent(bool) override {}
  void Clear() override {}
  void Update(float) override {}
  // The any holds a std::string copy, so a reader has to cast it to std::string, not to const
  // char*.
  std::any GetResultEndGameData() const override { return result; }
};

class FakeTutorialPointer final : public Gameplay::ITutorialPointer {
 public:
  FakeTutorialPointer() { Gameplay::BattleHooks::tutorial = this; }
  ~FakeTutorialPointer() override {
    if (Gameplay::BattleHooks::tutorial == this) Gameplay::BattleHooks::tutorial = nullptr;
  }
  FakeTutorialPointer(const FakeTutorialPointer&) = delete;
  bool open = true;
  engine::Vec3 pointer;
  bool PointerScreenPosition(engine::Vec3& out) const override {
    // While closed, out keeps whatever the caller had in it, so only a true result makes it
    // meaningful.
    if (open) out = pointer;
    return open;
  }
};

class FakeTrialGifts final : public Gameplay::ITrialHeroGifts {
 public:
  FakeTrialGifts() { Gameplay::BattleProfile::trialGifts = this; }
  ~FakeTrialGifts() override {
    if (Gameplay::BattleProfile::trialGifts == this) Gameplay::BattleProfile::trialGifts = nullptr;
  }
  FakeTrialGifts(const FakeTrialGifts&) = delete;
  // Independent of received: handing gifts out does not mark them received, which happens only
  // through SetGiftsReceived or by the test writing the field.
  Gameplay::TrialGifts today;  // what GetGifts gives
  Gameplay::TrialGifts GetGifts() override { return today; }
  void SetGiftsReceived(const Gameplay::TrialGifts& gifts) override { received = gifts; }
  // Returns a reference to the member, so a caller that keeps it sees later changes.
  const Gameplay::TrialGifts& GetGiftsReceived() const override { return received; }
  Gameplay::TrialGifts received;
};

class FakeTournamentPlay final : public Gameplay::ITournamentPlay {
 public:
  FakeTournamentPlay() { Gameplay::BattleProfile::tournament = this; }
  ~FakeTournamentPlay() override {
    if (Gameplay::BattleProfile::tournament == this) Gameplay::BattleProfile::tournament = nullptr;
  }
  FakeTournamentPlay(const FakeTournamentPlay&) = delete;
  int energy = 0;
  void CheckPlayTournament(std::function<void(Gameplay::PopupCallbackType)> answer, bool) override {
    // Answers before returning, and only looks at the energy without spending it: 1 gives Play,
    // while 0 or less gives Quit.
    answer(energy > 0 ? Gameplay::PopupCallbackType::Play : Gameplay::PopupCallbackType::Quit);
  }
  // There is no floor at zero: spending 2 from 1 leaves -1, which CheckPlayTournament answers with
  // Quit.
  void SpendEnergy(int amount) override { energy -= amount; }
};

}  // namespace battle_fakes
