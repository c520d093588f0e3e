/*
 * Keeps the player's runes and records which hero wears which in what slot, in five switchable
 * sets. The bag holds the runes; a set stores unique ids and slots per hero, with rune pointers
 * beside them as a cache built from the bag. GetRunes keeps a second cache, the runes not worn in
 * the active set, and Invalidate makes it build again after a change. On loading, InsertData
 * repairs the stored values before RefreshData converts the old layout and rebuilds the worn
 * cache. SetSetsIndex and SetUnlockSet save the section; after AddRune, RemoveRune or EquipRune
 * the caller must.
 */
#include "game/profile/runes/RuneData.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

namespace {

bool HasUId(const RuneHeroItem& hero, int64_t uId) { return hero.CheckRuneFromUId(uId); }

bool Worn(const HeroRuneMap& map, int64_t uId) {
  return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return HasUId(entry.second, uId); });
}

std::unordered_set<int64_t> UIdsOf(const HeroRuneMap& map) {
  std::unordered_set<int64_t> ids;
  for (const auto& [hero, item] : map)
    for (const RuneHeroItemData& entry : item.RunesUId()) ids.insert(entry.UId);
  return ids;
}

int CountStar(const std::vector<RuneItemRef>& runes, int star) {
  return static_cast<int>(std::count_if(runes.begin(), runes.end(), [&](const RuneItemRef& r) { return r && r->Star == star; }));
}

}  // namespace

// ---- RuneHeroItem ----

void RuneHeroItem::AddRune(const RuneItemRef& rune, int slotIndex) {
  if (!rune) return;
  // The entry of id and slot is the lasting record, and the pointer below is its cache; both lists
  // change together. Nothing here tests whether the slot is free, so EquipRune empties it first.
  listRunes.emplace_back(rune->UId(), slotIndex);
  listRuneCache.push_back(rune);
}

void RuneHeroItem::RemoveRune(const RuneItem* rune) {
  if (!rune) return;
  // Copied first, because erasing from the cache may release the last reference to the rune.
  // Matching by id as well as by address lets UnEquipRune pass a temporary rune that carries just
  // the id.
  const int64_t uId = rune->UId();
  std::erase_if(listRuneCache, [&](const RuneItemRef& r) { return r.get() == rune || (r && r->UId() == uId); });
  std::erase_if(listRunes, [&](const RuneHeroItemData& entry) { return entry.UId == uId; });
}

RuneItemRef RuneHeroItem::GetRune(int slotIndex) const {
  auto entry = std::find_if(listRunes.begin(), listRunes.end(), [&](const auto& e) { return e.slotIndex == slotIndex; });
  if (entry == listRunes.end()) return nullptr;
  // The slot gives the id and the id gives the rune. An id that has no rune in the cache yields
  // null, like an empty slot.
  for (const RuneItemRef& rune : listRuneCache) {
    if (rune && rune->UId() == entry->UId) return rune;
  }
  return nullptr;
}

int RuneHeroItem::GetSlotEmpty() const {
  // The lowest free slot wins: with 0, 1 and 3 taken the answer is 2, and with all taken it is -1.
  for (int slot = 0; slot < RuneData::kSlotCount; ++slot) {
    if (!CheckRuneFromSlotIndex(slot)) return slot;
  }
  return -1;
}

bool RuneHeroItem::CheckRuneFromSlotIndex(int slotIndex) const {
  return std::any_of(listRunes.begin(), listRunes.end(), [&](const auto& e) { return e.slotIndex == slotIndex; });
}

bool RuneHeroItem::CheckRuneFromUId(int64_t uId) const {
  return std::any_of(listRunes.begin(), listRunes.end(), [&](const auto& e) { return e.UId == uId; });
}

void RuneHeroItem::CalculatorRuneCache(const std::vector<RuneItemRef>& runes) {
  // Set even when no rune is found, so a hero who wears nothing is not looked up again on each
  // call.
  isInitCache = true;
  listRuneCache.clear();
  for (const RuneHeroItemData& entry : listRunes) {
    auto rune = std::find_if(runes.begin(), runes.end(), [&](const RuneItemRef& r) { return r && r->UId() == entry.UId; });
    // An id missing from the given runes is left out of the cache but keeps its entry, so the
    // cache can be shorter than listRunes.
    if (rune != runes.end()) listRuneCache.push_back(*rune);
  }
}

