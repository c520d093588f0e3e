/*
 * Builds the daily hero trial screen and starts the day's battle from it. RegisterScene registers
 * a builder that lays out the widgets and stores handles to them in TrialHeroScene; LoadUI fills
 * them from the TrialHero table and the player's DailyTrialHero record whenever the component is
 * enabled. A position in listUI, a position in the table and a day index are one and the same
 * number, and the screen relies on that. A tap on start waits for a synced clock, refreshes the
 * screen, and reaches PlayGame only while today's trial can still be received.
 */
#include "game/worldmap/modes/TrialHeroScene.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ModeData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/startup/LoadingBar.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/modes/TrialHeroConditionService.h"
#include "game/worldmap/widgets/TimeRemainUI.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"

using Gameplay::StartGameData;

namespace {

// Returns a copy of the row pointers, so callers can index the list without testing for a missing
// table: that case comes back as an empty list. Single entries can still be null and LoadUI checks
// them.
std::vector<std::shared_ptr<LocalData::TrialHeroData>> Rows() {
  auto rows = Data::BaseData::Instance().GetAllLocalData<LocalData::TrialHeroData>(LocalDataType::TrialHero);
  return rows ? *rows : std::vector<std::shared_ptr<LocalData::TrialHeroData>>{};
}

// Lets callers pass an unset handle's pointer straight in; null is ignored.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// ---- a day ----

void TrialHeroItemUI::SetData(const LocalData::TrialHeroData& row, int dayIndex) {
  // dayIndex counts from zero while the label counts from one, so index 0 is shown as day 1.
  if (dayLb) dayLb->SetText(LocalizeUtils::GetText("default/day_name") + " " + std::to_string(dayIndex + 1));
  if (heroImg) heroImg->SetSpritePath(PathUtils::HeroIcon(row.heroId));
  RewardItemUI* tile = rewardUI.Get();
  if (!tile) return;
  if (row.listRewards.empty()) {
    Log::Error("[TrialHero] Load gift empty");
    // The tile is hidden rather than left showing the reward of an earlier fill, and the return
    // keeps front() below from running on an empty list.
    tile->gameObject().SetActive(false);
    return;
  }
  // LoadUI refills the same cells, so a tile hidden by an earlier empty row has to be switched on
  // again.
  tile->gameObject().SetActive(true);
  // Two or more rewards go to the tile as a list; a single one is passed as the reward itself,
  // which selects the other overload of SetData.
  if (row.listRewards.size() >= 2)
    tile->SetData(row.listRewards);
  else
    tile->SetData(row.listRewards.front());
}

void TrialHeroItemUI::SetDataCurrent(const LocalData::TrialHeroData& row, int dayIndex) {
  SetData(row, dayIndex);
  // Has to come after SetData, which has just set the small icon on the same image.
  if (heroImg) heroImg->SetSpritePath(PathUtils::HeroLargeIcon(row.heroId));
}

// ---- the bonus rule ----

std::string TrialHeroCondition::GetConditionDetails(TrialHeroConditionType kind, float value) {
  // Only WITHIN_MINUTE puts the value into its text; the other kinds ignore it.
  switch (kind) {
    case TrialHeroConditionType::NOT_BARRACK: return LocalizeUtils::GetText("quest/trialhero_bonus_without_build_barrack");
    case TrialHeroConditionType::FULL_LIFE:
      return LocalizeUtils::GetText("quest/trialhero_bonus_without_losing_single_life");
    case TrialHeroConditionType::NOT_ARCHER: return LocalizeUtils::GetText("quest/trialhero_bonus_without_build_archer");
    case TrialHeroConditionType::NOT_POWERITEM:
      return LocalizeUtils::GetText("quest/trialhero_bonus_without_using_powerup");
    case TrialHeroConditionType::NOT_GOLEM: return LocalizeUtils::GetText("quest/trialhero_bonus_without_build_golem");
    case TrialHeroConditionType::WITHIN_MINUTE:
      return LocalizeUtils::GetFormattedText("quest/trialhero_bonus_within_minutes", {value});
    case TrialHeroConditionType::NOT_MAGE: return LocalizeUtils::GetText("quest/trialhero_bonus_without_build_mage");
    default: return {};
  }
}

void TrialHeroCondition::SetData(const LocalData::TrialHeroData& row) {
  // A kind without a text yields an empty string, so the label is cleared and does not keep the
  // previous rule.
  if (conditionLb) conditionLb->SetText(GetConditionDetails(row.conditionType, static_cast<float>(row.conditionValue)));
}

// ---- the screen ----

void TrialHeroScene::Start() { TrialHeroConditionService::Instance().Init(); }

// Refreshing here and not in Start means the day and the paid state are read again on each
// enabling.
void TrialHeroScene::OnEnable() { LoadUI(); }

// Makes one pass over the cells: each takes the row at its own index, and the one matching the
// current day also drives the large cell, the rule and the button. The loop does not stop at that
// day, because the later cells still need their data.
void TrialHeroScene::LoadUI() {
  const auto rows = Rows();
  Data::DailyTrialHero& day = BaseUser::Instance().Daily().TrialHero();
  bool today = false;
  for (size_t i = 0; i < listUI.size(); ++i) {
    TrialHeroItemUI* cell = listUI[i].Get();
    if (!cell) continue;
    // With 5 rows and 7 cells, cells 5 and 6 are switched off here. If the current day were 5,
    // today would stay false and the branch after the loop would run.
    if (i >= rows.size() || !rows[i]) {
      cell->gameObject().SetActive(false);
      continue;
    }
    cell->gameObject().SetActive(true);
    cell->SetData(*rows[i], static_cast<int>(i));
    if (!day.CheckDayCurrent(static_cast<int>(i))) continue;
    today = true;
    // Today is shown by the large cell, so its small cell leaves a gap in the grid instead of
    // repeating it.
    cell->gameObject().SetActive(false);
    if (conditionUI) conditionUI->SetData(*rows[i]);
    if (currentItemUI) currentItemUI->SetDataCurrent(*rows[i], day.DayIndex());
    SetStateBtn(day);
  }
  // A day without its row has nothing to show or start.
  SetActive(currentItemUI ? &currentItemUI->gameObject() : nullptr, today);
  if (!today) {
    Log::Error("[TrialHero] no trial row for day " + std::to_string(day.DayIndex()));
    // SetStateBtn was not reached on this path, so the start button would otherwise keep its last
    // state.
    SetActive(startBtn.Get(), false);
  }
}

// The start button and the countdown share one place on the panel, so both branches set both
// objects and at most one of them is visible.
void TrialHeroScene::SetStateBtn(const Data::DailyTrialHero& day) {
  TimeRemainUI* countdown = timeRemainUI.Get();
  if (day.CheckCanReceive()) {
    SetActive(startBtn.Get(), true);
    if (countdown) {
      // Stopped before hiding, so no countdown from an earlier paid state goes on behind the start
      // button.
      countdown->StopUpdateTimeRemain();
      countdown->gameObject().SetActive(false);
    }
    return;
  }
  SetActive(startBtn.Get(), false);
  if (!countdown) return;
  countdown->gameObject().SetActive(true);
  const TimeManager& clock = TimeManager::Instance();
  // Both times are in milliseconds and the division drops the remainder: 90,500 ms left gives 90
  // seconds.
  const std::int64_t left = (clock.EndTimeOfDay().UnixMilliseconds() - clock.Now().UnixMilliseconds()) / 1000;
  countdown->SetTimeRemain(left, TimeRemainFormatType::HHMMSS);
}

void TrialHeroScene::OnClickBtn() {
  // The synced-time callback may run after the screen is destroyed. The handle turns null then,
  // where a raw this would dangle.
  engine::Handle<TrialHeroScene> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (!self) return;
    // The sync can move the clock to another day, so the screen is redrawn first, and the row and
    // the paid state are read afresh instead of being taken from before the tap.
    self->LoadUI();
    const auto row = TrialHeroConditionService::TodayRow();
    if (row && BaseUser::Instance().Daily().TrialHero().CheckCanReceive()) self->PlayGame(*row);
  });
}

