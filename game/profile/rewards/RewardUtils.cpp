/*
 * Applies rewards and prices to the profile by item type. The overloads end in one of two places:
 * rune items go to GiveRunes, which fills the bag, and other items become a row that the switch
 * applies to the profile. Save then decides how a changed section is kept: named to the open
 * claim, saved at once or left in memory. The energy request and the store wipe must not happen
 * before the grant is stored, so they are handed to ProfileClaim::AfterCommitOrNow.
 */
#include "game/profile/rewards/RewardUtils.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/LogView.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/RuneType.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Guide.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/sections/StoredNumbers.h"
#include "game/profile/sections/UserInfo.h"

using Data::BaseUser;

namespace {

using Data::SaturatedAdd;

// Inside a claim every touched section is written with it, whatever the flag.
void Save(Data::IData& section, bool isSaveData) {
  if (ProfileClaim* claim = ProfileClaim::Current()) {
    claim->Write(section);
  } else if (isSaveData) {
    section.SaveData();
  }
}

// The cap applies to one reward, not to how full the bag is: with a limit of 200, a quantity of
// 500 adds 200 runes and logs an error. A negative quantity adds none, so runes cannot be spent
// this way.
void GiveRunes(const Data::RuneItem& rune) {
  const int limit = std::max(BuildLimits().LimitMaxInventory, 0);
  int count = std::max(rune.Quantity, 0);
  if (count > limit) {
    Log::Error("[Data] A reward of " + std::to_string(count) + " runes is cut to " + std::to_string(limit));
    count = limit;
  }
  Data::RuneData& bag = BaseUser::Instance().Accessories().RuneData();
  for (int i = 0; i < count; ++i) {
    // Each rune has to be an object of its own, because AddRune stamps a unique id on the one it
    // is given.
    auto copy = std::make_shared<Data::RuneItem>(Data::RuneItem::CopyOf(rune));
    // Id -1 asks for a random kind. The draw is made per copy, so one gift of 3 can bring three
    // different kinds.
    if (copy->Id == -1) copy->Id = RandomRuneKind();
    bag.AddRune(std::move(copy));
  }
  Save(BaseUser::Instance().Accessories(), true);
}

void SetMapStars(Data::Info& info, int from, int to, int quantity) {
  // Stars are set, not added, so they can also go down. If MaxNumberStarNormal were 3, the range
  // would be 0 to 6: a quantity of 9 becomes 6 and -1 becomes 0.
  const int stars = std::clamp(quantity, 0, 2 * Data::BaseData::Instance().configMap.MaxNumberStarNormal);
  for (int id = from; id <= to; ++id) {
    if (Data::MapItem* map = info.GetMap(id)) map->Star = stars;
  }
}

void BuyEnergy(int quantity) {
  if (!ProfileHooks::IsSignedIn()) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/require_login"));
    return;
  }
  // A signed-in player with an empty google_name gets no energy and no message.
  if (BaseUser::Instance().UserInfoData().google_name.empty()) return;
  if (ProfileHooks::tournament) ProfileHooks::tournament->BuyEnergy(quantity);
  else Log::Warning("[Reward] No tournament service; energy not bought");
}

void UnlockCheat() {
  if (LockScene* lock = LockScene::Instance) {
    lock->IsTest = lock->ShowFPS = lock->ShowLog = true;
    // The check for an existing FPS component keeps a repeated grant from stacking a second one on
    // the same object.
    if (lock->isActiveAndEnabled() && !lock->GetComponent<FPS>()) lock->gameObject().AddComponent<FPS>();
  }
  Log::IsTest = true;
  if (auto* root = dynamic_cast<RootScene*>(SSSceneManager::Instance())) {
    if (root->LogGo) root->LogGo->SetEnabled(true);
  }
}

void ClearStore() {
  Log::Warning("[Reward] The stored profile is wiped");
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  // Rebuilt from the emptied store, so no section of the old profile is written back.
  BaseUser::Instance().ReloadFromStore();
}

}  // namespace