// Counts cached runes, so the cache must be built before; GetMaxNumberRuneSetCurren sees to that.
int RuneHeroItem::GetNumberRuneEquip(int star) const { return CountStar(listRuneCache, star); }

void RuneHeroItem::ClearRune() {
  listRunes.clear();
  listRuneCache.clear();
}

// ---- RuneData: sets ----

HeroRuneMap& RuneData::HeroRunes() {
  switch (setsIndex) {
    case 1: return heroRunes1;
    case 2: return heroRunes2;
    case 3: return heroRunes3;
    case 4: return heroRunes4;
    // Index 0 and any index outside 1 to 4 select the first set.
    default: return heroRunes;
  }
}

// The cast is only there to share the switch: the other overload picks a map and changes nothing.
const HeroRuneMap& RuneData::HeroRunes() const { return const_cast<RuneData*>(this)->HeroRunes(); }

std::array<HeroRuneMap*, RuneData::kSetCount> RuneData::GetAllSetHero() {
  // The position in this list equals the setsIndex that HeroRunes maps to the same set;
  // GetSetsRuneEquip relies on that order when it returns indices.
  return {&heroRunes, &heroRunes1, &heroRunes2, &heroRunes3, &heroRunes4};
}

std::array<const HeroRuneMap*, RuneData::kSetCount> RuneData::Sets() const {
  return {&heroRunes, &heroRunes1, &heroRunes2, &heroRunes3, &heroRunes4};
}

// The inventory is stored as a member of the Accessories section, so saving it means saving that
// section.
void RuneData::SaveSection() { BaseUser::Instance().Accessories().SaveData(); }

void RuneData::SetSetsIndex(int index) {
  setsIndex = index;
  // Which runes count as free depends on the active set, so the list of GetRunes has to be
  // rebuilt, and the heroes of the new set need their worn runes looked up.
  Invalidate();
  UpdateCacheHeroRunes();
  SaveSection();
}

void RuneData::SetUnlockSet(int index) {
  if (!CheckUnlockRuneSet(index)) unlockSet.push_back(index);
  SaveSection();
}

bool RuneData::CheckUnlockRuneSet(int index) const {
  return std::find(unlockSet.begin(), unlockSet.end(), index) != unlockSet.end();
}

int RuneData::GetSetIndexUnlockCurrent() const {
  // The highest unlocked index, not the latest one: sets 0, 1 and 3 give 3, and none gives 0.
  return unlockSet.empty() ? 0 : *std::max_element(unlockSet.begin(), unlockSet.end());
}

void RuneData::CheckAddFreeSet() {
  // Sets 0 and 1 are unlocked for everyone. The test keeps repeated calls, from InitData and from
  // each RefreshData, from adding duplicates.
  for (int free : {0, 1}) {
    if (!CheckUnlockRuneSet(free)) unlockSet.push_back(free);
  }
}

// ---- RuneData: the bag ----

int64_t RuneData::NextUId() {
  // Hands out the present value and moves on by one. The counter stops at the top, since one more
  // step would overflow.
  if (runeUId < std::numeric_limits<int64_t>::max()) return runeUId++;
  // The ids ran out (a stored id at the top): the lowest one nothing holds.
  std::unordered_set<int64_t> used;
  // No null test is needed: AddRune refuses null and DropUnknownRunes removes it on loading.
  for (const RuneItemRef& rune : runes) used.insert(rune->UId());
  for (const HeroRuneMap* map : Sets()) {
    // Ids in the sets count as used even when no bag rune has them; otherwise a new rune given
    // such an id would appear to be worn.
    const auto worn = UIdsOf(*map);
    used.insert(worn.begin(), worn.end());
  }
  // With 0, 1 and 3 in use the result is 2.
  int64_t free = 0;
  while (used.contains(free)) ++free;
  return free;
}

void RuneData::AddRune(RuneItemRef rune) {
  if (!rune) return;
  // An id the rune already had is replaced, so a rune must be added before anything records its
  // id.
  rune->SetUId(NextUId());
  rune->Reset();
  runes.push_back(std::move(rune));
  Invalidate();
}

void RuneData::AddListRune(const std::vector<RuneItemRef>& list) {
  // The bag shares these objects with the caller's list; they are not copied.
  for (const RuneItemRef& rune : list) AddRune(rune);
}

