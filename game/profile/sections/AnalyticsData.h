// What the analytics events report (stored key "analytics_data", not part of
// the cloud save): the gem flow, one-time flags, failed plays per map, the
// online time and usage counters per meta screen, power item, tower kind and
// hero kind. The usage counters start empty in every run; the gem flow and
// the failed plays are kept.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/config/units/PowerUpData.h"
#include "game/config/units/SkillTables.h"
#include "game/profile/sections/TowerType.h"
#include "game/profile/sections/IData.h"

namespace Data {

// The meta screens whose visits are counted.
enum class SessionType { HeroScene, UpgradeScene, ShopScene, QuestScene, EncyclopediaScene };

class AnalyticsSessionData {
 public:
  int number() const { return _number; }
  double time() const { return _time; }
  std::vector<int>& others() { return _others; }
  const std::vector<int>& others() const { return _others; }

  int _number = 0;
  double _time = 0;
  std::vector<int> _others;  // tower kinds: builds per branch

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("n", _number);
    f.Field("t", _time);
    f.Field("o", _others);
  }
};

class AnalyticsData : public SectionT<AnalyticsData> {
 public:
  AnalyticsData();

  float Gem = 0;  // the gem count last seen
  float GemEarned = 0;
  float GemUse = 0;
  bool firstOpenIAP = false;
  bool firstOpenTournament = false;
  int numberPlayTournament = 0;
  int numberSelectTournament = 0;
  bool firstUseGemUpLevelHero = false;
  std::vector<int> numberPlayMapFails;
  std::map<std::string, AnalyticsSessionData> _sessionDatas;
  int PassMapHeroNotDeads = 0;
  float timeUserOnline = 0;  // hours
  int numberMapCurrent = 0;

  std::vector<int>& NumberPlayMapFails() { return numberPlayMapFails; }
  std::map<std::string, AnalyticsSessionData>& sessionDatas() { return _sessionDatas; }

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  void RefreshData() override;

  bool CheckFirstOpenIAP() const { return firstOpenIAP; }
  void SetFirstOpenIAP() { firstOpenIAP = true; }
  bool CheckTournamentFirstOpen() const { return firstOpenTournament; }
  void SetTournamentFirstOpen() { firstOpenTournament = true; }
  bool CheckseGemUplevelHeroFirstOpen() const { return firstUseGemUpLevelHero; }
  void SetUseGemUplevelHeroFirstOpen() { firstUseGemUpLevelHero = true; }
  void AddTimeOnlineGame(float hours) { timeUserOnline += hours; }
  float GetTimeOnlineGame() const { return timeUserOnline; }
  int GetNumberMapCurrent() const { return numberMapCurrent; }
  void SetNumberMapCurrent(int idMap) { numberMapCurrent = idMap; }

  // A rise over Gem counts as earned, a drop as used; then Gem = gem.
  void SetGem(float gem);
  // The same for a change from oldValue to newValue.
  void AddGemChange(float oldValue, float newValue);
  float GetFlowGem() const { return GemEarned - GemUse; }

  // The key of an enumeration value: its type's full name and member name
  // ("Data.SessionTypeShopScene", "PowerTypeMeteor"); empty outside the members.
  static std::string GetKeySession(SessionType value);
  static std::string GetKeySession(PowerType value);
  static std::string GetKeySession(TowerType value);
  static std::string GetKeySession(HeroType value);

  void SetSession(int count, double seconds, const std::string& key);
  void SetSession(int count, double seconds, SessionType value);
  void SetSession(int count, double seconds, PowerType value);
  // Branch -1: a tower without a branch yet.
  void SetSession(int count, double seconds, TowerType value, int branch);
  AnalyticsSessionData* GetSession(const std::string& key);
  AnalyticsSessionData* GetSession(SessionType value) { return GetSession(GetKeySession(value)); }
  AnalyticsSessionData* GetSession(PowerType value) { return GetSession(GetKeySession(value)); }
  AnalyticsSessionData* GetSession(TowerType value) { return GetSession(GetKeySession(value)); }
  void ClearSessionTower();
  void ClearSessionPowerItem();

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", GemEarned);
    f.Field("1", GemUse);
    f.Field("2", firstOpenIAP);
    f.Field("3", firstOpenTournament);
    f.Field("4", numberPlayTournament);
    f.Field("5", numberSelectTournament);
    f.Field("6", firstUseGemUpLevelHero);
    f.Field("7", numberPlayMapFails);
    f.Field("8", _sessionDatas);
    f.Field("9", PassMapHeroNotDeads);
    f.Field("10", timeUserOnline);
    f.Field("11", numberMapCurrent);
  }
};

}  // namespace Data
