/*
 * Turns the stats of the hero selected in a HeroScene into text rows, each with a total and, where
 * the total improves on the base value, the difference in green. Build creates the rows and ties
 * each value label to its handle, but leaves the values blank. An OnTabbarChanged message leads to
 * Refresh, which reads the hero's table row and its level in the profile and passes totals and
 * base values through the static formatters. The formatters keep no state, so the sign and unit
 * rules of a stat can be changed in one place.
 */
#include "game/heroroom/panels/ContentInfoHero.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"

namespace HeroRoom {

namespace {

namespace PW = Gameplay::PopupWidgets;
using LocalData::CacheType;

// The patterns are the game's own; a failure cannot happen with these arguments.
std::string Fill(std::string_view pattern, std::initializer_list<engine::FormatArg> args) {
  return engine::Format(pattern, args).value_or(std::string());
}

// A label that was not built is passed over, so Refresh can fill the rows without checking each
// handle.
void Set(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

// A total of 120 over a base of 100 gives 120.00 with a green (+20.00). When the total equals the
// base or lies below it, only the total is shown, so a loss is never marked.
std::string ContentInfoHero::Plain(float total, float base) {
  if (total - base > 0) return Fill("{0:0.00} <color=green>(+{1:0.00})</color>", {total, total - base});
  return Fill("{0:0.00}", {total});
}

// The inputs are fractions and are scaled here: 0.25 over 0.2 reads 25.00% with (+5.00%). The
// bonus is in percentage points, not relative to the base.
std::string ContentInfoHero::Percent(float total, float base) {
  if (total - base > 0) return Fill("{0:0.00}% <color=green>(+{1:0.00}%)</color>", {100 * total, 100 * total - 100 * base});
  return Fill("{0:0.00}%", {100 * total});
}

// The bonus is measured on the lower end alone: 12 to 18 with a base minimum of 10 shows (+2.00).
// A bonus that raised only the maximum would change the range but show no green part.
std::string ContentInfoHero::Damage(float minTotal, float maxTotal, float minBase) {
  if (minTotal - minBase > 0)
    return Fill("{0:0.00} - {1:0.00} <color=green>(+{2:0.00})</color>", {minTotal, maxTotal, minTotal - minBase});
  return Fill("{0:0.00} - {1:0.00}", {minTotal, maxTotal});
}

// Intervals are turned into rates before they are compared, so a shorter interval counts as a
// gain: 0.8 s over a base of 1 s gives 1.25 with (+0.25).
std::string ContentInfoHero::AttacksPerSecond(float intervalTotal, float intervalBase, const std::string& word) {
  // An interval of 0 would give no number; such a row shows 0.
  const float total = intervalTotal > 0 ? 1 / intervalTotal : 0;
  const float base = intervalBase > 0 ? 1 / intervalBase : 0;
  // The word is argument 2 here but argument 1 in the pattern without a bonus; the placeholder
  // numbers must follow the argument lists.
  if (total - base > 0) return Fill("{0:0.00} <color=green>(+{1:0.00})</color> ({2})", {total, total - base, word});
  return Fill("{0:0.00} ({1})", {total, word});
}

std::string ContentInfoHero::WithWord(float total, float base, const std::string& word) {
  if (total - base > 0) return Fill("{0:0.00} <color=green>(+{1:0.00})</color> ({2})", {total, total - base, word});
  return Fill("{0:0.00} ({1})", {total, word});
}

std::string ContentInfoHero::Respawn(float total, float base) {
  if (base - total > 0) return Fill("{0:0.00}s <color=green>(-{1:0.00}s)</color>", {total, base - total});
  return Fill("{0:0.00}s", {total});
}

bool ContentInfoHero::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  // Static, so the id is made from the name once and later messages only compare it.
  static const engine::MessageId kTab("OnTabbarChanged");
  if (id == kTab) {
    OnTabbarChanged(arg.Int());
    return true;
  }
  return Component::HandleMessage(id, arg);
}

// The tab number is ignored: the stats are redrawn whichever tab was chosen. The badge is posted
// even without a selected hero, with 0, so that the count of an earlier hero does not linger.
void ContentInfoHero::OnTabbarChanged(int) {
  Refresh();
  const HeroScene* scene = heroScene.Get();
  Data::HeroItem* hero = scene ? scene->SelectedHero() : nullptr;
  NotificationCenter::PostNotificationBadge(BadgeType::HeroSkill, hero ? hero->GetPointSkill() : 0);
}

// The table row and the profile entry are looked up separately. A hero that has a row but no
// profile entry still gets its stats, worked out at level 0; without a row there is nothing to
// compute and the method stops early.
void ContentInfoHero::Refresh() {
  const HeroScene* scene = heroScene.Get();
  if (!scene) return;
  Data::BaseData& store = Data::BaseData::Instance();
  const int id = scene->heroId;
  std::shared_ptr<BaseHeroData> row;
  // The table is asked only for ids from 0 up to one below its count, and only once it is known to
  // exist.
  if (id >= 0 && store.HasLocalData(LocalDataType::Hero) && id < store.GetNumberFromMap(LocalDataType::Hero))
    row = store.GetLocalData<BaseHeroData>(LocalDataType::Hero, id);
  if (!row) {
    for (auto* label : {&lbHp, &lbAtkMax, &lbDef, &lbRes, &lbAtkSpd, &lbMoveSpd, &lbCritRate, &lbCritDamage, &lbHpRegen,
                        &lbLifeSteal})
      Set(*label, "0.00");
    return;
  }
  Data::Info& info = BaseUser::Instance().InfoData();
  const Data::HeroItem* hero = info.GetHeroItem(id);
  heroData = hero ? hero->Id : -1;
  const int L = hero ? hero->Level : 0;
  // Goes into the totals next to the hero level; the base values are read without either.
  const int R = info.GetTowerUpgradeLevel(4);
  BaseHeroData& h = *row;
  const CacheType B = CacheType::Base;
  Set(lbHp, Plain(h.GetTotalHealth(L, R), h.GetHealthByType(B)));
  // One row serves two kinds of damage. A range damage minimum above 0 selects the range values;
  // otherwise the plain minimum and maximum are shown. Total and base must come from the same
  // kind, or the green difference would mean nothing.
  if (h.GetTotalMinRangeDamage(L, R) > 0)
    Set(lbAtkMax, Damage(h.GetTotalMinRangeDamage(L, R), h.GetTotalMaxRangeDamage(L, R), h.GetMinRangeDamageByType(B)));
  else
    Set(lbAtkMax, Damage(h.GetTotalMinDamage(L, R), h.GetTotalMaxDamage(L, R), h.GetMinDamageByType(B)));
  Set(lbDef, Plain(h.GetTotalArmor(L, R), h.GetArmorByType(B)));
  Set(lbRes, Plain(h.GetTotalResistance(L, R), h.GetResistanceByType(B)));
  // Kept in a variable because it is used twice: the formatter turns it into a rate, while the
  // descriptive word is chosen from the interval itself.
  const float interval = h.GetTotalAttackSpeed(L, R);
  Set(lbAtkSpd, AttacksPerSecond(interval, h.GetAttackSpeedByType(B), DescriptionUtils::GetAttackSpeedText(interval)));
  const float range = h.GetTotalAttackRange(L, R);
  Set(lbAtkRange, WithWord(range, h.GetAttackRangeByType(B), DescriptionUtils::GetRangeText(range)));
  Set(lbCritRate, Percent(h.GetTotalCritChance(L, R), h.GetCritChanceByType(B)));
  Set(lbCritDamage, Percent(h.GetTotalCritDamage(L, R), h.GetCritDamageByType(B)));
  Set(lbHpRegen, Plain(h.GetTotalRegenRate(L, R), h.GetRegenRateByType(B)));
  // This total takes neither hero level nor upgrade level, and the same goes for the respawn time
  // and the cooldown reduction below.
  Set(lbLifeSteal, Percent(h.GetTotalLifeSteal(), h.GetLifeStealByType(B)));
  const float move = h.GetTotalMoveSpeed(L, R);
  Set(lbMoveSpd, WithWord(move, h.GetMoveSpeedByType(B), DescriptionUtils::GetMoveText(move)));
  Set(lbRespawnTime, Respawn(h.GetTotalTimeRevive(), h.GetRepsawnTimeByType(B)));
  Set(lbCooldownReduction, Percent(h.GetTotalCooldownReduction(), h.GetCooldownReductionByType(B)));
}

// The scene is kept as a handle, and Refresh leaves the texts alone when it is gone.
ContentInfoHero& ContentInfoHero::Build(engine::Engine& e, engine::GameObject& parent, HeroScene& scene) {
  engine::GameObject& panel = PW::Part(e, "Info", parent, {0, 0}, {600, 560});
  auto& info = panel.AddComponent<ContentInfoHero>();
  info.heroScene = &scene;
  // The order here is the order on screen. Each entry pairs a caption key with the handle that the
  // loop fills, so a new stat needs an entry here and a Set call in Refresh.
  const struct {
    const char* key;
    engine::Handle<engine::Text>* label;
  } lines[] = {
      {"gameplay/namehp", &info.lbHp},
      {"gameplay/nameatk", &info.lbAtkMax},
      {"gameplay/namedef", &info.lbDef},
      {"gameplay/nameresistance", &info.lbRes},
      {"gameplay/nameatk_speed", &info.lbAtkSpd},
      {"hero/stat_range", &info.lbAtkRange},
      {"gameplay/namecrit_rate", &info.lbCritRate},
      {"gameplay/namecrit_damage", &info.lbCritDamage},
      {"gameplay/namehp_regen", &info.lbHpRegen},
      {"gameplay/name_lifesteal", &info.lbLifeSteal},
      {"hero/stat_move", &info.lbMoveSpd},
      {"gameplay/respawn_name", &info.lbRespawnTime},
      {"gameplay/skill_cooldown_name", &info.lbCooldownReduction},
  };
  // Strips are 38 high and placed 41 apart, which leaves a gap of 3. The thirteen rows run from
  // 250 down to -242, inside the panel's height of 560.
  float y = 250;
  int row = 0;
  for (const auto& line : lines) {
    const std::string_view key = line.key;
    // The object is named after the part behind the slash, so gameplay/namehp becomes namehp. A
    // key without a slash is kept whole, since npos + 1 wraps to 0.
    const std::string name(key.substr(key.find('/') + 1));
    engine::GameObject& strip =
        PW::Panel(e, name.c_str(), panel, {0, y}, {580, 38}, row % 2 ? engine::Color{0, 0, 0, 0.2f} : engine::Color{0, 0, 0, 0.35f});
    engine::Text& caption = PW::Label(e, "Name", strip, {-150, 0}, {270, 36}, LocalizeUtils::GetText(line.key), 20);
    caption.SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text& value = PW::Label(e, std::string("Value"), strip, {140, 0}, {290, 36}, 20);
    value.SetAlignment(engine::TextAnchor::MiddleRight);
    // The formatters put colour tags into the text; without rich text these would appear as plain
    // characters.
    value.SetRichText(true);
    *line.label = &value;
    y -= 41;
    ++row;
  }
  return info;
}

}  // namespace HeroRoom
