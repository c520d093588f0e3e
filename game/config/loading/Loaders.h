// The table loaders of the shop, VIP, invest, quest, event, daily-gift,
// social, map, mode, language, server-message, mine and environment tables.
// Each names its asset fields as the manifest writes them.
#pragma once

#include "game/config/loading/DataLoader.h"
#include "game/config/meta/ModeData.h"

// Shop offers and sale bundles: ShopGem, ShopCrystal, ShopItem, ShopSaleBundle.
// Assets: gemShop, crystalShop, powerUpShop, saleBundle, saleBundleCondition.
class ShopDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "ShopDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// VIP bonuses, levels and the mine bonus: VipBuffItem, VipItem, VipCrystalMine.
// Assets: vipPrice, vipStats, vipBuff, vipCrystalMine.
class VipDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "VipDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// Invest days and offers: GiftInvest, ShopInvest. Assets: invest, investBundle.
class InvestBundleDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "InvestBundleDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// Social-network rewards (Facebook) and the country list. Assets: facebook, country.
class SocialDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "SocialDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  void ReadSocialLocalData();
  void ReadCountryData();
};

// Language (22). Asset: languageTextAsset.
class LanguageDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "LanguageDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override { ReadData(); }
  void ReadData();
};

// DailyGift (23) and AdsRewardVideo (27). Assets: dailyGift, rewardVideo.
class DailyGiftDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "DailyGiftDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// The four lists of map wave texts; the campaign list is also table Map (24).
// Assets (lists): maps, tournamentMaps, trialHeroMaps, challengeMaps.
class MapDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "MapDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// QuestNormal (25) and QuestAchievement (26). Assets: quest, achievement.
class QuestDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "QuestDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// CrystalMine (35). Asset: crystalMine.
class CrystalMineDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "CrystalMineDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// TrialHero (36), keyed by item_id. Asset: trialHero.
class TrialHeroDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "TrialHeroDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// ChallengeMode (37), grouped by map_id. Asset: _challengeTextAsset.
class ChallengeDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "ChallengeDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// The triple event's gift codes (46, 47, 48). Asset: tripleEventData.
class GiftCodeEventDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "GiftCodeEventDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
};

// The gifts and quests of the four timed events (44, 45, 49 to 54).
// Assets: _tripleEventData, _tripleQuestData, _challengeSeventGiftData,
// _challengeSevenQuestData, _onlineGiftData, _onlineQuestData,
// activityGiftData, activityGiftQuest.
class EventDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "EventDataLoader"; }
  std::vector<LocalDataType> Kinds() const override;
  void LoadData() override;
  void ReadTripleEventData();
  void ReadChallengeSeventEventData();
  void ReadOnlineEvent();
  void ReadActivityEvent();
  void ReadEventGiftData(const TextAssetRef& asset, LocalDataType type);
  // Stores the quests; returns the largest quest Id + 1 (0 for none).
  int ReadEventQuestData(const TextAssetRef& asset, LocalDataType type);
  // Stores the tiers; returns the number of rows read.
  int ReadEventQuestActivityGiftData(const TextAssetRef& asset, LocalDataType type);
};

// The server-message table. Asset: serverMessageTextAsset.
class ServerMessageLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "ServerMessageLoader"; }
  void LoadData() override;
};

// The pine-cone explosion settings, kept by the loader itself.
// Asset: pinealExplodeData.
class EnvironmentDataLoader : public DataLoader {
 public:
  std::string_view Name() const override { return "EnvironmentDataLoader"; }
  void LoadData() override;
  const std::shared_ptr<LocalData::PinealExplodeData>& PinealExplodeItem() const { return pinealExplodeItem_; }

 private:
  std::shared_ptr<LocalData::PinealExplodeData> pinealExplodeItem_ = std::make_shared<LocalData::PinealExplodeData>();
};
