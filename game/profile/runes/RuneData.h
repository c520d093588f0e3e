// The rune inventory: the bag of owned runes (worn or not), the bag limit,
// five equipment sets of which one is current (each hero wears up to six
// runes per set, in slots 0 to 5), the unlocked sets and the next unique
// rune id. It checks its own invariants but shows nothing and posts nothing;
// it saves itself only on a set switch and a set unlock, every other change
// is saved by the caller (Accessory::SaveData).
//
// Invariants: every added rune gets the next unique id, never reused within
// a profile (once a stored id reached the top of the range, the lowest id no
// rune holds); a hero's entry names a bag rune by its unique id and a slot
// 0 to 5. HasEquip and the bag view (GetRunes) are valid once GetRunes ran
// after the last change.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/config/units/RuneRows.h"
#include "game/profile/runes/RuneItem.h"

namespace Data {

// A worn rune: the unique id of a bag rune and its slot.
class RuneHeroItemData {
 public:
  RuneHeroItemData() = default;
  RuneHeroItemData(int64_t uId, int slot) : UId(uId), slotIndex(slot) {}
  int64_t UId = 0;
  int slotIndex = 0;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", UId);
    f.Field("1", slotIndex);
  }
};

// The runes one hero wears in one set, in the order they were put on.
class RuneHeroItem : public BaseItem {
 public:
  std::vector<RuneItemRef> listRuneOld;  // older saves: position = slot
  std::vector<RuneHeroItemData> listRunes;

  void AddRune(const RuneItemRef& rune, int slotIndex);
  void RemoveRune(const RuneItem* rune);
  // The cached rune of the slot; null when the slot or its rune is missing.
  RuneItemRef GetRune(int slotIndex) const;
  // The lowest free slot 0-5, or -1.
  int GetSlotEmpty() const;
  bool CheckRuneFromSlotIndex(int slotIndex) const;
  bool CheckRuneFromUId(int64_t uId) const;
  // The bag runes the entries name, in entry order; entries naming no bag rune are skipped.
  void CalculatorRuneCache(const std::vector<RuneItemRef>& runes);
  int GetNumberRuneEquip(int star) const;
  void ClearRune();
  void ClearRuneOld() { listRuneOld.clear(); }
  const std::vector<RuneItemRef>& RunesItem() const { return listRuneCache; }
  const std::vector<RuneHeroItemData>& RunesUId() const { return listRunes; }
  bool IsInitCache() const { return isInitCache; }

  template <class Fields>
  void JsonFields(Fields& f) {
    BaseItem::JsonFields(f);
    f.Field("0", listRuneOld);
    f.Field("1", listRunes);
  }

 private:
  std::vector<RuneItemRef> listRuneCache;
  bool isInitCache = false;
};

using HeroRuneMap = std::map<int, RuneHeroItem>;

class RuneData : public IChildrenData {
 public:
  static constexpr int kSetCount = 5;
  static constexpr int kSlotCount = 6;

  // ---- the bag ----
  void AddRune(RuneItemRef rune);
  void AddListRune(const std::vector<RuneItemRef>& list);
  void RemoveRune(const RuneItem* rune);
  void RemoveRune(const std::vector<RuneItemRef>& list);
  void RemoveListRune(const std::vector<RuneItemRef>& list) { RemoveRune(list); }
  // The bag and every set emptied; the limit, unlocked sets and next id stay.
  void ClearAllRune();
  void ResetRune(RuneItem& rune);
  // The rune, then up to two unworn bag runes of its kind and star.
  std::vector<RuneItemRef> GetListCompose(const RuneItemRef& rune);
  // The first of `runes` rises one star (level 0, no bonus); the others leave the bag.
  RuneItemRef ComposeRune(RuneItemRef composeRune, const std::vector<RuneItemRef>& runes);
  // The runes not worn in the current set, in bag order; also sets HasEquip on every bag rune.
  const std::vector<RuneItemRef>& GetRunes();
  const std::vector<RuneItemRef>& Runes() const { return runes; }
  int NumberBagCurrent() const { return static_cast<int>(runes.size()); }
  int LimitNumber() const { return limitNumber; }
  void SetLimitNumber(int value) { limitNumber = value; }
  // Adding requireNumber runes would pass the limit (runes worn in the current set do not count).
  bool CheckLimitNumber(int requireNumber);
  bool CheckMaxNumber() const;
  bool CheckMaxLimit() const;
  int64_t RuneUId() const { return runeUId; }
  void SetRuneUId(int64_t value) { runeUId = value; }
  int64_t GetAndIncrementRuneUId() { return NextUId(); }
  void IncrementRuneUId() { (void)NextUId(); }

