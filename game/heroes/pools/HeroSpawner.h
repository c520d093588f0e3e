// The battle's pool of hero units by hero id, and the list of heroes in play.
// Getting takes a parked hero of the id or makes one from "Heros/hero_<id>";
// it comes out inactive (the caller places, activates and inits it). A hero
// stays in play while it lies dead. It registers itself as the battle's hero
// pool when it wakes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/battle/hooks/BattleHooks.h"

class BaseHero;

class HeroSpawner : public engine::ComponentT<HeroSpawner>, public Gameplay::IHeroPool {
 public:
  static inline HeroSpawner* Instance = nullptr;

  std::vector<BaseHero*> listHero;        // parked, in return order
  std::vector<BaseHero*> listActiveHero;  // handed out, in hand-out order

  HeroSpawner() = default;
  // A copy is a new, empty pool.
  HeroSpawner(const HeroSpawner& other) : engine::ComponentT<HeroSpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  BaseHero* GetHeroUnit(int id);
  BaseHero* GetHeroActive(int id) const;
  void PushHeroUnit(BaseHero* hero);

  // The battle's view.
  BaseUnit* GetHero(int id) override;
  void PushHero(BaseUnit* hero) override;
  void PreloadHero(int id) override;

 private:
  BaseHero* InstantiateHero(int id);
  // The battle's end: from here on kills give no experience (the result is being taken).
  void HandleFinishGame(bool isVictory);
};
