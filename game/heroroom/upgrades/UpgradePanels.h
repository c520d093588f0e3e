// The two tabs of the upgrade screen. Each draws five research lines of five
// levels (cell 5 x line + level) from the bought levels and the stars left,
// shows the chosen level's details, buys the next level of the chosen line
// and resets its lines. The tower tab spends normal stars; the power-up tab
// spends nightmare stars, and each of its lines is first unlocked once with
// crystals. Every paid handler tests again what it sells (the next level, the
// stars, the lock): a tap before the redraw buys nothing it should not.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/config/tables/LocalDataType.h"

namespace Data {
class Upgrade;
}

namespace engine {
class GameObject;
}

namespace HeroRoom {

class UpgradeItemUI;
class UpgradeScene;

class IUpgradePanel {
 public:
  virtual ~IUpgradePanel() = default;
  virtual void SetData() = 0;
  // True when a level was bought.
  virtual bool OnClickUpgrade() = 0;
  virtual void OnClickReset() = 0;
};

class UpgradePanel : public engine::Component, public IUpgradePanel {
 public:
  static constexpr int kLines = 5;
  static constexpr int kLevels = 5;

  engine::Handle<UpgradeScene> upgradeScene;
  std::vector<engine::Handle<UpgradeItemUI>> cells;
  int selectedCategory = 0;
  int selectedItem = 0;

  void SetData() override;
  bool OnClickUpgrade() override;
  void OnClickReset() override;
  virtual void CheckUnlock() = 0;
  void OnClickUpgradeItem(int line, int level, engine::SpriteRef picture);
  bool IsUpgradeAtLeastOne() const;

  // The bought level of a line, kept to 0..5 for drawing; -1 for a locked line.
  int BoughtForDrawing(int line) const;
  virtual bool IsLineLocked(int /*line*/) const { return false; }

 protected:
  virtual std::vector<Data::Upgrade>& Records() const = 0;
  virtual LocalDataType CostTable() const = 0;
  virtual int Spendable() const = 0;
  virtual void SetSpendable(int stars) const = 0;
  virtual const char* TextPrefix() const = 0;
  virtual std::string Describe(int line, int level, const std::string& format) const = 0;
};

class UpgradeTowerPanel final : public engine::ComponentT<UpgradeTowerPanel, UpgradePanel> {
 public:
  void CheckUnlock() override;

 protected:
  std::vector<Data::Upgrade>& Records() const override;
  LocalDataType CostTable() const override { return LocalDataType::TowerUpgradeStar; }
  int Spendable() const override;
  void SetSpendable(int stars) const override;
  const char* TextPrefix() const override { return "upgrade/"; }
  std::string Describe(int line, int level, const std::string& format) const override;
};

class UpgradePowerUpPanel final : public engine::ComponentT<UpgradePowerUpPanel, UpgradePanel> {
 public:
  std::vector<engine::Handle<engine::GameObject>> lockPowerUp;

  void CheckUnlock() override;
  bool IsLineLocked(int line) const override;
  // The chosen line's crystal price, or -1 without one.
  int UnlockPrice() const;
  void OnClickUnlock();

 protected:
  std::vector<Data::Upgrade>& Records() const override;
  LocalDataType CostTable() const override { return LocalDataType::PowerUpUpgradeStar; }
  int Spendable() const override;
  void SetSpendable(int stars) const override;
  const char* TextPrefix() const override { return "power_up_upgrade/"; }
  std::string Describe(int line, int level, const std::string& format) const override;
};

}  // namespace HeroRoom
