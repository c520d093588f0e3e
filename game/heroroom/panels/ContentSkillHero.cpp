/*
 * Lets the player pick one of a hero's skills, read its description, spend skill points on it, or
 * pay gems to take the spent points back. SetData is the central redraw: it stores the hero's id,
 * updates the cells, points and buttons, then re-selects the current cell, whose callback leads to
 * OnChange and the description. Training and resetting both change the profile first, then call
 * SetData and save or refresh what depends on it. Cells know their skill only by index, and the
 * panel finds the hero again by id through Hero, so neither keeps a pointer into the profile.
 */
#include "game/heroroom/panels/ContentSkillHero.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/units/HeroData.h"
#include "game/config/units/PassiveStats.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/text/StringUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"

namespace HeroRoom {

namespace {

namespace PW = Gameplay::PopupWidgets;

int SkillLimit() { return BuildLimits().LimitMaxSkillHero; }

std::string CurrentLanguage() {
  // Without a localization store the language is an empty string, so the error report that uses it
  // can still be written.
  engine::Localization* store = LocalizeUtils::Store();
  return store ? store->CurrentLanguage() : std::string();
}

}  // namespace

// ---- a skill cell ----

void SkillHeroItemUI::InitData(std::function<void(int)> callback, int skillIndex) {
  OnChange = std::move(callback);
  index = skillIndex;
}

// A missing skill counts as level 0. At level 2 pips 0 and 1 are lit and the rest are switched
// off, so the same cell can be reused for a hero with lower levels.
void SkillHeroItemUI::SetData(const Data::Skill* skill, engine::SpriteRef icon) {
  level = skill ? skill->level : 0;
  if (engine::Image* image = imgSkill.Get()) image->SetSprite(std::move(icon));
  // A limit of 0 leaves the bar empty.
  Widgets::SetFill(imgUpgrade.Get(), static_cast<float>(level), static_cast<float>(SkillLimit()));
  for (size_t i = 0; i < listUpgrade.size(); ++i)
    if (engine::GameObject* pip = listUpgrade[i].Get()) pip->SetActive(static_cast<int>(i) < level);
}

void SkillHeroItemUI::UpgradeSkill(Data::HeroItem& hero) {
  // Stops at the limit: with a limit of 5, level 4 becomes 5 and level 5 stays. The inner max
  // keeps the upper bound from falling below 0, because std::clamp is undefined when its bounds
  // are reversed. Points are not touched here; TrainSkill has them recounted.
  if (Data::Skill* skill = hero.GetSkill(index)) skill->level = std::clamp(skill->level + 1, 0, std::max(SkillLimit(), 0));
}

// Reached from a tap and from SetData's re-selection. The panel is told first, then the toggle is
// set without notifying, because a notification would come back here through the listener and
// repeat the work.
void SkillHeroItemUI::OnToggleChange(bool on) {
  if (on && OnChange) OnChange(index);
  if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(true);
}

// ---- the panel ----

void ContentSkillHero::Awake() {
  // A filled list means the callbacks are already in place, so a second call changes nothing.
  if (!listSkill.empty()) return;
  std::vector<SkillHeroItemUI*> found;
  if (engine::GameObject* content = upgradeContent.Get()) content->GetComponentsInChildren<SkillHeroItemUI>(found, true);
  engine::Handle<ContentSkillHero> self(this);
  // Cells are numbered in the order they are found, so their order under the content object has to
  // be the order of the hero's skills.
  for (size_t i = 0; i < found.size(); ++i) {
    found[i]->InitData(
        [self](int index) {
          if (self) self->OnChange(index);
        },
        static_cast<int>(i));
    listSkill.emplace_back(found[i]);
  }
}

bool ContentSkillHero::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kTab("OnTabbarChanged");
  if (id == kTab) {
    OnTabbarChanged(arg.Int());
    return true;
  }
  return Component::HandleMessage(id, arg);
}

// Looked up on each call, so a profile entry that has been replaced or removed is noticed; the
// result is null when the profile has no hero with the stored id.
Data::HeroItem* ContentSkillHero::Hero() const { return BaseUser::Instance().InfoData().GetHeroItem(data); }

// The tab number plays no part. Without a selected hero SetData leaves the panel as it is, while
// the badge still goes to 0.
void ContentSkillHero::OnTabbarChanged(int) {
  const HeroScene* scene = heroScene.Get();
  Data::HeroItem* hero = scene ? scene->SelectedHero() : nullptr;
  SetData(hero);
  NotificationCenter::PostNotificationBadge(BadgeType::HeroSkill, hero ? hero->GetPointSkill() : 0);
}

