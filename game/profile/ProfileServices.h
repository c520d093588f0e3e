// The profile's answers to what earlier parts of the game ask of it: the
// hero stat cache's player records and the power-up research (configuration),
// the sale-bundle conditions, the rune records of special gifts, the sound
// switches (foundation) and the shop visit counter (shell). Install()
// registers one object for all of them; Uninstall() clears them again.
#pragma once

#include <optional>
#include <vector>

#include "game/config/ConfigHooks.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/shell/ShellHooks.h"

class ProfileServices final : public IHeroStatsSource,
                              public IPowerUpResearchLevels,
                              public IPlayerProgress,
                              public IRuneRecordMaker,
                              public ISoundSettings,
                              public IShopVisits {
 public:
  // The one object, registered in every hook above.
  static void Install();
  static void Uninstall();

  // Stat cache: the records of BaseUser::Instance(); hero research is the
  // Hero line of the tower upgrades; worn runes in the order they were put on.
  std::optional<int> HeroLevel(int heroId) const override;
  std::optional<int> SkillLevel(int heroId, int skillIndex) const override;
  int HeroResearchLevel() const override;
  std::vector<WornRune> HeroRunes(int heroId) const override;
  float RespawnTimeBonusFromVip() const override;
  int PowerUpResearchLevel(int powerType) const override;
  bool CheckUnlockMap(int mapId) const override;
  bool CheckUnlockHero(int heroId) const override;
  int CurrentVipLevel() const override;
  Data::BaseItemRef MakeRune(int kind, int quantity, int star) override;
  bool IsMusicOn() const override;
  bool IsSoundOn() const override;
  void AddShopVisit(int64_t seconds) override;
};