  // ---- equipment (current set) ----
  const std::vector<RuneItemRef>& GetHeroRunes(int heroId);
  RuneItemRef GetHeroRune(int heroId, int slotIndex);
  RuneHeroItem* GetHeroRuneCurrentSet(int heroId);
  bool CheckExistsRuneEquip(int heroId, int slotIndex);
  bool CheckExistsRuneEquipUId(int heroId, int64_t uId);
  bool CheckExistRuneEquipSetCurrent(int64_t uId) const;
  bool CheckExistsRuneEquipAnySet(const RuneItem* rune) const;
  static bool CheckExistRuneAnySet(int64_t uId, const HeroRuneMap* map);
  // Takes off what the slot held, then puts the rune on. Does not check
  // whether the rune is worn already (the rune screen refuses that).
  void EquipRune(const RuneItemRef& rune, int heroId, int slotIndex);
  void AddHeroRune(const RuneItemRef& rune, int heroId, int slotIndex);
  void UnEquipRune(int slotIndex, int heroId);
  void UnEquipRune(const RuneItem* rune, int heroId);
  void RemoveHeroRune(const RuneItem* rune, int heroId);
  void UnEquipRuneAllSet(RuneItem* rune);
  void RemoveHeroRuneAnySet(const RuneItem* rune);
  static void RemoveHeroRune(const RuneItem* rune, HeroRuneMap* map);
  void ClearHeroRunes(int heroId);
  std::array<HeroRuneMap*, kSetCount> GetAllSetHero();
  std::vector<RuneHeroItemData> GetRuneEquipAllSet() const;
  // The sets some hero wears the rune in; empty when HasEquip is clear.
  std::vector<int> GetSetsRuneEquip(const RuneItem* rune) const;
  void UpdateCacheHeroRunes();

  // ---- sets ----
  // 0 to 4; any other stored value reads as set 0.
  int SetsIndex() const { return setsIndex; }
  void SetSetsIndex(int index);
  const std::vector<int>& UnlockSet() const { return unlockSet; }
  void SetUnlockSet(int index);
  bool CheckUnlockRuneSet(int index) const;
  int GetSetIndexUnlockCurrent() const;
  void CheckAddFreeSet();

  // ---- bonuses and counts ----
  bool IsSetBonus(const RuneItem* rune, int numberRuneOfSet, int heroId);
  static std::vector<std::shared_ptr<const LocalData::RuneItemData>> GetRunesBonus(const std::vector<RuneItemRef>& runes);
  int GetMaxNumberRuneSetCurren(int star, int heroId);
  int GetMaxNumberRunesAllSetAnyHero(int star) const;

  // ---- life cycle ----
  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  void RefreshData() override;
  void CheckConvertData();
  void CheckCheatData();

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", heroRunesOld);
    f.Field("1", runesOld);
    f.Field("2", limitNumber);
    f.Field("3", heroRunes);
    f.Field("4", runes);
    f.Field("5", runeUId);
    f.Field("6", setsIndex);
    f.Field("7", heroRunes1);
    f.Field("8", heroRunes2);
    f.Field("9", heroRunes3);
    f.Field("10", heroRunes4);
    f.Field("11", unlockSet);
  }

 private:
  HeroRuneMap& HeroRunes();
  const HeroRuneMap& HeroRunes() const;
  RuneHeroItem& Record(int heroId) { return HeroRunes()[heroId]; }
  std::array<const HeroRuneMap*, kSetCount> Sets() const;
  RuneItemRef FindRune(const RuneItem* rune) const;
  void SaveSection();
  void Invalidate() { isLoadData = false; }
  // The id the next added rune gets (see the invariants).
  int64_t NextUId();
  // Stored runes of no known kind (and empty entries) leave the list.
  static void DropUnknownRunes(std::vector<RuneItemRef>& list);

  HeroRuneMap heroRunesOld;
  std::vector<RuneItemRef> runesOld;
  int limitNumber = 0;
  HeroRuneMap heroRunes;
  std::vector<RuneItemRef> runes;
  int64_t runeUId = 0;
  int setsIndex = 0;
  HeroRuneMap heroRunes1, heroRunes2, heroRunes3, heroRunes4;
  std::vector<int> unlockSet;

  std::vector<RuneItemRef> runesCache;
  bool isLoadData = false;
};

}  // namespace Data
