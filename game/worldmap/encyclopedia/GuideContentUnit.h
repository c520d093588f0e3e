// The encyclopedia's enemy and tower pages: a grid of icons, one per unit row,
// and the chosen unit's picture, name, description, skills and numbers. A
// unit the player has not met (the profile's guide section) shows the
// placeholder with a question sign, and its page hides name and numbers.
// Enemies are shown with the numbers of the chosen difficulty; the
// difficulty buttons post OnChangeDifficulty, on which the screen redraws the
// page. Selecting a met tower plays its voice.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/state/StartGameData.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine
class BaseUnitData;
class BaseToggleUI;

namespace Encyclopedia {

using Gameplay::DifficultyType;

// One icon of the grid; the toggle group keeps one on.
class GuideUnitItemUI final : public engine::ComponentT<GuideUnitItemUI, Content::BaseDataUI> {
 public:
  engine::Handle<engine::Image> guideIcon;
  engine::Handle<engine::Toggle> toggle;
  engine::Handle<engine::GameObject> questionMark;
  std::shared_ptr<BaseUnitData> unit;
  int _index = 0;

  void Awake() override;
  // Keeps the row (a unit row) and its place; the icon is the unit's guide
  // picture when met, else the placeholder with the question sign.
  void SetData(const std::any& data, int index) override;
  // On: a met tower's voice once, then the callback with the row and place.
  void OnChangedToggle(bool on);
  // As switching on, without the toggle's click sound and punch.
  void Select() override;
  // The references a clone of the template keeps pointing into itself.
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  BaseToggleUI* Feedback() const;
};

class GuideContentUnit final : public engine::ComponentT<GuideContentUnit, Content::BaseContentUI> {
 public:
  static constexpr const char* PROPERTIES_LOCK = "?";
  static constexpr const char* NAME_LOCK = "???";
  static constexpr const char* SKILL_LOCK = "???";
  static constexpr const char* kLockPicture = "UI/Battle/lock";

  // A unit row's numbers as the page shows them (the whole numbers truncated).
  struct UnitProperties {
    int health = 0, minDamage = 0, minRangeDamage = 0, maxDamage = 0, maxRangeDamage = 0, armor = 0, resistance = 0;
    float moveSpeed = 0, attackSpeed = 0, critRate = 0, critDamage = 0, range = 0;
    bool isLock = true;
    static UnitProperties From(const BaseUnitData* row, bool locked);
  };

  engine::Handle<engine::Text> _hpText, _atkText, _defText, _resText, _moveSpdText, _atkSpdText, _rangeText,
      _critRateText, _critDamageText;
  engine::Handle<engine::Text> _descriptionText, _skillText, _nameText;
  engine::Handle<engine::Image> _iconImage;
  engine::Handle<engine::ToggleGroup> _unitsToglgeGroup;
  engine::Handle<engine::Text> difficultyText;
  engine::Handle<engine::GameObject> difficultyPanel;
  DifficultyType selectedDifficulty = DifficultyType::NORMAL;
  int dataIndex = 0;

  // One icon per row (unit rows), each calling OnSelectUnit; then icon 0 is selected.
  void SetData(const std::vector<std::any>& list) override;
  void OnSelectUnit(const std::any& row, int index);
  void OnClickNextDifficulty();
  void OnClickPrevDifficulty();
  // Posts OnChangeDifficulty (the screen redraws the page) and selects the same entry again.
  void Refresh();

  // The index of the first map whose enemy list holds the enemy; -1 when none.
  static int GetMapHasEnemy(int enemyId);
  static DifficultyType NextDifficulty(DifficultyType difficulty);
  static DifficultyType PrevDifficulty(DifficultyType difficulty);
  // The skill line of a tower row: its two skill names joined by ", ", or "" without any.
  static std::string TowerSkillLine(int id, int level, int branch);

 private:
  void ShowEnemyInfo(const BaseUnitData& row, bool locked);
  void ShowTowerInfo(const BaseUnitData& row, bool locked, bool barracks);
  void ShowProperties(const UnitProperties& properties);
  void ShowPicture(const std::string& path);
  void ShowDifficulty();
};

}  // namespace Encyclopedia