// Stores the battle's hero, map, difficulty and mode in StartGameData and then switches scene. The
// choices have to be complete before Screen is called, since the gameplay scene is requested with
// no arguments of its own.
void TrialHeroScene::PlayGame(const LocalData::TrialHeroData& row) {
  if (LoadingBar::Instance) LoadingBar::Instance->ShowLoadingGamePlay(3, 10, {});
  std::vector<int> heroes{row.heroId};
  StartGameData::ChooseHeroes(&heroes);
  StartGameData::ChooseMap(row.mapId);
  // After the map, which points the map data at the map.
  StartGameData::ChooseMapData(row.mapDataId);
  StartGameData::ChooseDifficulty(Gameplay::DifficultyType::NORMAL);
  StartGameData::ChooseMode(Gameplay::GameMode::HERO_TRIAL);
  StartGameData::ChooseNumberItem(1000);
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Screen(std::string(SceneNameConstants::GAME_PLAY));
  WorldMap::WorldMapHooks::StartMap(Gameplay::GameMode::HERO_TRIAL, Gameplay::DifficultyType::NORMAL, row.mapId);
  WorldMap::WorldMapHooks::LogEvent("campaign_play");
}

void TrialHeroScene::OnClickBtnComment() {
  // With the Facebook app present the group opens and the in-game room is skipped; otherwise the
  // room opens for today's map.
  if (NativeHelper::Instance && NativeHelper::Instance->CheckFacebookIsPresent()) {
    WorldMap::WorldMapHooks::OpenFacebookGroup();
    return;
  }
  const auto row = TrialHeroConditionService::TodayRow();
  Comment::CommentLikeMapItem item;
  item.PlayType = Gameplay::GameMode::HERO_TRIAL;
  // Without a row for today the room still opens, with map id 0.
  item.MapId = row ? row->mapId : 0;
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->PopUp(std::string(SceneNameConstants::TACTICS_ROOM), std::any(item));
}

