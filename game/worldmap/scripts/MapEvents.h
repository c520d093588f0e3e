// The scripts of the later campaign maps. Maps 1 to 4 present their new
// towers in "NewTowerPopupScene" on campaign plays until the map has its first
// star (never in a hero trial, tournament or challenge); maps 3 and 4 also
// keep their elf guards idle. Map 7 shows its herald when the first wave from
// gate 2 comes, for eight seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "game/battle/map/MapEvent.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace MapScripts {

// The shared notice; each map's class names its index.
class NewTowerNotice : public engine::ComponentT<NewTowerNotice, Map::MapEvent> {
 public:
  // The popup's description key and the tower pictures it shows.
  std::string newTowerKey;
  std::vector<std::string> newTowerPictures;
  // An object whose soldiers (the map's elf guards) stand idle.
  engine::Handle<engine::GameObject> elfGuard;
  bool shown = false;  // the notice was opened this play

  virtual int MapIndex() const { return -1; }
  void Init() override;
  void HandleSSCallBackDelegate();
  void HandleSSCallBackDelegate1();

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("newTowerKey", newTowerKey);
    v.Field("newTowerPictures", newTowerPictures);
    v.Field("elfGuard", elfGuard);
  }
};

class MapEvent1 : public engine::ComponentT<MapEvent1, NewTowerNotice> {
 public:
  int MapIndex() const override { return 1; }
};
class MapEvent2 : public engine::ComponentT<MapEvent2, NewTowerNotice> {
 public:
  int MapIndex() const override { return 2; }
};
class MapEvent3 : public engine::ComponentT<MapEvent3, NewTowerNotice> {
 public:
  int MapIndex() const override { return 3; }
};
class MapEvent4 : public engine::ComponentT<MapEvent4, NewTowerNotice> {
 public:
  int MapIndex() const override { return 4; }
};

class MapEvent7 : public engine::ComponentT<MapEvent7, Map::MapEvent> {
 public:
  static constexpr int kGate = 2;
  static constexpr float kShowSeconds = 8;
  engine::Handle<engine::Animator> myAnim;
  bool listening = false;

  void Init() override;
  void OnDestroy() override;
  void EventManager_NewWaveStarted(int wave);
  void StopAnim();

  void VisitFields(engine::FieldVisitor& v) override { v.Field("myAnim", myAnim); }
};

}  // namespace MapScripts
