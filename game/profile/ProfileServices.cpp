/*
 * Answers questions from other parts of the game by reading the profile's sections at the moment
 * of the call. Nothing is cached here, so the answers stay right after a restore has replaced the
 * section objects. Install() puts one shared object into six hooks and Uninstall() empties the
 * same six, so a hook added to one belongs in the other. Recording a shop visit is the one call
 * that changes and saves a section.
 */
#include "game/profile/ProfileServices.h"

#include <cmath>

#include "game/config/meta/ItemType.h"
#include "game/config/units/ResearchData.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Setting.h"

namespace {
// The object is made on first use and lasts until the program exits, so the raw pointers in the
// hooks do not dangle while the game runs.
ProfileServices& Services() {
  static ProfileServices services;
  return services;
}
}  // namespace

void ProfileServices::Install() {
  ProfileServices& s = Services();
  ConfigHooks::heroStats = &s;
  ConfigHooks::powerUpResearch = &s;
  LocalData::SaleBundleConditionData::SetPlayerProgress(&s);
  SpecialItem::SetRuneRecordMaker(&s);
  ServiceHooks::soundSettings = &s;
  ShellHooks::shopVisits = &s;
}

void ProfileServices::Uninstall() {
  ConfigHooks::heroStats = nullptr;
  ConfigHooks::powerUpResearch = nullptr;
  LocalData::SaleBundleConditionData::SetPlayerProgress(nullptr);
  SpecialItem::SetRuneRecordMaker(nullptr);
  ServiceHooks::soundSettings = nullptr;
  ShellHooks::shopVisits = nullptr;
}

std::optional<int> ProfileServices::HeroLevel(int heroId) const {
  const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
  // No record is told apart from a level of 0: the caller gets an empty optional, not a number.
  if (!hero) return std::nullopt;
  return hero->Level;
}

std::optional<int> ProfileServices::SkillLevel(int heroId, int skillIndex) const {
  Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
  if (!hero) return std::nullopt;
  const Data::Skill* skill = hero->GetSkill(skillIndex);
  if (!skill) return std::nullopt;
  return skill->level;
}

int ProfileServices::HeroResearchLevel() const {
  return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(static_cast<int>(UpgradeType::Hero));
}

std::vector<WornRune> ProfileServices::HeroRunes(int heroId) const {
  std::vector<WornRune> worn;
  for (const Data::RuneItemRef& rune : BaseUser::Instance().Accessories().RuneData().GetHeroRunes(heroId)) {
    // Empty references are skipped, so the result can be shorter than the profile's list; the
    // order of the rest is kept.
    if (rune) worn.push_back(WornRune{rune->Id, rune->Star, rune->Level});
  }
  return worn;
}

float ProfileServices::RespawnTimeBonusFromVip() const {
  return ProfileHooks::vip ? ProfileHooks::vip->GetRespawnTimeBonusFromVip() : 0.0f;
}

int ProfileServices::PowerUpResearchLevel(int powerType) const {
  return BaseUser::Instance().InfoData().GetPowerUpUpgradeLevel(powerType);
}

bool ProfileServices::CheckUnlockMap(int mapId) const { return BaseUser::Instance().InfoData().CheckUnlockMap(mapId); }
bool ProfileServices::CheckUnlockHero(int heroId) const { return BaseUser::Instance().InfoData().CheckUnlockHero(heroId); }
int ProfileServices::CurrentVipLevel() const {
  // The level is a float and is rounded, not cut off: 2.9996 gives 3, where a bare cast would give
  // 2. In the default rounding mode a half goes to the even number, so 2.5 gives 2.
  return static_cast<int>(std::nearbyint(BaseUser::Instance().MoneyData().VipCurrent()));
}

Data::BaseItemRef ProfileServices::MakeRune(int kind, int quantity, int star) {
  return std::make_shared<Data::RuneItem>(kind, quantity, static_cast<int>(ItemType::Rune), star, 0);
}

// Values above 0 count as on; 0 and negative ones count as off.
bool ProfileServices::IsMusicOn() const { return BaseUser::Instance().SettingData().OnMusic() > 0; }
bool ProfileServices::IsSoundOn() const { return BaseUser::Instance().SettingData().OnSound() > 0; }

void ProfileServices::AddShopVisit(int64_t seconds) {
  Data::AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
  analytics.SetSession(1, static_cast<double>(seconds), Data::SessionType::ShopScene);
  // Saved at once, because a changed section is saved by the code that changed it.
  analytics.SaveData();
}