void ContentSkillHero::SetData(Data::HeroItem* hero) {
  if (!hero) return;
  // Another hero starts at its first skill, while a redraw of the same hero, as after training,
  // keeps the player's choice. The comparison has to come before data is overwritten.
  if (hero->Id != data) indexSkill = 0;
  data = hero->Id;
  for (auto& handle : listSkill) {
    SkillHeroItemUI* cell = handle.Get();
    if (!cell) continue;
    cell->SetData(hero->GetSkill(cell->index),
                  PathUtils::LoadPicture(PathUtils::HeroSkillIcon(hero->Id, cell->index), true));
  }
  // A locked hero has no points to spend (its count is not worked out yet, -1).
  pointCurrent = std::max(hero->GetPointSkill(), 0);
  if (engine::Text* points = lbSkillPoint.Get()) points->SetText(std::to_string(pointCurrent));
  // Re-selecting the cell is what redraws the name and description. It must follow the assignment
  // of data, since OnChange finds the hero through that id.
  if (indexSkill >= 0 && indexSkill < static_cast<int>(listSkill.size()))
    if (SkillHeroItemUI* chosen = listSkill[static_cast<size_t>(indexSkill)].Get()) chosen->OnToggleChange(true);
  if (engine::Button* train = btnTrain.Get()) Widgets::SetState(*train, pointCurrent > 0);
  // Reset is offered once a point is spent: a level 5 hero with 4 points left has 4 < 4 and the
  // button is off; with 3 left it is on.
  if (engine::Button* reset = btnResetSkill.Get()) SetStateButtonReset(*reset, pointCurrent < hero->Level - 1);
}

// Fills in the name, the cooldown and the description of one skill. The description is a localized
// pattern whose numbered placeholders are replaced by values from the skill's table at its current
// level. A missing table or a pattern that does not fit is logged and leaves the details label
// with its former text.
void ContentSkillHero::OnChange(int index) {
  indexSkill = index;
  Data::HeroItem* hero = Hero();
  if (!hero) return;
  const std::string suffix = std::to_string(hero->Id) + "_" + std::to_string(index);
  if (engine::Text* name = lbNameSkill.Get()) name->SetText(LocalizeUtils::GetText("hero/hero_nameskill" + suffix));
  const std::string format = LocalizeUtils::GetText("hero/hero_skill" + suffix);
  mapDetails.clear();
  Data::BaseData& store = Data::BaseData::Instance();
  std::shared_ptr<BaseHeroData> row;
  // Checks that the table exists and that the id lies within it before asking for the row.
  if (store.HasLocalData(LocalDataType::Hero) && hero->Id >= 0 && hero->Id < store.GetNumberFromMap(LocalDataType::Hero))
    row = store.GetLocalData<BaseHeroData>(LocalDataType::Hero, hero->Id);
  if (!row) {
    if (engine::Text* details = lbDetailsSkill.Get()) details->SetText("");
    return;
  }
  const Data::Skill* skill = hero->GetSkill(index);
  const int level = skill ? skill->level : 0;
  const LocalData::ISkillDataRef table = row->GetSkill(index);
  if (table) {
    for (int key = 0; key <= 10; ++key) {
      // A value is computed only when the pattern holds its exact placeholder, such as {3}. The
      // other keys get an empty string, so that the argument list below still has an entry for
      // each number from 0 to 10.
      const bool used = format.find("{" + std::to_string(key) + "}") != std::string::npos;
      mapDetails[key] = used ? table->GetDetails(key, level) : std::string();
    }
    engine::Text* cooldown = lbSkillCooldown.Get();
    // Only some skill tables have a cooldown, and one that can have it may still return none. In
    // both cases the label is hidden, or the time of the skill chosen before would stay in view.
    if (const auto* timed = dynamic_cast<const LocalData::IHasCooldown*>(table.get()); timed && timed->GetCooldownStats()) {
      if (cooldown) {
        cooldown->SetText(engine::Format("{0:0.00}s", {timed->GetCooldownStats()->GetCooldownForHeroRoom(level)})
                              .value_or(std::string()));
        cooldown->gameObject().SetActive(true);
      }
    } else if (cooldown) {
      cooldown->gameObject().SetActive(false);
    }
  }
  std::string error = "no skill table";
  // The map was cleared above and is filled only when a table was found, so an empty map means
  // there was none and the default error text stands.
  if (!mapDetails.empty()) {
    std::vector<engine::FormatArg> args;
    // The position in this list is the placeholder's number, so the keys must be added in
    // ascending order without gaps.
    for (int key = 0; key <= 10; ++key) args.emplace_back(mapDetails[key]);
    engine::FormatResult filled = engine::TryFormat(format, args);
    if (filled.error.empty()) {
      if (engine::Text* details = lbDetailsSkill.Get()) details->SetText(filled.text);
      return;
    }
    error = filled.error;
  }
  const std::string language = CurrentLanguage();
  const std::string line = "[HERO SKILL] Details: " + format + ", Language: " + language +
                           ", Exception: " + StringUtils::FlattenException(std::runtime_error(error));
  Log::Error(line);
  // The local log gets each failure, but the exception service gets one report per pattern and
  // language, since reselecting the skill would otherwise send it again. The pair is recorded only
  // when the service exists, because the test on the left is made first.
  if (ServiceHooks::exceptionLog && reported_.emplace(format, language).second)
    ServiceHooks::exceptionLog->SendExceptionLog(line);
}

