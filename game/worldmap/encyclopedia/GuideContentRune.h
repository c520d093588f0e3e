// The encyclopedia's rune page: one entry per rune kind, and for the chosen
// kind a preview of a rune at a chosen star and enhance level with its
// bonuses and its set bonus. Star and level wrap within 0 to the build's
// limits (LockScene LimitMaxStarRune, LimitMaxEnhanceRune); the preview
// starts at the top star and level.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine
namespace LocalData {
class RuneItemData;
}
class BaseToggleUI;

namespace Encyclopedia {

// The preview of one rune: its picture, "+level" and the star picture filled
// to (star + 1) / (top star + 1).
class RuneItem final : public engine::ComponentT<RuneItem, BaseButtonUI> {
 public:
  static constexpr const char* LEVEL_FORMAT = "+{0}";

  engine::Handle<engine::Text> _levelText;
  engine::Handle<engine::Image> _iconImage;
  engine::Handle<engine::Image> _starImage;

  void Init(const LocalData::RuneItemData* row, int level, int star);
};

// One rune kind of the list.
class GuideRuneItem final : public engine::ComponentT<GuideRuneItem, Content::BaseDataUI> {
 public:
  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::Toggle> _toggle;
  std::shared_ptr<LocalData::RuneItemData> _model;

  void Awake() override;
  void SetData(const std::any& data, int index) override;
  void OnChangedToggle(bool on);
  // As switching on, without the toggle's click sound and punch.
  void Select() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  BaseToggleUI* _baseToggle = nullptr;
};

class GuideContentRune final : public engine::ComponentT<GuideContentRune, Content::BaseContentUI> {
 public:
  static constexpr const char* RUNE_LEVEL_FORMAT = "{0} {1}";

  engine::Handle<RuneItem> _targetRune;
  engine::Handle<engine::Text> _runeNameText, _runeLevelText, _bonusValueText, _bonusValueText2, _bonusSetTitleText,
      _bonusSetValueText, _bonusSetValueText2;
  engine::Handle<engine::ToggleGroup> _toggleGroup;
  engine::Handle<engine::GameObject> _starsRoot;
  int _star = 0;
  int _level = 0;
  bool isInit = false;
  std::shared_ptr<LocalData::RuneItemData> _currRuneType;

  // Shows the stars and the level.
  void Start() override;
  // One entry per rune row; the first call starts the preview at the top
  // star and level; then entry 0 is selected.
  void SetData(const std::vector<std::any>& list) override;
  void Init();
  void OnSlect(const std::any& row, int index);
  void OnAddRuneStarButtonClick(int offset);
  void OnChangeRuneStarButtonClick(int star) { ChangeRuneStar(star); }
  void ChangeRuneStar(int star);
  void OnAddRuneLevelButtonClick(int offset);

  static int MaxStar();
  static int MaxLevel();
  // (offset + value + top + 1) mod (top + 1): wraps within 0 to top.
  static int Wrap(int value, int offset, int top);

 private:
  void ShowStars();
  void ShowLevel();
  void ShowRune();
  void ShowBonus();
  void ShowBonusSet();
};

}  // namespace Encyclopedia
