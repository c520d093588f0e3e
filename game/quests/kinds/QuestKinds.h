// The quest kinds: each listens to a few game events and turns them into
// counts; BaseQuest's level step does the rest. Seventeen belong to the
// quest types 1 to 17 (the manager's factory); OnlineCheckInCountQuest counts
// finished online steps and NewEnemyQuest marks enemies and towers seen.
//
// Battle kinds keep a per-game count from StartGame and credit it at
// FinishGame, won or lost; a battle left without FinishGame credits nothing.
// Sales and hero deaths are subscribed again at each StartGame, since leaving
// a battle drops those events' listeners.
// Dispatcher parameters of another type are ignored.
// Main thread only.
#pragma once

#include <any>
#include <vector>

#include "game/quests/model/BaseQuest.h"

class BaseEnemy;
class BaseUnit;
class BaseTower;
namespace Data {
class RuneItem;
class UnitItem;
}  // namespace Data

namespace Quest {

class KillQuest final : public BaseQuest {
 public:
  int enemyID = -1;
  int tempCount = 0;
  void Init() override;
  void RefreshLocalize() override;
  void SetData(Data::QuestItem* record) override;
  void CompleteAllQuest() override;

 private:
  void HandleStartGame();
  void HandleKill(BaseEnemy* enemy, BaseUnit* killer);
  void HandleFinishGame(bool isVictory);
};

class KillByQuest final : public BaseQuest {
 public:
  int value = -1;
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;
  // The killer's family: 0 archer, 1 soldier, 2 mage, 3 golem; -1 for others.
  static int KillerFamily(const BaseUnit* killer);

 private:
  void HandleKill(BaseEnemy* enemy, BaseUnit* killer);
};

class BuildQuest final : public BaseQuest {
 public:
  int count = 0;
  void Init() override;
  void CompleteAllQuest() override;

 private:
  void HandleStartGame();
  void HandleBuilt(BaseTower* tower);
  void HandleFinishGame(bool isVictory);
};

class PlayQuest final : public BaseQuest {
 public:
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;

 private:
  void HandleFinishGame(bool isVictory);
  void HandleTournament(engine::Component* sender, const std::any& param);
};

class CompleteQuest final : public BaseQuest {
 public:
  int value = -1;
  void Init() override;
  void RefreshLocalize() override;
  void SetData(Data::QuestItem* record) override;
  void CompleteAllQuest() override;
  // An achievement quest of a map already won reaches its target.
  void CheckComplteQuest();
  // N, the stars of a normal difficulty.
  static int StarsPerDifficulty();

 private:
  void HandleCompleteMap(int mapId, int stars);
  void HandleWorldMapActive(engine::Component* sender, const std::any& param);
};

class UseQuest final : public BaseQuest {
 public:
  int value = -1;
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;

 private:
  void HandleUse(int itemId, int quantity);
};

class CastQuest final : public BaseQuest {
 public:
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;

 private:
  void HandleSkill(int heroId);
};

class BuyQuest final : public BaseQuest {
 public:
  void Init() override;
  void RefreshLocalize() override;
  void SetData(Data::QuestItem* record) override;
  void CompleteAllQuest() override;

 private:
  void HandleBuy(int id, int quantity);
};

class CountQuest final : public BaseQuest {
 public:
  bool check = true;
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;

 private:
  void HandleStars(int mapId, int stars);
  void HandleStartGame();
  void HandleWave(int secondsLeft);
  void HandleFinishGame(bool isVictory);
  void HandleVip(engine::Component* sender, const std::any& param);
};

class SellQuest final : public BaseQuest {
 public:
  void Init() override;
  void CompleteAllQuest() override;

 private:
  void HandleStartGame();
  void HandleSell(BaseTower* tower);
};

class SurvivalQuest final : public BaseQuest {
 public:
  bool check = false;
  void Init() override;
  void CompleteAllQuest() override;

 private:
  void HandleStartGame();
  void HandleHeroDied(BaseUnit* hero);
  void HandleFinishGame(bool isVictory);
};

class EquipRuneQuest final : public BaseQuest {
 public:
  int starRune = 0;
  void Init() override;
  void RefreshLocalize() override;
  void SetData(Data::QuestItem* record) override;
  void CompleteAllQuest() override { BaseQuest::CompleteAllQuest(); }

 private:
  void HandleEquip(int heroId, int slot, Data::RuneItem* rune);
  bool hasVictim_ = false;
};

class SpentQuest final : public BaseQuest {
 public:
  void Init() override;

 private:
  void HandleSpent(int amount);
};

class OnlineEventQuest final : public BaseQuest {
 public:
  void Init() override;
  void Reset() { currentCount(0); }

 private:
  void HandleSecond(engine::Component* sender, const std::any& param);
};

class SummonQuest final : public BaseQuest {
 public:
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;

 private:
  void HandleSummon(engine::Component* sender, const std::any& param);
};

class EnhanceQuest final : public BaseQuest {
 public:
  int levelRune = 0;  // the rune level to reach
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;

 private:
  void HandleEnhance(engine::Component* sender, const std::any& param);
};

class ComposeQuest final : public BaseQuest {
 public:
  void Init() override;
  void RefreshLocalize() override;
  void CompleteAllQuest() override;

 private:
  void HandleCompose(engine::Component* sender, const std::any& param);
};

class OnlineCheckInCountQuest final : public BaseQuest {
 public:
  void Init() override;
  void Reset() { currentCount(0); }
  // The count reached and the player is a VIP.
  bool IsComplete() const override;

 private:
  void HandleCheckIn(engine::Component* sender, const std::any& param);
};

class NewEnemyQuest final : public BaseQuest {
 public:
  std::vector<Data::UnitItem>* listEnemy = nullptr;
  std::vector<Data::UnitItem>* listTower = nullptr;
  void Init() override;

 private:
  void HandleStartGame();
  void HandleSpawned(BaseEnemy* enemy);
  void HandleBuilt(BaseTower* tower);
  void SubscribeLocked();
};

// An enemy's id and a tower's type number (-1 for none).
int EnemyId(const BaseEnemy* enemy);
int TowerTypeNumber(const BaseTower* tower);

// The rune a dispatcher parameter carries, or null for another type.
const Data::RuneItem* RuneParam(const std::any& param);
// The number of runes a list parameter carries, or -1 for another type.
int RuneListSize(const std::any& param);

}  // namespace Quest