// The checks run from the silent ones to those that tell the player something, and nothing is
// changed until they have all passed.
void ContentSkillHero::TrainSkill() {
  Data::HeroItem* hero = Hero();
  if (!hero || indexSkill < 0 || indexSkill >= static_cast<int>(listSkill.size())) return;
  // The button may still be drawn enabled for a moment; the points decide.
  if (hero->GetPointSkill() <= 0 || SkillLimit() <= 0) return;
  Data::Skill* skill = hero->GetSkill(indexSkill);
  if (!skill) return;
  if (skill->level >= SkillLimit()) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_maxlevelskill"));
    return;
  }
  // The first skill is also tied to the hero's level by whole-number division. At skill level 2 a
  // hero of level 9 gives 9 / 2 = 4 and is refused, while level 10 gives 5 and may go on. The test
  // for at least 1 leaves the first training free of this rule and avoids dividing by zero.
  if (indexSkill == 0 && skill->level >= 1 && hero->Level / skill->level < 5) {
    PopUpUtils::ShowNotifyPopup(
        LocalizeUtils::GetFormattedText("popup/notify_require_level", {hero->Level > 4 ? 10 : 5}));
    return;
  }
  if (SkillHeroItemUI* cell = listSkill[static_cast<size_t>(indexSkill)].Get()) cell->UpgradeSkill(*hero);
  // The recount has to follow the raised level and come before SetData, which reads the points
  // again for the number shown and for both buttons.
  pointCurrent = hero->UpdatePointSkill();
  SetData(hero);
  if (HeroScene* scene = heroScene.Get()) scene->RefreshHeroItem(hero->Id);
  BaseUser::Instance().InfoData().SaveData();
  Data::BaseData::Instance().UpdateCacheHero(-1);
}

// The price is checked before the request goes to HeroRoomHooks::ResetSkill, but the levels and
// gems change only in the callback, after it reports success.
void ContentSkillHero::OnClickBtnResetSkill() {
  Data::HeroItem* hero = Hero();
  // Nothing spent, nothing to reset: a second tap before the redraw pays nothing.
  if (!hero || !hero->IsUnlocked() || hero->GetPointSkill() >= hero->Level - 1) return;
  const LocalData::RewardItemData cost(0, static_cast<int>(gemResetSkill), ItemType::Gem);
  if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&cost, true)) return;
  // The callback may run later, so it gets a handle and the hero's id instead of raw pointers, and
  // looks both up again before using them.
  engine::Handle<ContentSkillHero> self(this);
  const int id = hero->Id;
  HeroRoomHooks::ResetSkill(id, gemResetSkill, [self, id](bool ok) {
    if (!ok || !self) return;
    Data::HeroItem* reset = BaseUser::Instance().InfoData().GetHeroItem(id);
    if (!reset) return;
    // The points back and the gems in one write.
    ProfileClaim::Run("hero skill reset", [&](ProfileClaim&) {
      reset->ResetAllLevelSkill();
      // The negative amount takes the gems away through the same path that grants rewards.
      RewardUtils::AddData(
          std::make_shared<LocalData::RewardItemData>(0, -static_cast<int>(gemResetSkill), ItemType::Gem), false);
      BaseUser::Instance().InfoData().SaveData();
      BaseUser::Instance().MoneyData().SaveData();
    });
    // Looked up once more after the claim, so the redraw works on the entry the profile holds now.
    reset = BaseUser::Instance().InfoData().GetHeroItem(id);
    if (!reset) return;
    self->SetData(reset);
    if (HeroScene* scene = self->heroScene.Get()) scene->RefreshHeroItem(id);
    Data::BaseData::Instance().UpdateCacheHero(-1);
    NotificationCenter::PostNotificationBadge(BadgeType::HeroSkill, reset->GetPointSkill());
  });
}

void ContentSkillHero::SetStateButtonReset(engine::Button& button, bool on) { Widgets::SetState(button, on); }

