// The scripted player's hands in a battle: taps on the HUD, the camera and
// the map as a player makes them, and the plan it follows once a second of
// battle time (where to build, what to raise, where heroes stand, when the
// skills go and the waves are called). Shared by the late-campaign check and
// the campaign through the real screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine
namespace Gameplay {
class TowerPointController;
}
class BaseEnemy;
class BaseHero;

namespace Playthrough {

// What a map's plan asks of the player (defaults: the whole defence).
struct BattlePlan {
  std::string kinds = "0123";  // build slots of the new towers, in turn
  int core = 8;                // towers built before the first upgrade
  int maxTowers = 99;          // build points used at most
  bool callEarly = true;       // call waves while the field is clear
  bool powerUps = false;       // meteor, frost, then the guardian at the leading enemy once lives are lost
  bool defend = true;          // false: no tower, no hero, no skill, no power-up (the no-defence pass)
  int extraGold = 0;           // added at the start (or taken): how far a map is from won or lost
  bool trace = false;
};

// The waves of a campaign map as the wave reader gives them (normal difficulty).
struct WavePlan {
  double exp = 0;                  // the experience its enemies give
  std::vector<double> waveHealth;  // each wave's enemies' health
  static WavePlan Read(int firstMap, int lastMap);
};

// The battle's end and its margins.
struct Outcome {
  int map = 0;
  int won = -1;  // -1 not ended
  int lives = 0, totalLives = 0, towers = 0, seconds = 0, heroDeaths = 0, casts = 0, gold = 0, powerUps = 0;
  int wave = 0, waves = 0;
  float waveAlive = 0;  // the enemies' health alive at the end, a share of the last wave's
};

// Taps through the engine's input, a few frames after each.
class Hands {
 public:
  explicit Hands(engine::Engine& e) : e_(e) {}
  // While `halt` holds, taps and drags are left out (the battle is over and its result is up).
  void SetHalt(std::function<bool()> halt) { halt_ = std::move(halt); }
  engine::Engine& engine() { return e_; }
  void Frames(int n);
  void Tap(engine::Vec2 screen);
  engine::Vec2 ScreenOf(engine::Vec3 world);
  void TapButton(engine::Button* button);
  // Drags the battle's map until `world` is well inside the view (or the map's edge stops it).
  void Pan(engine::Vec3 world);

 private:
  bool Halted() const { return halt_ && halt_(); }
  engine::Engine& e_;
  std::function<bool()> halt_;
};

// Plays one battle already set up: Begin once, then Second each second of
// battle time until it ends; Finish reads the margins.
class BattleBot {
 public:
  BattleBot(engine::Engine& e, int mapId, BattlePlan plan);
  void SetHalt(std::function<bool()> halt) { hands_.SetHalt(std::move(halt)); }
  void Begin();
  void Second();
  Outcome Finish(int won);

  // The health of the enemies alive now.
  static double HealthAlive();
  int seconds() const { return second_; }

 private:
  bool TapSlot(size_t i);
  void Order(Gameplay::TowerPointController& p, size_t slot);
  void CallWave();
  std::vector<Gameplay::TowerPointController*> PointsByReach(int gates);
  BaseHero* Hero(size_t slot);
  size_t HeroSlots() const;
  void MoveHero(size_t slot, engine::Vec3 to);
  bool CastSkill(size_t slot, engine::Vec3 at);
  BaseEnemy* NearestEnemy(engine::Vec3 to, float within);
  size_t KindFor(size_t n) const;
  BaseEnemy* LeadingEnemy();
  bool UsePowerUp(int id, engine::Vec3 at);
  void PowerUps();
  void Buy();

  Hands hands_;
  int mapId_;
  BattlePlan plan_;
  WavePlan waves_;
  Outcome out_;
  std::vector<Gameplay::TowerPointController*> points_;
  std::vector<engine::Vec3> posts_;
  std::vector<bool> wasDead_;
  std::vector<bool> done_;  // built towers with nothing left to buy
  size_t next_ = 0;
  int second_ = 0;
  int livesBefore_ = 0;
  std::vector<BaseEnemy*> enemies_;
};

}  // namespace Playthrough
