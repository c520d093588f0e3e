// The player's profile: one object per saved section, loaded, initialised,
// refreshed and saved in fixed orders, and the whole profile as one JSON
// text for the cloud backup (GetDataCloud) and restore (SetDataFromCloud).
// Every part of the game reads and changes the profile through
// BaseUser::Instance() and the section accessors, each of which makes its
// section on first use; a changed section is saved by the code that changed it.
//
//   Data::Money& money = BaseUser::Instance().MoneyData();
//   money.SetGem(money.Gem() - 30);
//   money.SaveData();
//
// A restore replaces the root and every section object: do not keep section
// references across it (EventManager::OnRestoreData tells when it happened).
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/profile/sections/IData.h"

namespace Data {

class Info;
class Quest;
class Money;
class UserInfo;
class ShopData;
class SocialData;
class Daily;
class Accessory;
class Guide;
class MineData;
class EventData;
class Setting;
class AnalyticsData;
class DataVersion;
class TutorialData;

class BaseUser : public IData {
 public:
  BaseUser();
  ~BaseUser() override;

  // The profile; an empty root on first use (no section made or loaded).
  static BaseUser& Instance();
  // Forgets the profile (tests; a fresh run).
  static void ResetInstance();
  // Moves on with every load and reset, which make the sections' records anew:
  // a record pointer taken under another generation is gone.
  static int Generation() { return generation_; }

  Data::Info& InfoData();
  Data::Quest& QuestData();
  Data::Money& MoneyData();
  Data::UserInfo& UserInfoData();
  Data::ShopData& ShopData();
  Data::SocialData& SocialData();
  Data::Daily& Daily();
  Data::Accessory& Accessories();
  Data::Guide& GuideData();
  Data::MineData& CrystalMine();
  // Made by the quests' factory when one is registered, else the stand-in.
  Data::EventData& EventData();
  Data::Setting& SettingData();
  Data::AnalyticsData& AnalyticData();
  Data::DataVersion& DataVersion();
  Data::TutorialData& TutorialData();

  // Loads every section in the load order (DataVersion excepted); a section
  // whose stored text is unreadable starts from its defaults (see IData.h).
  std::string LoadData() override;
  void LoadUserInfoData();
  void LoadSettingData();
  void LoadVersionData();
  // Saves every section in the save order; false when some write failed.
  bool SaveData() override;
  void SaveDataAfterRestore();
  void RefreshData() override;
  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // Rebuilds the profile from the store as it is now (after the store was
  // wiped, so no old section is saved back): load, versions, refresh.
  void ReloadFromStore();

  // The whole-profile JSON: {"i":..,"qe":..,"mo":..,"ui":..,"sh":..,"so":..,
  // "da":..,"0":..,"1":..,"cm":..,"2":..}, each member a section as stored.
  std::string GetDataCloud();
  // Replaces the profile by a whole-profile text, saves the restored
  // sections, resets the settings (the language stays) and loads and
  // refreshes the new root. An empty text, one that does not parse (or a
  // member of the wrong form) and one without the core members "i" and "mo"
  // replace nothing: false, with `error` set. Later members may be missing.
  bool SetDataFromCloud(std::string_view data, std::string* error = nullptr);
  // Social-network rewards waiting to be claimed (the world map's badge).
  int GetCountNotifyFacebook(int maxShare, int maxInvite, int maxLike, int maxJoin);

  std::string ToJsonText() const override;
  std::unique_ptr<IData> ParseCopy(std::string_view text, std::string& error) const override;

 private:
  struct Sections;
  std::unique_ptr<Sections> s_;
  static inline std::unique_ptr<BaseUser> instance_;
  static inline int generation_ = 0;
};

}  // namespace Data

using Data::BaseUser;
