// The five power-ups of the battle's item bag. Each is a component of its
// template "Items/item_<id>" (id = its row of the item table); the bag hands
// it its row once per battle and calls Init with the tapped point. An item
// only turns the tap into objects of the pools: meteors, a nova, a ward, a
// mine, or the guardian hero of the heroes part.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "engine/core/Routine.h"
#include "game/battle/hooks/ItemHooks.h"
#include "game/config/units/PowerUpData.h"

namespace engine {
class Engine;
}

namespace PowerUp {

class IGuardianHero;

class BaseItem : public engine::Component, public Gameplay::IBattleItem {
 public:
  int id = 0;
  std::string myName;
  float cooldown = 0;
  int cost = 0;
  std::string myIcon;
  std::string description;

  int Id() const override { return id; }
  float Cooldown() const override { return cooldown; }
  std::string Icon() const override { return myIcon; }
  void SetData(const LocalData::PowerUpItemData& row) override;
  void Init(engine::Vec3) override {}

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // The kind's own row, copied; null (logged once) when the row is of another type.
  template <class Row>
  std::shared_ptr<Row> Keep(const LocalData::PowerUpItemData& row) {
    if (const auto* typed = dynamic_cast<const Row*>(&row)) return std::make_shared<Row>(*typed);
    LogWrongRow();
    return nullptr;
  }
  void LogWrongRow() const;
};

class MeteorItem : public engine::ComponentT<MeteorItem, BaseItem> {
 public:
  static constexpr engine::Vec3 METEOR_POS{0, 10, 0};
  static constexpr float kInterval = 0.15f;
  int myMeteor = 16;
  std::shared_ptr<LocalData::MeteorItemData> data;

  void SetData(const LocalData::PowerUpItemData& row) override;
  void Init(engine::Vec3 position) override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine Shower(int meteor, engine::Vec3 point, LocalData::MeteorItemData row);
  std::string tag_;
};

class FrozenItem : public engine::ComponentT<FrozenItem, BaseItem> {
 public:
  int myBullet = 4;
  std::shared_ptr<LocalData::FrozenItemData> frozenItemData;

  void SetData(const LocalData::PowerUpItemData& row) override;
  void Init(engine::Vec3 position) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class HealingWardItem : public engine::ComponentT<HealingWardItem, BaseItem> {
 public:
  int myWard = 3;
  std::shared_ptr<LocalData::HealingWardItemData> data;

  void SetData(const LocalData::PowerUpItemData& row) override;
  void Init(engine::Vec3 position) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class GalioItem : public engine::ComponentT<GalioItem, BaseItem> {
 public:
  std::shared_ptr<LocalData::GalioItemData> galioItemData;

  void SetData(const LocalData::PowerUpItemData& row) override;
  void Init(engine::Vec3 position) override;
  // A listener left on the hero by a destroyed item is dropped by the event itself.
  void HandleOnHeroBeginAttack();
};

class LandMineItem : public engine::ComponentT<LandMineItem, BaseItem> {
 public:
  int myLandMine = 5;
  std::shared_ptr<LocalData::LandMineItemData> data;

  void SetData(const LocalData::PowerUpItemData& row) override;
  void Init(engine::Vec3 position) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The bag's source of item objects: the item templates, made once per
// battle scene on first asking (a new scene makes them again).
class BattleItems final : public Gameplay::IBattleItems {
 public:
  explicit BattleItems(engine::Engine& engine) : engine_(engine) {}
  Gameplay::IBattleItem* Item(int id) override;

  // Registers every bullet, item and map-object component with the
  // templates, this source with the item bag and the tappables with the camera.
  static void Install(engine::Engine& engine);
  static void Uninstall();
  // The item, power-up area and map-object components only.
  static void RegisterComponents(engine::Engine& engine);

 private:
  engine::Engine& engine_;
  std::array<engine::Handle<BaseItem>, kPowerTypeCount> items_{};
  std::array<bool, kPowerTypeCount> refused_{};
};

}  // namespace PowerUp
