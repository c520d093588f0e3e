// The quests over a fresh profile in an in-memory store: the real events
// section, a live event bus and scheduler, a quest manager, quest tables
// given as CSV text, and a recording platform-achievements stand-in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/QuestData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Quest.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/EventService.h"
#include "game/quests/hooks/QuestHooks.h"
#include "game/quests/manager/QuestManager.h"

// The platform's achievements, recorded.
struct RecordingAchievements final : Quest::IQuestAchievements {
  // Filled by the tests. Find answers from here alone, with nullopt for an id that is not listed.
  std::map<std::string, Quest::AchievementState> list;
  std::vector<std::string> unlocked;
  std::map<std::string, int> steps;  // steps added per id
  std::optional<Quest::AchievementState> Find(const std::string& id) const override {
    auto it = list.find(id);
    if (it == list.end()) return std::nullopt;
    return it->second;
  }
  // Only recorded: the state in the list stays as it was, so a later Find does not report the
  // unlock.
  void Unlock(const std::string& id) override { unlocked.push_back(id); }
  void Increment(const std::string& id, int n) override { steps[id] += n; }
};

// Ends with a line break because the rows are appended directly to it, with their fields in this
// column order.
inline constexpr const char* kQuestHeader = "id;quantity;order;description;type;target;count;victim;reward;loop\n";

class QuestWorld : public ProfileTest {
 protected:
  QuestWorld() {
    ProfileServices::Install();
    // This hook and the achievements hook hold plain pointers to members of the fixture, which are
    // already constructed when this body runs.
    ProfileHooks::events = &factory_;
    GameEvent::EventService::Instance().ResetRun();
    Quest::QuestHooks::achievements = &achievements_;
    Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
    engine::GameObject& holder = engine_.CreateObject("Managers");
    // The event bus and the scheduler are added before the manager, so both are there when it is
    // created.
    holder.AddComponent<EventDispatcher>();
    holder.AddComponent<Invoke::InvokeCallbackUtils>();
    manager_ = &holder.AddComponent<QuestManager>();
    holder_ = &holder;
  }
  ~QuestWorld() override {
    // The components go first, while the hooks are still set, so nothing they do on the way out
    // meets a cleared hook.
    if (holder_) engine_.DestroyImmediate(*holder_);
    Quest::QuestHooks::Clear();
    // The event service and the chosen heroes outlive the fixture, so they are emptied for the
    // next test.
    GameEvent::EventService::Instance().ResetRun();
    Gameplay::StartGameData::selectedHeroes().clear();
  }

  // Quest rows from CSV lines below the quest header.
  static std::vector<LocalData::QuestItemDataRef> QuestRows(const std::string& lines) {
    std::vector<LocalData::QuestItemDataRef> rows;
    for (const TableRow& row : Rows(std::string(kQuestHeader) + lines))
      rows.push_back(std::make_shared<LocalData::QuestItemData>(row));
    return rows;
  }
  static void SetTable(LocalDataType type, const std::string& lines) {
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(QuestRows(lines)), type);
  }
  // One gift row per entry: gems of that quantity.
  static void SetGifts(LocalDataType type, const std::vector<int>& gems) {
    std::vector<LocalData::GiftItemDataRef> rows;
    for (size_t i = 0; i < gems.size(); ++i) {
      // The outer row carries the index and the nested item the gems: {5, 10} gives row 0 with 5
      // gems and row 1 with 10.
      auto row = std::make_shared<LocalData::GiftItemData>(static_cast<int>(i), 0, 0);
      row->ItemsData.push_back(std::make_shared<LocalData::GiftItemData>(0, gems[i], 0));
      rows.push_back(row);
    }
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), type);
  }

  // The normal quests from the rows, over a loaded profile, built by the manager.
  void Build(const std::string& lines) {
    // The order counts: the table must be in place and the profile loaded before Init builds
    // quests from them, and the frame between lets the new components start.
    SetTable(LocalDataType::QuestNormal, lines);
    Load();
    Frame();
    manager_->Init();
  }
  void Frame(double dt = 1.0 / 60) { engine_.Step(dt); }
  int CountLines(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
      if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  // The id must be among the rows given to Build, since the result is dereferenced directly. The
  // same holds for Record.
  Quest::BaseQuest& Normal(int id) { return *manager_->mapQuest.Find(id); }
  Data::QuestItem& Record(int id) { return *User().QuestData().GetQuest(id); }
  Data::GameEventData& Events() { return *Data::Events(); }

  // won counts only for a finished battle: Battle(false) starts one and leaves it without a
  // result.
  static void Battle(bool finished, bool won = true) {
    EventManager::OnStartGame();
    if (finished) EventManager::OnFinishGame(won);
    else EventManager::ResetDelegate();  // left: the battle's events are dropped
  }
  // The dispatcher itself is the sender, and without a param the listeners get an empty std::any.
  static void Post(EventID id, const std::any& param = {}) {
    EventDispatcher::Instance->PostEvent(EventDispatcher::Instance, id, param);
  }

  Data::GameEventDataFactory factory_;
  RecordingAchievements achievements_;
  QuestManager* manager_ = nullptr;
  // Not owned: the engine holds the object, and the destructor uses this pointer to remove it.
  engine::GameObject* holder_ = nullptr;
};