// ---- the scene ----

namespace {

namespace PW = Gameplay::PopupWidgets;
namespace W = WorldMapWidgets;

// Builds the tile with blank contents; SetData supplies them later. The quantity sits 12 units
// above the bottom edge: for side 62 its centre is at -31 + 12 = -19.
RewardItemUI& RewardTile(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, float side) {
  engine::GameObject& tile = W::Frame(e, "Reward", parent, at, {side, side}, W::kPlate);
  auto& reward = tile.AddComponent<RewardItemUI>();
  reward.image = &W::Picture(e, "Icon", tile, {0, 6}, {side - 16, side - 16}, "");
  reward.lbQuantity = &W::Caption(e, "Quantity", tile, {0, -side / 2 + 12}, {side, 22}, "", 16);
  return reward;
}

// The day number only names the object here. The visible day label, hero and reward come from
// TrialHeroItemUI::SetData.
TrialHeroItemUI& DayCell(engine::Engine& e, engine::GameObject& parent, int day, engine::Vec2 at) {
  engine::GameObject& cell = W::Frame(e, "Day_" + std::to_string(day), parent, at, {150, 190}, W::kPanel);
  auto& item = cell.AddComponent<TrialHeroItemUI>();
  item.dayLb = &W::Caption(e, "DayName", cell, {0, 78}, {140, 28}, "", 18);
  item.dayLb->SetColor(W::kGold);
  item.heroImg = &W::Picture(e, "Hero", cell, {0, 18}, {92, 92}, "");
  item.rewardUI = &RewardTile(e, cell, {0, -58}, 62);
  return item;
}

}  // namespace

