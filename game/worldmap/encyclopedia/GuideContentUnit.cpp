/*
 * Runs the page shared by enemies and towers. Each icon holds a row, and selecting it passes the
 * row and its index through a callback to OnSelectUnit, which finds the type, checks the lock and
 * fills the picture, the texts and the property rows. Because both kinds use the same labels, each
 * path must set again whatever the other may have hidden. Changing the difficulty posts an event
 * and then selects the remembered index again.
 */
#include "game/worldmap/encyclopedia/GuideContentUnit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/config/ConfigStatics.h"
#include "game/config/units/TowerData.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Guide.h"
#include "game/worldmap/encyclopedia/GuideTowerVoices.h"

namespace Encyclopedia {

namespace {

// A dynamic_cast of null gives null, so both helpers accept the result of RowOf unchecked.
const BaseEnemyData* AsEnemy(const BaseUnitData* row) { return dynamic_cast<const BaseEnemyData*>(row); }
const BaseTowerData* AsTower(const BaseUnitData* row) { return dynamic_cast<const BaseTowerData*>(row); }

// The value must hold a shared pointer to BaseUnitData itself. One to a derived row type does not
// match and gives null.
std::shared_ptr<BaseUnitData> RowOf(const std::any& data) {
  if (const auto* row = std::any_cast<std::shared_ptr<BaseUnitData>>(&data)) return *row;
  return nullptr;
}

// Enemies are looked up by their Id, but towers by their position in the list, so the order of the
// tower list matters for the locks.
bool EnemyUnlocked(int id) { return Data::BaseUser::Instance().GuideData().CheckUnlockEnemy(id); }
bool TowerUnlocked(int index) { return Data::BaseUser::Instance().GuideData().CheckUnlockTower(index); }

// The row holding a value text (its label and value) shown or hidden.
void ShowRow(const engine::Handle<engine::Text>& text, bool shown) {
  // A text without a parent is switched itself.
  if (!text) return;
  engine::GameObject* row = text->gameObject().parent();
  (row ? *row : text->gameObject()).SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& text, std::string_view value) {
  if (text) text->SetText(value);
}

// A key's text, or "" where no language has it.
std::string TextOrEmpty(const std::string& key) {
  // GetText hands back the key when it finds no text, which is how a missing entry is recognised.
  std::string text = LocalizeUtils::GetText(key);
  return text == key ? std::string() : text;
}

std::string Number(float value) { return engine::ToText(engine::FormatArg(value)); }

// Two decimals followed by the word in brackets: 1.5 gives "1.50 (word)". A failed format gives an
// empty text.
std::string ValueWithWord(float value, const std::string& word) {
  return engine::Format("{0:0.00} ({1})", {value, word}).value_or(std::string());
}

}  // namespace

// ---- an icon ----

BaseToggleUI* GuideUnitItemUI::Feedback() const { return gameObject().GetComponent<BaseToggleUI>(); }

// An assigned toggle is kept; otherwise the one on the same object is used. Without either, the
// icon cannot be selected by a tap.
void GuideUnitItemUI::Awake() {
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  engine::Handle<GuideUnitItemUI> self(this);
  toggle->onValueChanged().AddListener([self](bool on) {
    if (self) self->OnChangedToggle(on);
  });
}

// Stores the row and index for later selection, then draws the icon. A row that is neither enemy
// nor tower returns before the picture and the mark are touched.
void GuideUnitItemUI::SetData(const std::any& data, int index) {
  Content::BaseDataUI::SetData(data, index);
  unit = RowOf(data);
  _index = index;
  std::string picture;
  bool unlocked = false;
  if (const BaseEnemyData* enemy = AsEnemy(unit.get())) {
    unlocked = EnemyUnlocked(enemy->Id);
    picture = PathUtils::GuideEnemyIcon(enemy->Id);
  } else if (const BaseTowerData* tower = AsTower(unit.get())) {
    unlocked = TowerUnlocked(index);
    // Level plus branch gives the picture's number: level 3 on branch 1 uses number 4.
    // ShowTowerInfo does the same sum, so the icon and the large picture agree.
    picture = PathUtils::GuideTowerIcon(tower->Id, tower->level + tower->branch);
  } else {
    return;
  }
  if (guideIcon) guideIcon->SetSprite(PathUtils::LoadPicture(unlocked ? picture : PathUtils::GuideUnknown(), true));
  if (questionMark) questionMark->SetActive(!unlocked);
}

void GuideUnitItemUI::OnChangedToggle(bool on) {
  if (on) {
    const BaseTowerData* tower = AsTower(unit.get());
    // The voice is played for unlocked towers, and skipped when the sound manager or the loaded
    // voices are absent.
    if (tower && TowerUnlocked(_index) && SoundManager::Instance && GuideTowerVoices::Instance())
      SoundManager::Instance->PlayVoiceSound(
          GuideTowerVoices::Instance()->GetTowerVoice(tower->Id, tower->level, tower->branch));
    if (callback) callback(std::any(unit), _index);
  }
  // Select may call this method directly, so the toggle is brought in line here. The variant
  // without notification keeps this from reporting back into the same method.
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// Mutes the toggle's click sound and animation for a selection made by code and restores both
// flags afterwards. A tower's voice is not covered by these flags and still plays.
void GuideUnitItemUI::Select() {
  BaseToggleUI* feedback = Feedback();
  const bool sound = feedback && feedback->IsSound;
  const bool animation = feedback && feedback->IsAnimation;
  if (feedback) feedback->IsSound = feedback->IsAnimation = false;
  if (toggle && !toggle->isOn())
    toggle->SetIsOn(true);  // reports to OnChangedToggle
  else
    OnChangedToggle(true);
  if (feedback) {
    feedback->IsSound = sound;
    feedback->IsAnimation = animation;
  }
}

void GuideUnitItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("guideIcon", guideIcon);
  visitor.Field("toggle", toggle);
  visitor.Field("questionMark", questionMark);
}

// ---- the page ----

GuideContentUnit::UnitProperties GuideContentUnit::UnitProperties::From(const BaseUnitData* row, bool locked) {
  // A missing row counts as locked and keeps the default values.
  UnitProperties p;
  p.isLock = locked || !row;
  if (!row) return p;
  // The casts cut off the fraction, so 12.9 is shown as 12. The numbers are copied for a locked
  // row too, because ShowProperties uses the damage to decide whether the attack row appears.
  p.health = static_cast<int>(row->health);
  p.minDamage = static_cast<int>(row->minDamage);
  p.minRangeDamage = static_cast<int>(row->minRangedDamage);
  p.maxDamage = static_cast<int>(row->maxDamage);
  p.maxRangeDamage = static_cast<int>(row->maxRangedDamage);
  p.armor = static_cast<int>(row->armor);
  p.resistance = static_cast<int>(row->resistance);
  p.moveSpeed = row->moveSpeed;
  p.attackSpeed = row->attackSpeed;
  p.critRate = row->critChance;
  p.critDamage = row->critDamage;
  p.range = row->attackRange;
  return p;
}

// The callbacks and the toggle group have to be in place before Select(0), since the first
// selection reaches OnSelectUnit through them.
void GuideContentUnit::SetData(const std::vector<std::any>& list) {
  Content::BaseContentUI::SetData(list);
  engine::Handle<GuideContentUnit> self(this);
  for (size_t i = 0; i < listItemUI.size() && i < list.size(); ++i) {
    auto* icon = dynamic_cast<GuideUnitItemUI*>(listItemUI[i].Get());
    if (!icon) continue;
    icon->callback = [self](const std::any& row, int index) {
      if (self) self->OnSelectUnit(row, index);
    };
    if (icon->toggle && icon->toggle->group() != _unitsToglgeGroup.Get()) icon->toggle->SetGroup(_unitsToglgeGroup.Get());
  }
  if (list.empty()) {
    // An empty value has no row, so the page falls through to its blank state instead of keeping
    // the last unit.
    OnSelectUnit({}, 0);
    return;
  }
  Select(0);
}

// The index is remembered for Refresh and is also what the tower lock is checked with.
void GuideContentUnit::OnSelectUnit(const std::any& data, int index) {
  dataIndex = index;
  const std::shared_ptr<BaseUnitData> row = RowOf(data);
  if (const BaseEnemyData* enemy = AsEnemy(row.get())) {
    const bool locked = !EnemyUnlocked(enemy->Id);
    ShowEnemyInfo(*enemy, locked);
    if (difficultyPanel) difficultyPanel->SetActive(true);
    ShowProperties(UnitProperties::From(enemy, locked));
  } else if (const BaseTowerData* tower = AsTower(row.get())) {
    const bool locked = !TowerUnlocked(index);
    // The tower with Id 1 is the one that also shows health, armour and resistance.
    ShowTowerInfo(*tower, locked, tower->Id == 1);
    if (difficultyPanel) difficultyPanel->SetActive(false);
    ShowProperties(UnitProperties::From(tower, locked));
  } else {
    if (_iconImage) _iconImage->SetSprite(nullptr);
    SetText(_nameText, NAME_LOCK);
    SetText(_skillText, SKILL_LOCK);
    SetText(_descriptionText, "");
    ShowProperties(UnitProperties::From(nullptr, true));
  }
}

void GuideContentUnit::ShowPicture(const std::string& path) {
  if (_iconImage) _iconImage->SetSprite(PathUtils::LoadPicture(path, true));
}

void GuideContentUnit::ShowEnemyInfo(const BaseUnitData& row, bool locked) {
  // Shows the rows again that a tower selected earlier may have hidden.
  for (const auto* text : {&_moveSpdText, &_hpText, &_defText, &_resText}) ShowRow(*text, true);
  const std::string id = std::to_string(row.Id);
  if (locked) {
    ShowPicture(kLockPicture);
    // Map indices start at 0 and the text counts from 1, so an enemy found at index 4 is announced
    // with 5.
    SetText(_descriptionText, LocalizeUtils::GetFormattedText("default/guide_unlock_enemy", {1 + GetMapHasEnemy(row.Id)}));
    SetText(_skillText, SKILL_LOCK);
    SetText(_nameText, NAME_LOCK);
    return;
  }
  ShowPicture(PathUtils::GuideEnemyIcon(row.Id));
  SetText(_descriptionText, LocalizeUtils::GetText("enemy/enemy_details" + id));
  SetText(_skillText, LocalizeUtils::GetText("enemy/enemy_skill_" + id));
  SetText(_nameText, LocalizeUtils::GetText("enemy/enemy_name" + id));
}

void GuideContentUnit::ShowTowerInfo(const BaseUnitData& row, bool locked, bool barracks) {
  ShowRow(_moveSpdText, false);
  // Switched in both directions, so a tower without these values also clears the rows left visible
  // by an enemy.
  for (const auto* text : {&_hpText, &_defText, &_resText}) ShowRow(*text, barracks);
  if (locked) {
    ShowPicture(kLockPicture);
    SetText(_descriptionText, LocalizeUtils::GetText("default/guide_unlock_tower"));
    SetText(_skillText, SKILL_LOCK);
    SetText(_nameText, NAME_LOCK);
    return;
  }
  // The cast relies on the caller: OnSelectUnit passes a row here after AsTower has confirmed its
  // type.
  const auto& tower = static_cast<const BaseTowerData&>(row);
  const int dataRow = tower.level + tower.branch;
  // Tower 2 at level 3 on branch 1 gives the suffix "2_4" for both its name and its description.
  const std::string s = std::to_string(tower.Id) + "_" + std::to_string(dataRow);
  ShowPicture(PathUtils::GuideTowerIcon(tower.Id, dataRow));
  SetText(_nameText, LocalizeUtils::GetText("tower/tower_name_" + s));
  SetText(_descriptionText, LocalizeUtils::GetText("tower/tower_description_" + s));
  SetText(_skillText, TowerSkillLine(tower.Id, tower.level, tower.branch));
}

// Builds the keys of up to two skill names. For id 2, level 3 and branch 1, k is 4 and the keys
// end in "2_4_0" and "2_4_1".
std::string GuideContentUnit::TowerSkillLine(int id, int level, int branch) {
  const int k = branch == 1 ? level + 1 : level;
  const std::string prefix = "tower/tower_skill_name_" + std::to_string(id) + "_" + std::to_string(k) + "_";
  const std::string first = TextOrEmpty(prefix + "0");
  const std::string second = TextOrEmpty(prefix + "1");
  // With one name missing, the sum is just the other one, without a comma; with both missing it is
  // empty.
  if (first.empty() || second.empty()) return first + second;
  return first + ", " + second;
}

// Fills the labels but decides the visibility of the attack row alone; the other rows were set by
// ShowEnemyInfo or ShowTowerInfo before.
void GuideContentUnit::ShowProperties(const UnitProperties& p) {
  ShowDifficulty();
  const bool attack = p.minDamage > 0 || p.minRangeDamage > 0;
  ShowRow(_atkText, attack);
  // Every value gets the same placeholder, and the return keeps the real numbers of a locked unit
  // off the page.
  if (p.isLock) {
    // One shared text rather than the literal per label: keeps GCC 12's false restrict warning out of the optimised build.
    static const std::string locked(PROPERTIES_LOCK);
    for (const auto* text : {&_hpText, &_atkText, &_defText, &_resText, &_moveSpdText, &_atkSpdText, &_rangeText,
                             &_critRateText, &_critDamageText})
      SetText(*text, locked);
    return;
  }
  SetText(_hpText, Number(static_cast<float>(p.health)));
  SetText(_defText, Number(static_cast<float>(p.armor)));
  SetText(_resText, Number(static_cast<float>(p.resistance)));
  SetText(_critRateText, Number(p.critRate));
  SetText(_critDamageText, Number(p.critDamage));
  SetText(_moveSpdText, ValueWithWord(p.moveSpeed, DescriptionUtils::GetMoveText(p.moveSpeed)));
  // Attacks per second; a row without an interval shows 0 rather than infinity.
  const float perSecond = p.attackSpeed > 0 ? 1 / p.attackSpeed : 0;
  // The number shown is the rate, while the word is chosen from the interval itself: an interval
  // of 0.5 gives 2.00 attacks per second.
  SetText(_atkSpdText, ValueWithWord(perSecond, DescriptionUtils::GetAttackSpeedText(p.attackSpeed)));
  SetText(_rangeText, ValueWithWord(p.range, DescriptionUtils::GetRangeText(p.range)));
  if (attack) {
    // Ranged damage stands in where there is no melee damage. Minimum and maximum are chosen
    // separately: melee 0 to 0 with ranged 12 to 18 shows "12-18".
    const int low = p.minDamage > 0 ? p.minDamage : p.minRangeDamage;
    const int high = p.maxDamage > 0 ? p.maxDamage : p.maxRangeDamage;
    SetText(_atkText, std::to_string(low) + "-" + std::to_string(high));
  }
}

void GuideContentUnit::ShowDifficulty() {
  SetText(difficultyText, LocalizeUtils::GetDifficultyText(static_cast<int>(selectedDifficulty)));
}

// Returns the index of the first map that lists the enemy, or -1 when none does.
int GuideContentUnit::GetMapHasEnemy(int enemyId) {
  const auto& maps = ConfigStatics::ENEMY_IN_MAP;
  for (size_t map = 0; map < maps.size(); ++map)
    for (int id : maps[map])
      if (id == enemyId) return static_cast<int>(map);
  return -1;
}

// Cycles through 0, 1 and 2: after 2 comes (2 + 1) % 3 = 0.
DifficultyType GuideContentUnit::NextDifficulty(DifficultyType difficulty) {
  return static_cast<DifficultyType>((static_cast<int>(difficulty) + 1) % 3);
}

// Stepping back from 0 gives -1, which is replaced by 2.
DifficultyType GuideContentUnit::PrevDifficulty(DifficultyType difficulty) {
  const int previous = static_cast<int>(difficulty) - 1;
  return static_cast<DifficultyType>(previous < 0 ? 2 : previous);
}

void GuideContentUnit::OnClickNextDifficulty() {
  selectedDifficulty = NextDifficulty(selectedDifficulty);
  ShowDifficulty();
  Refresh();
}

void GuideContentUnit::OnClickPrevDifficulty() {
  selectedDifficulty = PrevDifficulty(selectedDifficulty);
  ShowDifficulty();
  Refresh();
}

// The index is copied first because any selection during the redraw overwrites dataIndex. With
// entry 5 open, selecting icon 0 sets it to 0, and the copy brings entry 5 back.
void GuideContentUnit::Refresh() {
  // The redraw selects the first icon; the entry shown before is chosen again after it.
  const int shown = dataIndex;
  EventDispatcherExtension::PostEvent(this, EventID::OnChangeDifficulty);
  Select(shown);
}

}  // namespace Encyclopedia