void RuneData::RemoveRune(const RuneItem* rune) {
  if (!rune) return;
  // The bag is matched by address, the sets below by id. The caller must hold a reference of its
  // own, because the pointer is still read after the bag lets go of it; the list overload holds
  // one through its list.
  std::erase_if(runes, [&](const RuneItemRef& r) { return r.get() == rune; });
  RemoveHeroRuneAnySet(rune);
  Invalidate();
}

void RuneData::RemoveRune(const std::vector<RuneItemRef>& list) {
  for (const RuneItemRef& rune : list) RemoveRune(rune.get());
}

void RuneData::ClearAllRune() {
  runes.clear();
  // The worn entries go too, or they would name runes that no longer exist. The id counter is left
  // alone, so later runes still get fresh ids.
  for (HeroRuneMap* map : GetAllSetHero()) map->clear();
  Invalidate();
}

void RuneData::ResetRune(RuneItem& rune) {
  rune.Reset();
  Invalidate();
}

std::vector<RuneItemRef> RuneData::GetListCompose(const RuneItemRef& rune) {
  if (!rune) return {};
  // Called for its side effect: it brings the HasEquip flags tested below up to date.
  GetRunes();
  std::vector<RuneItemRef> list{rune};
  for (const RuneItemRef& other : runes) {
    // The list is the given rune plus at most two others of the same kind and star that no set
    // wears. It can come out shorter than three, so the caller has to check its size.
    if (list.size() >= 3) break;
    if (!other || other == rune || other->HasEquip()) continue;
    if (other->Id == rune->Id && other->Star == rune->Star) list.push_back(other);
  }
  return list;
}

RuneItemRef RuneData::ComposeRune(RuneItemRef composeRune, const std::vector<RuneItemRef>& list) {
  if (!composeRune || list.empty() || !list.front()) return composeRune;
  // The first rune of the list is upgraded in place, so it keeps its id and its places in the
  // sets, while the others are used up. composeRune itself is returned only when there is no list
  // to work on.
  RuneItemRef result = list.front();
  result->Level = 0;
  // One star more, up to the build's limit: 2 becomes 3 where the limit allows it.
  result->Star = std::clamp(SaturatedAdd(result->Star, 1), 0, std::max(BuildLimits().LimitMaxStarRune, 0));
  result->EnhanceRatioBonus = 0;
  for (size_t i = 1; i < list.size(); ++i) {
    // A second mention of the upgraded rune is passed over, since removing it would throw away the
    // result.
    if (list[i] != result) RemoveRune(list[i].get());
  }
  return result;
}

const std::vector<RuneItemRef>& RuneData::GetRunes() {
  if (isLoadData) return runesCache;
  runesCache.clear();
  const std::unordered_set<int64_t> current = UIdsOf(HeroRunes());
  std::unordered_set<int64_t> anySet;
  for (const HeroRuneMap* map : Sets()) {
    const auto ids = UIdsOf(*map);
    anySet.insert(ids.begin(), ids.end());
  }
  for (const RuneItemRef& rune : runes) {
    if (!rune) continue;
    // The list leaves out runes worn in the active set, but the flag looks at all sets: with set 0
    // active, a rune worn only in set 2 is listed and has HasEquip true.
    if (!current.count(rune->UId())) runesCache.push_back(rune);
    rune->SetHasEquip(anySet.count(rune->UId()) > 0);
  }
  isLoadData = true;
  return runesCache;
}

bool RuneData::CheckLimitNumber(int requireNumber) {
  // True when the runes would not fit: with a limit of 50 and 48 listed, 3 more make 51 and give
  // true, while 2 more make 50 and give false. The sum is taken in 64 bits so that a large
  // requirement cannot overflow.
  return static_cast<int64_t>(limitNumber) < static_cast<int64_t>(requireNumber) + static_cast<int64_t>(GetRunes().size());
}

bool RuneData::CheckMaxNumber() const { return NumberBagCurrent() >= BuildLimits().LimitMaxInventory; }
bool RuneData::CheckMaxLimit() const { return limitNumber >= BuildLimits().LimitMaxInventory; }

// ---- RuneData: equipment ----