void RewardUtils::AddData(const Data::BaseItem* item, bool /*isUpdateGem*/, bool isSaveData) {
  if (!item) {
    Log::Error("Reward is null");
    return;
  }
  if (item->Type != static_cast<int>(ItemType::Rune)) {
    // A row carries id, quantity and type, which is all the switch needs. Runes keep their object
    // instead, since GiveRunes copies the whole item.
    LocalData::RewardItemData row(item->Id, item->Quantity, item->Type);
    AddData(&row, isSaveData);
    return;
  }
  if (auto* gift = dynamic_cast<const GiftItem*>(item)) {
    GiveRunes(Data::RuneItem(*gift));
  } else if (auto* rune = dynamic_cast<const Data::RuneItem*>(item)) {
    GiveRunes(*rune);
  } else {
    Log::Error("[Data] Info AddData type rune type fail");
  }
}

void RewardUtils::AddData(const LocalData::RewardItemData* row, bool isSaveData) {
  if (!row) {
    Log::Error("Reward is null");
    return;
  }
  BaseUser& user = BaseUser::Instance();
  const int id = row->Id();
  const int quantity = row->Quantity();
  // Tested before the cast, so a number outside the enum's range ends here. A number inside it
  // without a case, such as a row of type Rune, reaches the default and changes nothing.
  if (row->Type() < 0 || row->Type() > static_cast<int>(ItemType::UnlockCheat)) return;
  switch (static_cast<ItemType>(row->Type())) {
    case ItemType::Gem: {
      Data::Money& money = user.MoneyData();
      // Summed in double, where an int quantity is exact, then brought back to float by
      // FiniteFloat. Prices arrive as negative quantities: 100 gems and -30 pass 70 to SetGem.
      // Crystals, rune keys and VIP points are added the same way.
      money.SetGem(Data::FiniteFloat(static_cast<double>(money.Gem()) + quantity));
      Save(money, isSaveData);
      break;
    }
    case ItemType::Power:
      if (Data::PowerItem* item = user.InfoData().GetItem(id)) {
        // The sum stops at the limits of int instead of wrapping. An id without an item never gets
        // here and changes nothing.
        item->Quantity = SaturatedAdd(item->Quantity, quantity);
        Save(user.InfoData(), isSaveData);
        Save(user.QuestData(), isSaveData);
      }
      break;
    case ItemType::CrystalMineLevel:
      user.CrystalMine().SetLevel(quantity);
      break;
    case ItemType::UpLevelHero:
      if (Data::HeroItem* hero = user.InfoData().GetHeroItem(id)) {
        // Looked up with the level held before the change below; moved after it, this line would
        // ask for a different level.
        if (ProfileHooks::heroes) hero->Exp = ProfileHooks::heroes->GetExpHeroUpLevel(hero->Level);
        // At least 1, because std::clamp needs a lower bound that is not above the upper one. With
        // a limit of 30, level 28 plus 5 stops at 30, and level 3 minus 10 stops at 1.
        const int limit = std::max(BuildLimits().LimitMaxLevelHero, 1);
        hero->Level = std::clamp(SaturatedAdd(hero->Level, quantity), 1, limit);
        Save(user.InfoData(), isSaveData);
      }
      break;
    case ItemType::Hero:
      if (Data::HeroItem* hero = user.InfoData().GetHeroItem(id)) {
        hero->Unlock = 1.0f;
        Save(user.InfoData(), isSaveData);
        Save(user.QuestData(), isSaveData);
      }
      break;
    case ItemType::Crystal: {
      Data::Money& money = user.MoneyData();
      money.SetCrystal(Data::FiniteFloat(static_cast<double>(money.Crystal()) + quantity));
      Save(money, isSaveData);
      break;
    }
    case ItemType::UnlockEncylopedia:
      user.GuideData().UnlockAllEnemy();
      user.GuideData().UnlockAllTower();
      // Saved whatever the flag says; inside a claim this save is held like the others.
      user.GuideData().SaveData();
      break;
    case ItemType::TournamentEnergy:
      // A server request: it goes out once the claim holding this grant is stored.
      ProfileClaim::AfterCommitOrNow([quantity] { BuyEnergy(quantity); });
      break;
    case ItemType::UnlockMap:
      if (id >= 0 && id < static_cast<int>(user.InfoData().Maps.size())) {
        SetMapStars(user.InfoData(), id, id, quantity);
        Save(user.InfoData(), isSaveData);
      }
      break;
    case ItemType::UnlockMapTo:
      if (id >= 0 && id < static_cast<int>(user.InfoData().Maps.size())) {
        // Both ends count: id 4 gives maps 0 to 4, five in all, the same stars.
        SetMapStars(user.InfoData(), 0, id, quantity);
        Save(user.InfoData(), isSaveData);
      }
      break;
    case ItemType::RuneKeyOpen: {
      Data::Money& money = user.MoneyData();
      money.SetRuneKeyNumber(Data::FiniteFloat(static_cast<double>(money.RuneKeyNumber()) + quantity));
      Save(money, isSaveData);
      break;
    }
    case ItemType::SpecialItem:
      // The gift goes back through the item overload with saving on, whatever flag the caller
      // gave.
      AddData(SpecialItem::GetGift(SpecialItem::GetType(id), quantity), false, true);
      break;
    case ItemType::RuneResetTimeFree:
      user.ShopData().ResetTimeFreeOpenRune();
      Save(user.ShopData(), isSaveData);
      break;
    case ItemType::RuneClearAll:
      // Empties the bag and also the worn records of all five sets, not just the active one.
      user.Accessories().RuneData().ClearAllRune();
      Save(user.Accessories(), isSaveData);
      break;
    case ItemType::Invest:
      user.ShopData().SetNumberInvestRemain(quantity);
      Save(user.ShopData(), isSaveData);
      break;
    case ItemType::Vip:
      // The quantity is the new value here, not an addition as for VipPoint below.
      user.MoneyData().SetVip(static_cast<float>(quantity));
      Save(user.MoneyData(), isSaveData);
      break;
    case ItemType::VipPoint: {
      Data::Money& money = user.MoneyData();
      money.SetVipPoint(Data::FiniteFloat(static_cast<double>(money.VipPoint()) + quantity));
      Save(money, isSaveData);
      break;
    }
    case ItemType::ResetNewDay:
      user.Daily().RefreshNewDay();
      Save(user.Daily(), isSaveData);
      // Sent after the section is refreshed, so a listener that reads it finds the new day's data.
      EventManager::NewDay();
      break;
    case ItemType::CrystalMineStorage:
      user.CrystalMine().SetStorage(quantity);
      break;
    case ItemType::TimeEndSalebundleChampion:
      user.ShopData().SetTimeRemainSalebundleChampion(quantity);
      Save(user.ShopData(), isSaveData);
      break;
    case ItemType::ResetBackupRestore:
      user.Daily().BackupRestore().InitData();
      user.Daily().SaveData();
      break;
    case ItemType::ClearData:
      // Other rewards of the same claim are stored first and then wiped with the rest.
      ProfileClaim::AfterCommitOrNow(ClearStore);
      break;
    case ItemType::UnlockCheat:
      UnlockCheat();
      break;
    default:
      break;
  }
}

void RewardUtils::AddData(const std::vector<LocalData::RewardItemDataRef>* rows, bool isSaveData) {
  if (!rows) {
    Log::Error("Reward is null");
    return;
  }
  // A null row logs an error and the others still apply. Outside a claim each row is saved by
  // itself, so a stop halfway can leave the first rows given and the rest not; inside one they are
  // stored together.
  for (const auto& row : *rows) AddData(row.get(), isSaveData);
}

void RewardUtils::AddData(const std::vector<Data::BaseItemRef>* items, bool isSaveData) {
  if (!items) {
    Log::Error("Reward is null");
    return;
  }
  for (const auto& item : *items) AddData(item.get(), false, isSaveData);
}
