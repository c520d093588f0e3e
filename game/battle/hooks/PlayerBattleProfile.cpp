#include "game/battle/hooks/PlayerBattleProfile.h"

#include "game/config/meta/ShopData.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"

namespace Gameplay {

namespace {

Data::BaseUser& User() { return Data::BaseUser::Instance(); }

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

int PlayerBattleProfile::MapStar(int mapId) const {
  const auto* map = At(User().InfoData().Maps, mapId);
  return map ? map->Star : -1;
}

void PlayerBattleProfile::SetMapStar(int mapId, int star) {
  if (auto* map = At(User().InfoData().Maps, mapId)) map->Star = star;
}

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
  Log::Info("[GamePlay] no hero-trial gifts to give yet");
  return false;
}

void PlayerBattleProfile::ShowTrialGifts(std::function<void()> onClosed) {
  if (onClosed) onClosed();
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
  Log::Info("[GamePlay] no cloud backup client; skipped \"" + description + "\"");
}

void PlayerBattleProfile::CheckPlayTournament(std::function<void(PopupCallbackType)> answer) {
  Log::Warning("[GamePlay] no tournament service; no replay");
  if (answer) answer(PopupCallbackType::Exit);
}

}  // namespace Gameplay