const std::vector<RuneItemRef>& RuneData::GetHeroRunes(int heroId) {
  RuneHeroItem& record = Record(heroId);
  // Rebuilds the cache for all heroes of the active set at once, not just for this one.
  if (!record.IsInitCache()) UpdateCacheHeroRunes();
  return record.RunesItem();
}

RuneItemRef RuneData::GetHeroRune(int heroId, int slotIndex) {
  RuneHeroItem& record = Record(heroId);
  if (!record.IsInitCache()) UpdateCacheHeroRunes();
  return record.GetRune(slotIndex);
}

RuneHeroItem* RuneData::GetHeroRuneCurrentSet(int heroId) {
  // Looks the hero up without adding a record, so the result is null for a hero who has none in
  // the active set.
  auto it = HeroRunes().find(heroId);
  return it == HeroRunes().end() ? nullptr : &it->second;
}

bool RuneData::CheckExistsRuneEquip(int heroId, int slotIndex) { return Record(heroId).CheckRuneFromSlotIndex(slotIndex); }
bool RuneData::CheckExistsRuneEquipUId(int heroId, int64_t uId) { return Record(heroId).CheckRuneFromUId(uId); }
bool RuneData::CheckExistRuneEquipSetCurrent(int64_t uId) const { return Worn(HeroRunes(), uId); }

bool RuneData::CheckExistsRuneEquipAnySet(const RuneItem* rune) const {
  if (!rune) return false;
  const auto sets = Sets();
  return std::any_of(sets.begin(), sets.end(), [&](const HeroRuneMap* map) { return Worn(*map, rune->UId()); });
}

bool RuneData::CheckExistRuneAnySet(int64_t uId, const HeroRuneMap* map) { return map && Worn(*map, uId); }

void RuneData::EquipRune(const RuneItemRef& rune, int heroId, int slotIndex) {
  // AddRune appends without replacing, so without this step the slot would have two entries and
  // GetRune would go on finding the older one.
  if (CheckExistsRuneEquip(heroId, slotIndex)) UnEquipRune(slotIndex, heroId);
  AddHeroRune(rune, heroId, slotIndex);
}

void RuneData::AddHeroRune(const RuneItemRef& rune, int heroId, int slotIndex) {
  if (!rune) return;
  Record(heroId).AddRune(rune, slotIndex);
  // Set directly, so the flag is right even before GetRunes computes it again.
  rune->SetHasEquip(true);
  Invalidate();
}

void RuneData::UnEquipRune(int slotIndex, int heroId) {
  RuneHeroItem& record = Record(heroId);
  auto entry = std::find_if(record.listRunes.begin(), record.listRunes.end(),
                            [&](const auto& e) { return e.slotIndex == slotIndex; });
  if (entry == record.listRunes.end()) return;
  const int64_t uId = entry->UId;
  // RemoveRune matches by id, so a temporary rune carrying that id is enough, even when the real
  // one is not in the cache.
  RuneItem probe;
  probe.SetUId(uId);
  RemoveHeroRune(&probe, heroId);
}

void RuneData::UnEquipRune(const RuneItem* rune, int heroId) { RemoveHeroRune(rune, heroId); }

void RuneData::RemoveHeroRune(const RuneItem* rune, int heroId) {
  if (!rune) return;
  // The rune's HasEquip flag is not cleared here, because another set may still wear it; the next
  // rebuild in GetRunes settles it.
  Record(heroId).RemoveRune(rune);
  Invalidate();
}

void RuneData::UnEquipRuneAllSet(RuneItem* rune) {
  if (!rune) return;
  RemoveHeroRuneAnySet(rune);
  // No set wears the rune any more, so the flag can be cleared without a search.
  rune->SetHasEquip(false);
}

void RuneData::RemoveHeroRuneAnySet(const RuneItem* rune) {
  for (HeroRuneMap* map : GetAllSetHero()) RemoveHeroRune(rune, map);
  Invalidate();
}

void RuneData::RemoveHeroRune(const RuneItem* rune, HeroRuneMap* map) {
  if (!rune || !map) return;
  // Goes through each hero of the set and leaves Invalidate to the caller, which handles five sets
  // with one call.
  for (auto& [hero, item] : *map) item.RemoveRune(rune);
}

void RuneData::ClearHeroRunes(int heroId) {
  HeroRunes().erase(heroId);
  Invalidate();
}

