/*
 * Builds, loads, bounds and queries the player's progress records. The lists are addressed by id
 * as position, so a record's place and its Id must agree; At turns an id outside a list into null.
 * InitData lays out default records sized by the configuration, InsertData copies stored values
 * onto those records, and RefreshData then applies the skin selections and the build limits, so
 * the three run in that order. Heroes reach back through BaseUser to save their skins, and the
 * star and upgrade queries feed Money's balances.
 */
#include "game/profile/sections/Info.h"

#include <algorithm>
#include <limits>

#include "engine/text/Format.h"
#include "game/config/ConfigStatics.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/ResearchData.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

namespace {

// Falls back to the raw pattern when formatting yields no value, so the log entry is still
// written, with its placeholders unfilled.
std::string Fmt(std::string_view pattern, std::initializer_list<engine::FormatArg> args) {
  return engine::Format(pattern, args).value_or(std::string(pattern));
}

// The index is tested as a signed number before the cast, so -1 gives null instead of turning into
// a huge unsigned position.
template <class T>
T* At(std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

// Every index present in both lists takes the stored record over; a
// record's id is its place in the list, whatever the text says.
template <class T>
void TakeOver(std::vector<T>& live, const std::vector<T>& stored) {
  const size_t n = std::min(live.size(), stored.size());
  for (size_t i = 0; i < n; ++i) {
    live[i].InsertData(&stored[i]);
    // Written after InsertData so that an id taken from the stored record cannot survive: lookups,
    // the skin list and the skip list rely on the Id being the position.
    live[i].Id = static_cast<int>(i);
  }
}

// All stars won on a map: 0 to the hell maximum once the tables are read.
int StoredStars(int stars) {
  // A maximum of 0 means the table has not been read yet. Clamping to it would wipe the stars, so
  // the upper bound is dropped then. With a maximum of 9, a stored 12 becomes 9 and -3 becomes 0.
  const int most = BaseData::Instance().configMap.MaxNumberStarChallenge;
  return std::clamp(stars, 0, most > 0 ? most : std::numeric_limits<int>::max());
}

bool IsSkipped(int heroId) {
  const auto& skip = ConfigStatics::HERO_ID_SKIP;
  return std::find(skip.begin(), skip.end(), heroId) != skip.end();
}

std::vector<Upgrade> FreshUpgrades() {
  std::vector<Upgrade> list;
  for (int i = 0; i < Info::kUpgradeCount; ++i) list.emplace_back(i, 0);
  return list;
}

// Whether some level from `level` to the last can be paid with `stars`.
bool CanBuyNext(LocalDataType table, const std::vector<Upgrade>& upgrades, int stars) {
  const BaseData& store = BaseData::Instance();
  if (!store.HasLocalData(table)) return false;
  for (size_t i = 0; i < upgrades.size(); ++i) {
    // Upgrades and table rows are matched by index, so the first index past the table ends the
    // search.
    if (static_cast<int>(i) >= store.GetNumberFromMap(table)) break;
    auto row = store.GetLocalData<LocalData::UpgradeItemData>(table, static_cast<int>(i));
    if (!row) continue;
    // Price index k belongs to the step from level k to k + 1: an upgrade at level 2 starts with
    // price 2. One already at UPGRADE_MAX_LEVEL never enters the loop.
    for (int k = std::max(upgrades[i].Level, 0); k < ConfigStatics::UPGRADE_MAX_LEVEL; ++k) {
      if (row->GetStarFromIndex(k) <= stars) return true;
    }
  }
  return false;
}

}  // namespace

// ---- records ----

void Skill::InsertData(const BaseItem* data) {
  BaseItem::InsertData(data);
  // The cast gives null for a null pointer or another record type, and the level then stays as it
  // was. The upper limit is applied later, by Info::RefreshData.
  if (auto* skill = dynamic_cast<const Skill*>(data)) level = NotNegative(skill->level);
}

void MapItem::InsertData(const BaseItem* data) {
  BaseItem::InsertData(data);
  if (auto* map = dynamic_cast<const MapItem*>(data)) Star = StoredStars(map->Star);
}

void Upgrade::InsertData(const BaseItem* data) {
  BaseItem::InsertData(data);
  // SpentStars in Money.cpp looks up one price per level, so an unbounded stored level would make
  // it ask for prices beyond the last one.
  if (auto* upgrade = dynamic_cast<const Upgrade*>(data))
    Level = std::clamp(upgrade->Level, 0, ConfigStatics::UPGRADE_MAX_LEVEL);
}

void UnitItem::InsertData(const BaseItem* data) {
  BaseItem::InsertData(data);
  if (auto* unit = dynamic_cast<const UnitItem*>(data)) Unlock = unit->Unlock;
}

// The list lengths set here decide how many stored skills TakeOver can accept later. At level 1
// with the active skill at 1, the hero starts with 1 - 1 = 0 skill points.
void HeroItem::InitData() {
  passives = {Skill(0), Skill(1), Skill(2)};
  actives = {Skill(0)};
  actives[0].level = 1;
  Level = 1;
  Skins = {0};
}

// The selected skin is not among the fields copied here; it arrives from HeroSkin in
// Info::RefreshData, which checks it against the Skins taken over below.
void HeroItem::InsertData(const BaseItem* data) {
  BaseItem::InsertData(data);
  auto* hero = dynamic_cast<const HeroItem*>(data);
  if (!hero) return;
  Exp = Amount(hero->Exp);
  Level = hero->Level <= 0 ? 1 : hero->Level;
  Unlock = hero->Unlock;
  TakeOver(passives, hero->passives);
  TakeOver(actives, hero->actives);
  // An empty stored list would leave the hero without a skin, so the present list, skin 0 after
  // InitData, is kept.
  if (!hero->Skins.empty()) Skins = hero->Skins;
}

// Index 3 gives passives[2]; index -1 reaches At as -2 and gives null.
Skill* HeroItem::GetSkill(int index) { return index == 0 ? At(actives, 0) : At(passives, index - 1); }

int HeroItem::GetPointSkill() {
  // Negative marks a value not computed yet. Once computed it is cached, and writing Level or a
  // skill level directly does not refresh it; call UpdatePointSkill after such a change.
  if (pointCurrent < 0 && IsUnlocked()) UpdatePointSkill();
  return pointCurrent;
}

int HeroItem::UpdatePointSkill() {
  if (!IsUnlocked()) return pointCurrent = 0;
  int spent = 0;
  for (const Skill& skill : actives) spent += skill.level;
  for (const Skill& skill : passives) spent += skill.level;
  // Level 10 with the active skill at 1 and passives at 2, 3 and 0 leaves 10 - 6 = 4 points. The
  // inner max keeps the upper bound from falling below 0, since std::clamp needs ordered bounds.
  pointCurrent = std::clamp(Level - spent, 0, std::max(BuildLimits().LimitMaxLevelHero, 0));
  return pointCurrent;
}

// Goes back to the skill levels of InitData and hands the points back: an unlocked level 10 hero
// has 10 - 1 = 9 again, if the level limit allows it.
void HeroItem::ResetAllLevelSkill() {
  for (Skill& skill : actives) skill.level = 1;
  for (Skill& skill : passives) skill.level = 0;
  UpdatePointSkill();
}

// Leaves the point cache alone. For a level 1 hero the four skills add up to 4, and
// UpdatePointSkill would clamp 1 - 4 to 0.
void HeroItem::EnableAllSkill() {
  for (Skill& skill : actives) skill.level = 1;
  for (Skill& skill : passives) skill.level = 1;
}

void HeroItem::SetSkinSelect(int index) {
  skinSelect = std::find(Skins.begin(), Skins.end(), index) != Skins.end() ? index : 0;
}

void HeroItem::UpdateSelectSkin(int index) {
  SetSkinSelect(index);
  // The selection lives in two places: skinSelect for this session and the HeroSkin list, from
  // which RefreshData restores it.
  HeroSkin& skins = BaseUser::Instance().InfoData().GetHeroSkin();
  skins.SetData(Id, index);
  skins.SaveData();
}

void HeroItem::UpdateBuySkin(int indexSkin) {
  // An owned skin ends the call here, with no change of selection and no save.
  if (std::find(Skins.begin(), Skins.end(), indexSkin) != Skins.end()) return;
  Skins.push_back(indexSkin);
  skinSelect = indexSkin;
  Info& info = BaseUser::Instance().InfoData();
  info.GetHeroSkin().SetData(Id, indexSkin);
  // Two saves are needed because ownership is a field of Info while the selection belongs to the
  // HeroSkin section, stored under its own key.
  info.SaveData();
  info.GetHeroSkin().SaveData();
}

// ---- skins ----

HeroSkin::HeroSkin() : SectionT(std::string(PlayerPrefsConstants::SKIN_HERO_DATA)) {}

// The count is raised to 0 before the cast, as a negative one would become an enormous size.
void HeroSkin::InitData() { List.assign(static_cast<size_t>(std::max(BaseData::Instance().configHero.MaxNumberHero, 0)), 0); }

void HeroSkin::InsertData(const IChildrenData& data) {
  const HeroSkin* stored = As<HeroSkin>(data);
  if (!stored) return;
  // A list not yet sized takes the stored one whole. Otherwise the length stays: with 5 heroes and
  // 3 stored entries, entries 3 and 4 keep their present value.
  if (List.empty()) {
    List = stored->List;
    return;
  }
  const size_t n = std::min(List.size(), stored->List.size());
  std::copy_n(stored->List.begin(), n, List.begin());
}

void HeroSkin::SetData(int idHero, int indexSkin) {
  if (idHero >= 0 && idHero < static_cast<int>(List.size())) List[static_cast<size_t>(idHero)] = indexSkin;
}

// ---- Info ----

Info::Info() : SectionT(std::string(PlayerPrefsConstants::INFO)), heroSkin_(std::make_unique<HeroSkin>()) {}

void Info::InitData() {
  const BaseData& store = BaseData::Instance();
  Heroes.clear();
  const int heroes = std::max(store.configHero.MaxNumberHero, 0);
  for (int i = 0; i < heroes; ++i) {
    HeroItem& hero = Heroes.emplace_back(i, static_cast<int>(ItemType::Hero));
    hero.InitData();
    hero.Unlock = i == 0 ? 1.0f : 0.0f;
  }
  // Runs after the heroes are built because it looks them up by id; an id without a record is
  // passed over.
  for (int id : ConfigStatics::HERO_ID_SKIP) {
    if (HeroItem* hero = GetHeroItem(id)) hero->EnableAllSkill();
  }
  Maps.clear();
  for (int i = 0; i < std::max(store.configMap.MaxNumberMap, 0); ++i) {
    MapItem& map = Maps.emplace_back();
    map.Id = i;
    // Maps form a chain: map 3 requires map 2, and map 0 gets -1, which matches no map.
    map.RequireMapId = i - 1;
  }
  Items.clear();
  for (int i = 0; i < std::max(store.configItem.MaxNumberItem, 0); ++i) {
    PowerItem& item = Items.emplace_back();
    item.Id = i;
    item.Quantity = 2;
  }
  TowerUpgrades = FreshUpgrades();
  PowerUpUpgrades = FreshUpgrades();
  unlockPowerUpUpgrade.assign(kUpgradeCount, false);
  // Uses the same hero count as the loop above, so entry i of the skin list belongs to hero i.
  heroSkin_->InitData();
}

// Needs InitData first: TakeOver fills existing records and adds none, so empty lists would stay
// empty. Data of another section type changes nothing.
void Info::InsertData(const IChildrenData& data) {
  const Info* stored = As<Info>(data);
  if (!stored) return;
  TakeOver(Heroes, stored->Heroes);
  TakeOver(Maps, stored->Maps);
  TakeOver(Items, stored->Items);
  // PowerItem has no InsertData of its own to bound the count, so it is done here.
  for (PowerItem& item : Items) item.Quantity = NotNegative(item.Quantity);
  TakeOver(TowerUpgrades, stored->TowerUpgrades);
  if (stored->PowerUpUpgrades.empty()) PowerUpUpgrades = FreshUpgrades();
  else TakeOver(PowerUpUpgrades, stored->PowerUpUpgrades);
  isUnlockLandMine = stored->isUnlockLandMine;
  unlockPowerUpUpgrade = stored->unlockPowerUpUpgrade;
  // Readers index the flags 0 to 4: an older or cut list is padded.
  if (unlockPowerUpUpgrade.size() < kUpgradeCount) unlockPowerUpUpgrade.resize(kUpgradeCount, false);
}

void Info::RefreshData() {
  // Without a stored key the present skin list stays in use.
  if (PlayerPrefs::HasKey(heroSkin_->key)) {
    std::string error;
    // Parsing goes into a separate object, so unreadable text is logged and leaves the live list
    // untouched.
    std::unique_ptr<IData> stored = heroSkin_->ParseCopy(heroSkin_->LoadData(), error);
    if (stored) heroSkin_->InsertData(*stored);
    else Log::Exception("[Data] Hero skins unreadable: " + error);
  }
  const size_t skins = std::min(heroSkin_->List.size(), Heroes.size());
  // SetSkinSelect tests ownership, so the stored Skins must already be in place; a selected skin
  // the hero does not own falls back to 0.
  for (size_t i = 0; i < skins; ++i) Heroes[i].SetSkinSelect(heroSkin_->List[i]);

  const BuildConfiguration& limits = BuildLimits();
  for (size_t i = 0; i < Heroes.size(); ++i) {
    HeroItem& hero = Heroes[i];
    if (hero.Level > limits.LimitMaxLevelHero) {
      Log::Error(Fmt("Heroes level is exceed max level, id={0}, level={1}", {static_cast<int>(i), hero.Level}));
      hero.Level = limits.LimitMaxLevelHero;
    }
  }
  auto clampSkills = [&](std::vector<Skill>& skills, const char* text) {
    for (size_t k = 0; k < skills.size(); ++k) {
      if (skills[k].level <= limits.LimitMaxSkillHero) continue;
      // Logged before the level is lowered, so the entry shows the excessive value.
      Log::Error(Fmt(text, {static_cast<int>(k), skills[k].level}));
      skills[k].level = limits.LimitMaxSkillHero;
    }
  };
  for (HeroItem& hero : Heroes) {
    clampSkills(hero.passives, "Heroes passive skill is exceed max level, id={0}, level={1}");
    clampSkills(hero.actives, "Heroes active skill is exceed max level, id={0}, level={1}");
  }
}

HeroItem* Info::GetHeroItem(int heroId) { return At(Heroes, heroId); }
const HeroItem* Info::GetHeroItem(int heroId) const { return At(Heroes, heroId); }
bool Info::CheckUnlockHero(int heroId) const {
  const HeroItem* hero = GetHeroItem(heroId);
  return hero && hero->IsUnlocked();
}
MapItem* Info::GetMap(int id) { return At(Maps, id); }
const MapItem* Info::GetMap(int id) const { return At(Maps, id); }
bool Info::CheckUnlockMap(int mapId) const {
  const MapItem* map = GetMap(mapId);
  return map && map->Star > 0;
}

int Info::GetMapIdCurrent() const {
  // Scans from the end, testing before the decrement takes effect, so an empty list is skipped
  // without unsigned wrap-around. Stars of 3, 0, 2, 0 give map 2, even though map 1 has none.
  for (size_t i = Maps.size(); i-- > 0;) {
    if (Maps[i].Star > 0) return Maps[i].Id;
  }
  return -1;
}

PowerItem* Info::GetItem(int itemId) { return At(Items, itemId); }

int Info::GetTowerUpgradeLevel(int type) const {
  const Upgrade* upgrade = At(TowerUpgrades, type);
  return upgrade ? upgrade->Level : 0;
}
int Info::GetPowerUpUpgradeLevel(int type) const {
  const Upgrade* upgrade = At(PowerUpUpgrades, type);
  return upgrade ? upgrade->Level : 0;
}

int Info::GetStarNormal() const {
  int stars = 0;
  for (const MapItem& map : Maps) stars += GetNumberStar(map.Star, StarType::NORMAL);
  return stars;
}

int Info::GetStarHard() const {
  int stars = 0;
  for (const MapItem& map : Maps) stars += GetNumberStar(map.Star, StarType::HARD);
  return stars;
}

// Splits a map's cumulative count into one mode's share. With limits of 3, 6 and 9, a count of 5
// is 3 normal, 2 hard and 0 hell, and 8 is 3, 3 and 2. The limits must not decrease from one mode
// to the next.
int Info::GetNumberStar(int star, StarType starType) {
  const ConfigMap& config = BaseData::Instance().configMap;
  const int normal = config.MaxNumberStarNormal, hard = config.MaxNumberStarHard, hell = config.MaxNumberStarChallenge;
  switch (starType) {
    case StarType::NORMAL:
      return std::clamp(star, 0, normal);
    case StarType::HARD:
      return star > hard ? hard - normal : star > normal ? star - normal : 0;
    case StarType::CHANGLLENGE:
      return star > hell ? hell - hard : star > hard ? star - hard : 0;
  }
  return 0;
}

// With limits of 3 and 6, a count of 3 gives NORMAL, 4 gives HARD and 7 gives CHANGLLENGE. A count
// of 0 also gives NORMAL, so an unplayed map must be told apart by its stars.
StarType Info::GetStarMode(int star) {
  const ConfigMap& config = BaseData::Instance().configMap;
  if (star > config.MaxNumberStarHard) return StarType::CHANGLLENGE;
  if (star > config.MaxNumberStarNormal) return StarType::HARD;
  return StarType::NORMAL;
}

int Info::GetNumberUnlockHero() const {
  int count = 0;
  for (size_t i = 0; i < Heroes.size(); ++i) {
    if (Heroes[i].IsUnlocked() && !IsSkipped(static_cast<int>(i))) ++count;
  }
  return count;
}

int Info::GetNumberHero() const {
  // Agrees with the length of GetListHero as long as the skipped ids are distinct and each has a
  // record.
  return static_cast<int>(Heroes.size()) - static_cast<int>(ConfigStatics::HERO_ID_SKIP.size());
}

// The pointers lead into Heroes and dangle once InitData rebuilds that vector, so do not keep them
// across a profile reset.
std::vector<HeroItem*> Info::GetListHero() {
  std::vector<HeroItem*> list;
  for (HeroItem& hero : Heroes) {
    if (!IsSkipped(hero.Id)) list.push_back(&hero);
  }
  return list;
}

bool Info::CheckCanUpgrade() const {
  // Tower and power-item upgrades are paid from separate star balances, so one affordable step in
  // either list is enough.
  const Money& money = BaseUser::Instance().MoneyData();
  return CanBuyNext(LocalDataType::TowerUpgradeStar, TowerUpgrades, money.StarUpgrade()) ||
         CanBuyNext(LocalDataType::PowerUpUpgradeStar, PowerUpUpgrades, money.NightmareStarUpgrade());
}

// Neither saves nor updates the star balances; Money::RefreshData follows it with UpdateStar and a
// save of Info.
void Info::ResetUpgrade() {
  TowerUpgrades = FreshUpgrades();
  PowerUpUpgrades = FreshUpgrades();
}

template class SectionT<Info>;
template class SectionT<HeroSkin>;

}  // namespace Data
