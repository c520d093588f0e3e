/*
 * Answers the battle's questions about the player straight from the BaseUser singleton, fetched
 * anew on each call, so no copy of the profile is held here. The setters change the sections
 * without calling SaveData; SaveSections does that for five of them, so it has to follow the
 * changes it should keep. Trial gifts pass through three steps that share the received list of the
 * trial service: GiveTrialGifts fills it, HasReceivedTrialGifts tests it and ShowTrialGifts
 * empties it.
 */
#include "game/battle/hooks/PlayerBattleProfile.h"

#include "game/config/meta/ShopData.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"
#include "game/profile/sections/TutorialData.h"

namespace Gameplay {

namespace {

Data::BaseUser& User() { return Data::BaseUser::Instance(); }

// Map and hero ids are used as positions in their lists. A negative id or one past the end gives
// null: with 3 entries, index 2 is the last that works. The pointer leads into the list itself, so
// writes through it change the profile, and it must not be kept across a resize.
template <class List>
auto* At(List& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

float PlayerBattleProfile::VipGemBonus(float gem) const {
  return ProfileHooks::VipBonus(gem, VipBuffType::BonusCampaignGem);
}

void PlayerBattleProfile::AddGem(int gem) {
  Data::Money& money = User().MoneyData();
  money.SetGem(money.Gem() + static_cast<float>(gem));
}

// -1 marks a map without an entry, which keeps it apart from a stored 0.
int PlayerBattleProfile::MapStar(int mapId) const {
  const auto* map = At(User().InfoData().Maps, mapId);
  return map ? map->Star : -1;
}

void PlayerBattleProfile::SetMapStar(int mapId, int star) {
  if (auto* map = At(User().InfoData().Maps, mapId)) map->Star = star;
}

// The same amount goes to both counters, so a change to one path must keep the other in step.
void PlayerBattleProfile::AddStar(int amount) {
  Data::Money& money = User().MoneyData();
  money.SetStar(money.Star() + amount);
  money.SetStarUpgrade(money.StarUpgrade() + amount);
}

void PlayerBattleProfile::AddNightmareStar(int amount) {
  Data::Money& money = User().MoneyData();
  money.SetNightmareStar(money.NightmareStar() + amount);
  money.SetNightmareStarUpgrade(money.NightmareStarUpgrade() + amount);
}

// On false, exp and level keep whatever the caller had put in them.
bool PlayerBattleProfile::GetHero(int heroId, float& exp, int& level) const {
  const auto* hero = At(User().InfoData().Heroes, heroId);
  if (!hero) return false;
  exp = hero->Exp;
  level = hero->Level;
  return true;
}

void PlayerBattleProfile::SetHero(int heroId, float exp, int level) {
  if (auto* hero = At(User().InfoData().Heroes, heroId)) {
    hero->Exp = exp;
    hero->Level = level;
  }
}

bool PlayerBattleProfile::GiveTrialGifts() {
  ITrialHeroGifts* trial = BattleProfile::trialGifts;
  if (!trial) {
    Log::Warning("[GamePlay] no hero-trial service; no trial gifts given");
    return false;
  }
  const TrialGifts gifts = trial->GetGifts();
  // Leaving here, before the day is counted, means an empty gift list does not use up a trial day.
  if (gifts.empty()) return false;
  RewardUtils::AddData(gifts, true);
  User().Daily().TrialHero().SetIncrementDay();
  trial->SetGiftsReceived(gifts);
  return true;
}

bool PlayerBattleProfile::HasReceivedTrialGifts() const {
  const ITrialHeroGifts* trial = BattleProfile::trialGifts;
  return trial && !trial->GetGiftsReceived().empty();
}

// Each path runs onClosed once, if it is set: at once when there is nothing to show or no screen
// stack, otherwise when the popup closes.
void PlayerBattleProfile::ShowTrialGifts(std::function<void()> onClosed) {
  ITrialHeroGifts* trial = BattleProfile::trialGifts;
  if (!trial || trial->GetGiftsReceived().empty()) {
    if (onClosed) onClosed();
    return;
  }
  // The gifts are already given: without a screen stack the player still goes on.
  if (!SSSceneManager::Instance()) {
    Log::Warning("[GamePlay] no screen stack for the trial gifts");
    trial->SetGiftsReceived({});
    if (onClosed) onClosed();
    return;
  }
  // Closing the popup forgets the gifts, so the next trial starts with none shown.
  PopUpUtils::ShowGiftPopup(std::any(trial->GetGiftsReceived()), {}, [onClosed = std::move(onClosed)] {
    // The service is looked up again because the popup closes later, when it may have been
    // unregistered. The list is emptied before onClosed runs, so that callback already finds no
    // received gifts.
    if (ITrialHeroGifts* t = BattleProfile::trialGifts) t->SetGiftsReceived({});
    if (onClosed) onClosed();
  });
}

void PlayerBattleProfile::SaveSections() {
  Data::BaseUser& user = User();
  user.InfoData().SaveData();
  user.MoneyData().SaveData();
  user.AnalyticData().SaveData();
  user.QuestData().SaveData();
  user.GuideData().SaveData();
}

void PlayerBattleProfile::AutoSaveToCloud(const std::string& description) {
  if (!GameClient::Instance) {
    Log::Warning("[GamePlay] no server client; skipped \"" + description + "\"");
    return;
  }
  GameClient::Instance->backUpClient().AutoSaveToCloud(description);
}

void PlayerBattleProfile::CheckPlayTournament(std::function<void(PopupCallbackType)> answer) {
  if (ITournamentPlay* tournament = BattleProfile::tournament) {
    // The answer is moved away here, so the fallback below must not be reached afterwards.
    tournament->CheckPlayTournament(std::move(answer), false);
    return;
  }
  Log::Warning("[GamePlay] no tournament service; no replay");
  if (answer) answer(PopupCallbackType::Exit);
}

void PlayerBattleProfile::SpendTournamentEnergy() {
  if (ITournamentPlay* tournament = BattleProfile::tournament) tournament->SpendEnergy(1);
}

bool PlayerBattleProfile::IsCompleteTutorial() const { return User().TutorialData().IsCompleteTutorial(); }

}  // namespace Gameplay