std::vector<RuneHeroItemData> RuneData::GetRuneEquipAllSet() const {
  std::vector<RuneHeroItemData> all;
  for (const HeroRuneMap* map : Sets())
    for (const auto& [hero, item] : *map) all.insert(all.end(), item.RunesUId().begin(), item.RunesUId().end());
  // A rune worn in two sets appears twice, once for each entry.
  return all;
}

std::vector<int> RuneData::GetSetsRuneEquip(const RuneItem* rune) const {
  std::vector<int> sets;
  // The flag decides first, so it must be current, as it is after GetRunes or AddHeroRune. A rune
  // worn in the first and fourth sets gives 0 and 3.
  if (!rune || !rune->HasEquip()) return sets;
  const auto maps = Sets();
  for (int i = 0; i < kSetCount; ++i) {
    if (Worn(*maps[static_cast<size_t>(i)], rune->UId())) sets.push_back(i);
  }
  return sets;
}

void RuneData::UpdateCacheHeroRunes() {
  HeroRuneMap& current = HeroRunes();
  const std::unordered_set<int64_t> worn = UIdsOf(current);
  // The bag is narrowed to the worn runes once, so the search made for each hero runs over a short
  // list.
  std::vector<RuneItemRef> wornRunes;
  for (const RuneItemRef& rune : runes) {
    if (rune && worn.count(rune->UId())) wornRunes.push_back(rune);
  }
  for (auto& [hero, item] : current) item.CalculatorRuneCache(wornRunes);
}

// ---- bonuses and counts ----

bool RuneData::IsSetBonus(const RuneItem* rune, int numberRuneOfSet, int heroId) {
  if (!rune || numberRuneOfSet <= 0 || !CheckExistsRuneEquipUId(heroId, rune->UId())) return false;
  int group = 0;
  bool holdsRune = false;
  for (const RuneItemRef& worn : GetHeroRunes(heroId)) {
    if (!worn || worn->Id != rune->Id) continue;
    ++group;
    holdsRune = holdsRune || worn->UId() == rune->UId();
    // Worn runes of the same kind are counted off in groups, and only those in a full group have
    // the bonus. With groups of 2 and runes A, B and C of one kind, A and B form a group and give
    // true; C starts a second group that never fills and gives false.
    if (group < numberRuneOfSet) continue;
    if (holdsRune) return true;
    group = 0;
  }
  return false;
}

std::vector<std::shared_ptr<const LocalData::RuneItemData>> RuneData::GetRunesBonus(const std::vector<RuneItemRef>& list) {
  std::vector<WornRune> worn;
  worn.reserve(list.size());
  for (const RuneItemRef& rune : list) {
    if (rune) worn.push_back(WornRune{rune->Id, rune->Star, rune->Level});
  }
  // Only kind, star and level are passed on, so the bonus does not depend on ids, slots or heroes.
  return LocalData::RuneItemData::GetRunesBonus(worn);
}

int RuneData::GetMaxNumberRuneSetCurren(int star, int heroId) {
  RuneHeroItem* record = GetHeroRuneCurrentSet(heroId);
  if (!record) return 0;
  if (!record->IsInitCache()) UpdateCacheHeroRunes();
  return record->GetNumberRuneEquip(star);
}

int RuneData::GetMaxNumberRunesAllSetAnyHero(int star) const {
  int best = 0;
  for (const HeroRuneMap* map : Sets()) {
    for (const auto& [hero, item] : *map) {
      int count = 0;
      for (const RuneHeroItemData& entry : item.RunesUId()) {
        // Looked up in the bag and not in the heroes' caches, since UpdateCacheHeroRunes fills
        // those of the active set alone.
        auto rune = std::find_if(runes.begin(), runes.end(), [&](const RuneItemRef& r) { return r && r->UId() == entry.UId; });
        if (rune != runes.end() && (*rune)->Star == star) ++count;
      }
      // The best single hero in a single set counts, not a sum: 2 in one set and 4 in another give
      // 4.
      best = std::max(best, count);
    }
  }
  return best;
}

// ---- life cycle ----

void RuneData::DropUnknownRunes(std::vector<RuneItemRef>& list) {
  std::erase_if(list, [](const RuneItemRef& rune) {
    if (rune && rune->Id >= 0 && rune->Id < kRuneKindCount) return false;
    // Null entries are dropped without a message; only a real rune of unknown kind is logged.
    if (rune) Log::Error("[Rune] A stored rune of unknown kind " + std::to_string(rune->Id) + " is dropped");
    return true;
  });
}