// Creates the widgets and stores their handles, but shows no hero yet: icons are placeholders and
// pips are off until SetData runs. Button lambdas hold a handle to the panel, so a tap after it is
// gone does nothing.
ContentSkillHero& ContentSkillHero::Build(engine::Engine& e, engine::GameObject& parent, HeroScene& scene) {
  engine::GameObject& panel = PW::Part(e, "Skills", parent, {0, 0}, {600, 560});
  auto& skills = panel.AddComponent<ContentSkillHero>();
  engine::Handle<ContentSkillHero> self(&skills);
  skills.heroScene = &scene;
  skills.group = &panel.AddComponent<engine::ToggleGroup>();
  engine::GameObject& content = PW::Part(e, "Cells", panel, {0, 170}, {580, 200});
  skills.upgradeContent = &content;
  // At least one pip, so the width below is not divided by zero, and at most ten, so the pips stay
  // wide enough to draw.
  const int pips = std::clamp(SkillLimit(), 1, 10);
  // Four cells, with centres at -216, -72, 72 and 216. The first is captioned as the active skill,
  // the others as passive.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& cell =
        PW::Panel(e, ("Skill" + std::to_string(i)).c_str(), content, {-216 + 144.0f * i, 0}, {130, 190}, Widgets::kCell);
    auto& ui = cell.AddComponent<SkillHeroItemUI>();
    engine::Toggle& toggle = cell.AddComponent<engine::Toggle>();
    engine::GameObject& frame = PW::Panel(e, "Chosen", cell, {0, 0}, {130, 190}, {1, 0.85f, 0.3f, 0.35f});
    // The frame covers the whole cell, so it must not catch the taps meant for the toggle; the
    // pips below are treated the same way.
    frame.GetComponent<engine::Image>()->SetRaycastTarget(false);
    toggle.SetGraphic(frame.GetComponent<engine::Image>());
    toggle.SetGroup(skills.group.Get());
    ui.toggle = &toggle;
    engine::Handle<SkillHeroItemUI> cellHandle(&ui);
    // Being switched off needs no action, as the cell chosen instead reports itself.
    toggle.onValueChanged().AddListener([cellHandle](bool on) {
      if (cellHandle && on) cellHandle->OnToggleChange(true);
    });
    ui.imgSkill = &Widgets::Picture(e, "Icon", cell, {0, 30}, {96, 96}, PathUtils::GuideUnknown());
    PW::Label(e, "Kind", cell, {0, 82}, {126, 24}, LocalizeUtils::GetText(i == 0 ? "hero/skill_active" : "hero/skill_passive"),
              16);
    ui.imgUpgrade = &Widgets::Bar(e, "Level", cell, {0, -40}, {110, 14}, Widgets::kGold);
    // The pips share the width of 110. With 5 of them each step is 22, the centres run from -44 to
    // 44, and each pip is 16 wide with a gap of 6.
    const float step = 110.0f / static_cast<float>(pips);
    for (int p = 0; p < pips; ++p) {
      engine::GameObject& pip = PW::Panel(e, ("Pip" + std::to_string(p)).c_str(), cell,
                                          {-55 + step * (static_cast<float>(p) + 0.5f), -66}, {step - 6, 16}, Widgets::kGreen);
      pip.GetComponent<engine::Image>()->SetRaycastTarget(false);
      pip.SetActive(false);
      ui.listUpgrade.emplace_back(&pip);
    }
  }
  engine::Text& name = PW::Label(e, std::string("SkillName"), panel, {-60, 40}, {460, 40}, 28);
  name.SetColor(Widgets::kGold);
  name.SetAlignment(engine::TextAnchor::MiddleLeft);
  skills.lbNameSkill = &name;
  engine::Text& cooldown = PW::Label(e, std::string("Cooldown"), panel, {220, 40}, {140, 40}, 22);
  skills.lbSkillCooldown = &cooldown;
  engine::Text& details = PW::Label(e, std::string("Details"), panel, {0, -60}, {560, 150}, 22);
  details.SetAlignment(engine::TextAnchor::UpperLeft);
  skills.lbDetailsSkill = &details;
  PW::Label(e, "PointsCaption", panel, {-170, -186}, {220, 40}, LocalizeUtils::GetText("hero/skill_points"), 22);
  skills.lbSkillPoint = &PW::Label(e, std::string("Points"), panel, {-40, -186}, {60, 40}, 28);
  skills.btnTrain = &Widgets::Button(e, "ButtonTrain", panel, {-150, -236}, {220, 56},
                                     LocalizeUtils::GetText("hero/skill_train"), Widgets::kGreen, [self] {
                                       if (self) self->TrainSkill();
                                     });
  engine::Button& reset = Widgets::Button(e, "ButtonReset", panel, {150, -236}, {220, 56},
                                          LocalizeUtils::GetText("hero/skill_reset"), Widgets::kBlue, [self] {
                                            if (self) self->OnClickBtnResetSkill();
                                          });
  Widgets::Picture(e, "Gem", reset.gameObject(), {88, 0}, {48, 48}, PathUtils::GemIcon());
  skills.btnResetSkill = &reset;
  return skills;
}

}  // namespace HeroRoom