void TrialHeroScene::RegisterScene(engine::Engine& engine) {
  // Makes repeated calls do nothing, so the scene name is registered once.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 20);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& screen = root.AddComponent<TrialHeroScene>();
    // The button callbacks below capture this handle and test it, so a late click cannot reach a
    // destroyed screen.
    engine::Handle<TrialHeroScene> self(&screen);
    engine::Image& backdrop = W::Picture(e, "Backdrop", root, {0, 0}, {1280, 720}, "Backgrounds/trial_hero");
    backdrop.SetPreserveAspect(false);
    backdrop.SetColor({0.55f, 0.55f, 0.55f, 1});
    backdrop.SetRaycastTarget(true);  // the map behind takes no taps
    W::Caption(e, "Title", root, {0, 318}, {600, 60}, LocalizeUtils::GetText("worldmap/trial_title"), 40)
        .SetColor(W::kGold);
    W::TextButton<UI::ButtonExit>(e, "ButtonBack", root, {-570, 318}, {110, 54}, LocalizeUtils::GetText("worldmap/back"),
                                  W::kRed, {}, 22);

    // Today's large cell, its rule and its start or countdown.
    engine::GameObject& today = W::Frame(e, "Today", root, {-360, -10}, {440, 560});
    // The large cell uses the same component as the small ones, which lets SetDataCurrent reuse
    // SetData on it.
    auto& current = today.AddComponent<TrialHeroItemUI>();
    current.dayLb = &W::Caption(e, "DayName", today, {0, 250}, {400, 40}, "", 30);
    current.dayLb->SetColor(W::kGold);
    current.heroImg = &W::Picture(e, "Hero", today, {0, 90}, {260, 260}, "");
    current.rewardUI = &RewardTile(e, today, {0, -100}, 90);
    screen.currentItemUI = &current;
    auto& rule = PW::Part(e, "Condition", today, {0, -175}, {410, 60}).AddComponent<TrialHeroCondition>();
    rule.conditionLb = &W::Caption(e, "Text", rule.gameObject(), {0, 0}, {410, 60}, "", 20);
    screen.conditionUI = &rule;
    engine::Button& start =
        W::TextButton(e, "ButtonStart", today, {0, -240}, {240, 64}, LocalizeUtils::GetText("worldmap/trial_start"),
                      W::kGreen, [self] {
                        if (self) self->OnClickBtn();
                      }, 30);
    screen.startBtn = &start.gameObject();
    engine::GameObject& waiting = W::Frame(e, "Countdown", today, {0, -240}, {300, 64}, W::kPlate);
    W::Caption(e, "Next", waiting, {0, 14}, {290, 26}, LocalizeUtils::GetText("worldmap/trial_next"), 16);
    auto& countdown = waiting.AddComponent<TimeRemainUI>();
    countdown.TimeLb = &W::Caption(e, "Time", waiting, {0, -12}, {290, 30}, "", 26);
    screen.timeRemainUI = &countdown;
    // Starts hidden; SetStateBtn shows it when today's trial was already paid.
    waiting.SetActive(false);
    W::TextButton(e, "ButtonComment", today, {170, 250}, {90, 40}, LocalizeUtils::GetText("worldmap/comments"),
                  W::kPlate, [self] {
                    if (self) self->OnClickBtnComment();
                  }, 14);

    // The seven days: four on top, three below.
    for (int day = 0; day < 7; ++day) {
      // Day 5 gives row 1, column 1, so x = 40 + 170 + 85 = 295 and y = 110 - 220 = -110. The
      // extra 85 is half a column step and centres the three lower cells under the four upper
      // ones.
      const int row = day / 4, column = day % 4;
      const engine::Vec2 at{40.0f + 170.0f * static_cast<float>(column) + (row == 1 ? 85.0f : 0.0f),
                            110.0f - 220.0f * static_cast<float>(row)};
      // Cells must be added in day order, because LoadUI uses the index in listUI as the day.
      screen.listUI.emplace_back(&DayCell(e, root, day, at));
    }
  });
}