void RuneData::InitData() {
  limitNumber = BuildLimits().InitialInventory;
  CheckAddFreeSet();
}

void RuneData::InsertData(const IChildrenData& data) {
  const RuneData* stored = As<RuneData>(data);
  if (!stored) return;
  heroRunesOld = stored->heroRunesOld;
  runesOld = stored->runesOld;
  // A limit of zero or less is no usable bag size, so the build's starting size takes its place.
  limitNumber = stored->limitNumber > 0 ? stored->limitNumber : BuildLimits().InitialInventory;
  runeUId = std::max<int64_t>(stored->runeUId, 0);
  setsIndex = stored->setsIndex >= 0 && stored->setsIndex < kSetCount ? stored->setsIndex : 0;
  // The vector's pointers are copied, so both inventories share the same rune objects from here
  // on.
  runes = stored->runes;
  heroRunes = stored->heroRunes;
  heroRunes1 = stored->heroRunes1;
  heroRunes2 = stored->heroRunes2;
  heroRunes3 = stored->heroRunes3;
  heroRunes4 = stored->heroRunes4;
  unlockSet = stored->unlockSet;
  std::erase_if(unlockSet, [](int set) { return set < 0 || set >= kSetCount; });
  // Has to come before the id loop at the end, which reads each rune without a null test.
  DropUnknownRunes(runes);
  DropUnknownRunes(runesOld);
  for (auto& [hero, item] : heroRunesOld) DropUnknownRunes(item.listRuneOld);
  // A worn rune sits in slot 0 to 5.
  for (HeroRuneMap* map : GetAllSetHero())
    for (auto& [hero, item] : *map)
      std::erase_if(item.listRunes,
                    [](const RuneHeroItemData& e) { return e.slotIndex < 0 || e.slotIndex >= kSlotCount; });
  // Unique ids must never repeat: a next id not above every bag rune's is
  // raised past them (to the top at most, where NextUId looks for a free one).
  for (const RuneItemRef& rune : runes) {
    // With a next id of 5, a rune with id 9 raises it to 10, and a later rune with id 7 leaves it
    // there.
    if (rune->UId() >= runeUId) runeUId = SaturatedAdd<int64_t>(rune->UId(), 1);
  }
  Invalidate();
}

void RuneData::CheckConvertData() {
  // Moving leaves null pointers behind in runesOld, so it is cleared right after.
  for (RuneItemRef& rune : runesOld) AddRune(std::move(rune));
  runesOld.clear();
  for (auto& [heroId, item] : heroRunesOld) {
    for (size_t slot = 0; slot < item.listRuneOld.size(); ++slot) {
      RuneItemRef rune = item.listRuneOld[slot];
      // An empty place is skipped but still counted, so the others keep their slots: a rune, a gap
      // and a rune end in slots 0 and 2.
      if (!rune) continue;
      // Must come before AddHeroRune, which records the id that AddRune assigns here.
      AddRune(rune);
      AddHeroRune(rune, heroId, static_cast<int>(slot));
    }
    item.ClearRuneOld();
  }
  // With both old lists empty, a later call has nothing left to convert and only sorts.
  heroRunesOld.clear();
  if (const IHeroRules* rules = ProfileHooks::heroes) {
    // A stable sort keeps runes that the rule ranks equal in their present order; with no hero
    // rules the bag stays unsorted.
    std::stable_sort(runes.begin(), runes.end(),
                     [rules](const RuneItemRef& a, const RuneItemRef& b) { return rules->RuneSortInData(a.get(), b.get()) < 0; });
  }
  Invalidate();
}

void RuneData::CheckCheatData() {
  for (const RuneItemRef& rune : runes) rune->CheckHack();
}

void RuneData::RefreshData() {
  // Conversion goes first, so that the converted runes are also covered by the check and by the
  // cache built after it.
  CheckConvertData();
  CheckCheatData();
  UpdateCacheHeroRunes();
  const int maxInventory = BuildLimits().LimitMaxInventory;
  // The limit is only ever lowered here, to the build's largest bag; a smaller one is kept.
  if (limitNumber > maxInventory) limitNumber = maxInventory;
  CheckAddFreeSet();
}

}  // namespace Data
