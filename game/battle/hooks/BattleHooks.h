// What the battle asks of the parts of the game built after it: the units,
// their pools, the effects, the tournament scorer. Each is a small interface
// that the later part implements and registers (BattleHooks::enemyPool = &x)
// and clears when it goes. With none registered the battle does the least, as
// noted on each member. Main thread only.
//
// The battle events carry BaseEnemy*, BaseUnit* and BaseTower*, classes of the
// later parts. The battle treats those pointers as opaque keys and reaches
// what it needs through BattleHooks::units, which the units part implements
// with a static_cast (its classes derive from the views below); tests' fakes
// hand out their own addresses as the keys.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class BaseEnemy;
class BaseTower;
class BaseUnit;
namespace Skill {
class BaseSkill;
}

namespace Map {
class WayPoint;
}

namespace Gameplay {

class EnemySpawnInfo;
class HeroButton;
class IUnitWatcher;
class SkillButton;
class TowerPointController;

// What the battle reads of and does to an enemy.
class IBattleEnemy {
 public:
  virtual ~IBattleEnemy() = default;
  virtual int Id() const = 0;
  virtual int Cost() const = 0;  // lives lost at the gate
  virtual int GoldDrop() const = 0;
  virtual int GemDrop() const = 0;        // centre of the gems a kill may drop
  virtual int ChanceDropGem() const = 0;  // percent
  virtual engine::Vec3 Position() const = 0;
  virtual engine::Vec3 EffectPoint() const = 0;  // offset of drop effects from the position
  // Starts the pooled enemy walking the lane from its first point.
  virtual void Init(const Map::WayPoint& lane) = 0;
  virtual void SetGate(int gate) = 0;
};

// What the battle reads of and does to a tower (or a tower template).
class IBattleTower {
 public:
  virtual ~IBattleTower() = default;
  virtual int Id() const = 0;  // 0 archer, 1 barracks, 2 mage, 3 golem, 4 elf barracks
  virtual int Level() const = 0;
  virtual int Branch() const = 0;
  virtual int Cost() const = 0;  // gold to build or upgrade to this tower
  virtual int SellValue() const = 0;
  virtual bool Unsellable() const = 0;
  // The first map's lesson keeps its towers: no sale offered.
  virtual void SetUnsellable(bool value) = 0;
  virtual bool CanAttack() const = 0;  // false for a preview never initialised
  virtual bool HasTroops() const = 0;
  virtual std::string Icon() const = 0;
  // Templates of the next level, one per branch (0 to 2).
  virtual std::vector<BaseTower*> NextLevelTowers() const = 0;
  // Tower skills of the last level: count, learned level (-1 to 2), price per level, the skill itself.
  virtual int SkillCount() const = 0;
  virtual int SkillLevel(int index) const = 0;
  virtual int SkillPrice(int index, int level) const = 0;
  virtual std::string SkillIcon(int index) const = 0;
  virtual Skill::BaseSkill* SkillAt(int index) const = 0;
  // The build point it stands on, or null.
  virtual TowerPointController* Point() const = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual void InitTower(TowerPointController& point) = 0;
  virtual void OnUpgrade(int branch) = 0;
  virtual void OnSell() = 0;
  virtual void OnUpgradeSkill(int index) = 0;
  // Troop towers: the rally tap and its cancellation.
  virtual void HandleOnRallyDone(engine::Vec3 position, bool isSuccess) = 0;
  virtual void HandleOnRallyCancel() = 0;
  // The name the menus and panels show (a template's name is set in the player's language at start).
  virtual void SetName(const std::string& /*name*/) {}
};

// What the battle reads of and does to a hero.
class IBattleHero {
 public:
  virtual ~IBattleHero() = default;
  virtual int Id() const = 0;
  virtual float Exp() const = 0;
  virtual int Level() const = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual void SetActive(bool active) = 0;
  virtual void InitHero(bool isStart) = 0;
  // Binds the hero to its HUD buttons (either may be null).
  virtual void BindButtons(HeroButton* hero, SkillButton* skill) = 0;
};

// What the HUD's unit panel shows of a unit. A barracks shows its soldier's
// full values in the body rows (health, armour, resistance, move speed);
// other towers hide those rows.
struct UnitPanelStats {
  enum class Kind { Unit, Barracks, Tower };
  Kind kind = Kind::Unit;
  std::string avatar, name, tag;
  float health = 0, maxHealth = 0, armor = 0, resistance = 0, moveSpeed = 0;
  float minDamage = 0, maxDamage = 0, minRangedDamage = 0, maxRangedDamage = 0;
  float attackRange = 0, attackSpeed = 0;
  // Whether the close and the ranged damage are magic (else physical).
  bool magicDamage = false, magicRangedDamage = false;
};

// Opaque event pointers to the views above; null when the pointer is not of that kind.
class IBattleUnits {
 public:
  virtual ~IBattleUnits() = default;
  virtual IBattleEnemy* Enemy(BaseEnemy* enemy) const = 0;
  virtual IBattleTower* Tower(BaseTower* tower) const = 0;
  virtual IBattleHero* Hero(BaseUnit* unit) const = 0;
  // The tower a unit pointer stands for (a tower selected on the map), or null.
  virtual BaseTower* AsTower(BaseUnit* unit) const = 0;
  virtual BaseUnit* AsUnit(BaseTower* tower) const = 0;
  // A tower skill's gold price at that level (0 to 2).
  virtual int SkillPrice(Skill::BaseSkill* skill, int level) const = 0;
  // The unit an object of the battlefield carries (its body, or the parent of a soldier's body), or null.
  virtual BaseUnit* UnitOn(engine::GameObject& object) const = 0;
  // The unit's own reaction to a tap: a tower opens its point's menu, others are shown in the HUD.
  virtual void SelectUnit(BaseUnit* unit) = 0;
  // The HUD follows the unit it shows: the watcher hears of its death until Unwatch.
  // While watched, a hit taken or dealt reaches OnWatchedUnitChanged.
  virtual void Watch(BaseUnit* unit, IUnitWatcher* watcher) = 0;
  virtual void Unwatch(BaseUnit* unit, IUnitWatcher* watcher) = 0;
  // Fills what the unit panel shows; false when the unit has nothing to show.
  // `out` is reused between calls, so assigning its strings does not allocate.
  virtual bool PanelStats(BaseUnit* /*unit*/, UnitPanelStats& /*out*/) const { return false; }
};

class IUnitWatcher {
 public:
  virtual ~IUnitWatcher() = default;
  virtual void OnWatchedUnitKilled(BaseUnit* unit) = 0;
  // The unit took or dealt damage.
  virtual void OnWatchedUnitChanged(BaseUnit* /*unit*/) {}
};

// The tappable map objects (tags "pineal_explode", "frozen_flower", and
// untagged creatures that react to a tap, such as the sheep).
class IMapObjectTaps {
 public:
  virtual ~IMapObjectTaps() = default;
  // False when the object carries no tappable component.
  virtual bool OnTap(engine::GameObject& object) = 0;
};

class IEnemyPool {
 public:
  virtual ~IEnemyPool() = default;
  // An enemy of that id with the entry's increases; null when the pool cannot give one.
  virtual BaseEnemy* GetEnemy(int id, const EnemySpawnInfo& entry) = 0;
  virtual void PreLoadEnemy(int id) = 0;
  // Picks the enemy stat set for the mode and difficulty.
  virtual void SetEnemyType() = 0;
};

class ITowerPool {
 public:
  virtual ~ITowerPool() = default;
  // A tower object of that kind, or null when its template is missing.
  virtual BaseTower* GetTower(int id, int level, int branch) = 0;
  // The object template of that kind (its cost, icon and next levels), or null.
  virtual BaseTower* Template(int id, int level, int branch) = 0;
  virtual void PushTower(BaseTower* tower) = 0;
};

class IHeroPool {
 public:
  virtual ~IHeroPool() = default;
  // The pooled hero of that id, or null when its template is missing.
  virtual BaseUnit* GetHero(int id) = 0;
  virtual void PushHero(BaseUnit* hero) = 0;
  virtual void PreloadHero(int id) = 0;
};

// Pooled effects the battle shows: 2 selection ring, 18 gem and gold counter,
// 69 kill, 94 final-wave banner, and the HUD's rally and target marks.
class IEffectPool {
 public:
  virtual ~IEffectPool() = default;
  virtual void ShowEffect(int id, engine::Vec3 position, float lifeTime) = 0;
  // Effect 18 counting `amount` gems or gold.
  virtual void ShowCounter(engine::Vec3 position, int amount, bool isGold) = 0;
  // Takes and returns bullets, effects and the guardian hero so the battle does not stall later.
  virtual void PreloadPowerUps() = 0;
};

// The bullet pool: the battle takes and returns the power-up bullets once at
// set-up, so their first use does not load a template.
class IBulletPool {
 public:
  virtual ~IBulletPool() = default;
  virtual void PreloadBullet(int id) = 0;
};

// The in-battle tournament scorer.
class ITournamentMode {
 public:
  virtual ~ITournamentMode() = default;
  virtual void Init(bool isActive) = 0;
  virtual void ListenerEvent(bool isActive) = 0;
  virtual void Clear() = 0;
  virtual void Update(float deltaTime) = 0;
  // The battle's tournament result record, posted with TOURNAMENT_RESULT and
  // handed to "TournamentResultScene"; the battle does not read it.
  virtual std::any GetResultEndGameData() const = 0;
};

// The tutorial's pointer popup, while it is open.
class ITutorialPointer {
 public:
  virtual ~ITutorialPointer() = default;
  // The pointer's screen position (pixels); false while no pointer popup is open.
  virtual bool PointerScreenPosition(engine::Vec3& out) const = 0;
};

struct BattleHooks {
  // None: battle events about units are ignored (no gold, no lives lost).
  static inline IBattleUnits* units = nullptr;
  // None: no enemy spawns (logged once per wave).
  static inline IEnemyPool* enemyPool = nullptr;
  // None: build points stay empty, build buttons hidden.
  static inline ITowerPool* towerPool = nullptr;
  // None: no hero enters the battle.
  static inline IHeroPool* heroPool = nullptr;
  // None: effects are not shown.
  static inline IEffectPool* effects = nullptr;
  // None: nothing is preloaded.
  static inline IBulletPool* bullets = nullptr;
  // None: tournament battles are not scored.
  static inline ITournamentMode* tournament = nullptr;
  // None: taps on map objects do nothing.
  static inline IMapObjectTaps* mapObjects = nullptr;
  // None: a tap lands where the finger is, tutorial or not.
  static inline const ITutorialPointer* tutorial = nullptr;

  static IBattleEnemy* Enemy(BaseEnemy* e) { return units && e ? units->Enemy(e) : nullptr; }
  static IBattleTower* Tower(BaseTower* t) { return units && t ? units->Tower(t) : nullptr; }
  static IBattleHero* Hero(BaseUnit* u) { return units && u ? units->Hero(u) : nullptr; }

  static void Clear() {
    units = nullptr;
    enemyPool = nullptr;
    towerPool = nullptr;
    heroPool = nullptr;
    effects = nullptr;
    bullets = nullptr;
    tournament = nullptr;
    mapObjects = nullptr;
    tutorial = nullptr;
  }
};

}  // namespace Gameplay
