// The battle screen's outside services for tests: a player session in
// memory (tutorial, quality, power-up stock, usage counters, failed plays,
// saves and gem gifts recorded), rewarded videos answered by the test,
// analytics recorded as lines, and power-up item objects that record where
// they acted. Each registers itself for its lifetime.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/battle/hooks/ItemHooks.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/config/units/PowerUpData.h"

namespace battle_fakes {

// Replaces the player session, rewarded videos, analytics and power-up items with in-memory
// objects, each reached through its own pointer in ScreenHooks or ItemHooks. Tests set the answers
// in public fields and read the effects from logs, counters and position lists. The session and
// analytics act at once, whereas a video stays pending until the test gives its result. The fakes
// share no state, so a test may create only those it needs.
class FakeSession final : public Gameplay::IBattleSession {
 public:
  FakeSession() { Gameplay::ScreenHooks::session = this; }
  ~FakeSession() override {
    // A fake registered later stays in place when this one goes.
    if (Gameplay::ScreenHooks::session == this) Gameplay::ScreenHooks::session = nullptr;
  }
  FakeSession(const FakeSession&) = delete;

  bool tutorialDone = true;
  int quality = 1;
  std::map<int, int> stock;
  // One slot per power-up type, 0 to 4.
  std::vector<int> power = std::vector<int>(5, 0);
  // Each row holds the total built, then the number for branch 0 and for branch 1.
  std::vector<std::array<int, 3>> towers = std::vector<std::array<int, 3>>(5, {0, 0, 0});
  std::map<int, int> failed;
  std::vector<std::string> log;  // saves and gifts in order

  bool IsCompleteTutorial() const override { return tutorialDone; }
  int QualityLevel() const override { return quality; }
  void SetQualityLevel(int value) override {
    quality = value;
    log.push_back("quality " + std::to_string(value));
  }
  int ItemQuantity(int id) const override {
    auto it = stock.find(id);
    // An item without an entry counts as none in stock, and asking does not create one.
    return it == stock.end() ? 0 : it->second;
  }
  void SpendItem(int id) override {
    // The stock is not checked: spending an item without an entry creates it at 0 and leaves -1.
    --stock[id];
    log.push_back("spend " + std::to_string(id));
  }
  void CountPowerItem(int type, int count) override {
    // Types outside 0 to 4 are ignored, which keeps the index inside the vector.
    if (type >= 0 && type < 5) power[static_cast<size_t>(type)] += count;
  }
  void CountTower(int type, int branch) override {
    if (type < 0 || type >= 5) return;
    auto& t = towers[static_cast<size_t>(type)];
    ++t[0];
    // Branch b goes to slot b + 1 because slot 0 is the total: CountTower(2, 1) turns {0, 0, 0} in
    // row 2 into {1, 0, 1}. Any other branch raises only the total.
    if (branch == 0 || branch == 1) ++t[static_cast<size_t>(branch + 1)];
  }
  std::vector<int> PowerUsage() const override { return power; }
  std::vector<std::array<int, 3>> TowerUsage() const override { return towers; }
  void ClearUsage() override {
    // Refilled with five zeros rather than emptied, because the counting methods index slots 0 to
    // 4 without looking at the size.
    power.assign(5, 0);
    towers.assign(5, {0, 0, 0});
  }
  int FailedPlays(int mapId) const override {
    auto it = failed.find(mapId);
    return it == failed.end() ? 0 : it->second;
  }
  void SetFailedPlays(int mapId, int count) override { failed[mapId] = count; }
  void SaveOnLeave() override { log.push_back("save"); }
  void GrantGems(int gem) override { log.push_back("gems " + std::to_string(gem)); }
};

// Holds each video's callback until Answer passes it a result, so a test can check what the battle
// does while a video is still running.
class FakeAds final : public Gameplay::IBattleAds {
 public:
  FakeAds() { Gameplay::ScreenHooks::ads = this; }
  ~FakeAds() override {
    if (Gameplay::ScreenHooks::ads == this) Gameplay::ScreenHooks::ads = nullptr;
  }
  FakeAds(const FakeAds&) = delete;

  // Only the answer of IsCanShowAds; ShowAds records a video whatever this says.
  bool ready = true;
  // Counts all requests and is not lowered by Answer; pending.size() tells how many still wait.
  int shown = 0;
  std::vector<std::function<void(int)>> pending;

  bool IsCanShowAds() const override { return ready; }
  void ShowAds(int, std::function<void(int)> done) override {
    ++shown;
    pending.push_back(std::move(done));
  }
  // Answers the oldest video still waiting.
  void Answer(int result) {
    if (pending.empty()) return;
    // Removed from the queue before it runs, so a callback that asks for another video can add to
    // pending without disturbing the one being answered.
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done(result);
  }
};

class FakeAnalytics final : public Gameplay::IBattleAnalytics {
 public:
  FakeAnalytics() { Gameplay::ScreenHooks::analytics = this; }
  ~FakeAnalytics() override {
    if (Gameplay::ScreenHooks::analytics == this) Gameplay::ScreenHooks::analytics = nullptr;
  }
  FakeAnalytics(const FakeAnalytics&) = delete;

  // One line per event in order of arrival: a leading word, then the values separated by spaces.
  // Tests compare the exact text, so changing a format breaks them.
  std::vector<std::string> lines;

  void CompleteMap(int mode, int difficulty, int mapId, int gem) override {
    // For example, mode 0, difficulty 1, map 5 and 20 gems give "complete 0 1 5 20".
    lines.push_back("complete " + Join({mode, difficulty, mapId, gem}));
  }
  void FailMap(int mode, int difficulty, int mapId) override {
    lines.push_back("fail " + Join({mode, difficulty, mapId}));
  }
  void WinPercentage(int mapId, int attempts, const std::string& mode) override {
    lines.push_back("first " + Join({mapId, attempts}) + " " + mode);
  }
  void CompleteTutorial() override { lines.push_back("tutorial"); }
  void UsePowerItem(int type, const std::string& name, int count) override {
    lines.push_back("power " + name + " " + Join({type, count}));
  }
  void UseTower(int type, const std::string& name, int count, int b0, int b1) override {
    // The name comes before the numbers, although type is the first parameter: type 2, name
    // "Mage", count 3, branches 1 and 2 give "tower Mage 2 3 1 2".
    lines.push_back("tower " + name + " " + Join({type, count, b0, b1}));
  }

 private:
  static std::string Join(std::initializer_list<int> values) {
    std::string text;
    // The separator is added only once there is text, so {1, 2, 3} becomes "1 2 3" with no space
    // at either end.
    for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
  }
};

class FakeItem final : public Gameplay::IBattleItem {
 public:
  explicit FakeItem(int id) : id_(id) {}
  // Holds until SetData replaces it with the row's value; hasData tells whether that has happened.
  float cooldown = 10;
  bool hasData = false;
  std::vector<engine::Vec3> used;

  int Id() const override { return id_; }
  float Cooldown() const override { return cooldown; }
  std::string Icon() const override { return "UI/Items/item_" + std::to_string(id_); }
  void SetData(const LocalData::PowerUpItemData& row) override {
    hasData = true;
    cooldown = row.cooldown;
  }
  // Each use adds its position, so used.size() is the number of times the item acted.
  void Init(engine::Vec3 position) override { used.push_back(position); }

 private:
  int id_;
};

class FakeItems final : public Gameplay::IBattleItems {
 public:
  FakeItems() {
    Gameplay::ItemHooks::items = this;
    // Ids match the indices, which lets Item use the id directly as a position in the vector.
    for (int id = 0; id < 5; ++id) items.emplace_back(id);
  }
  ~FakeItems() override {
    if (Gameplay::ItemHooks::items == this) Gameplay::ItemHooks::items = nullptr;
  }
  FakeItems(const FakeItems&) = delete;

  // Item returns pointers into this vector, so adding or removing elements while the battle holds
  // one can leave it dangling.
  std::vector<FakeItem> items;
  Gameplay::IBattleItem* Item(int id) override {
    // The range check comes before the cast, so a negative id gives null instead of turning into a
    // huge index.
    return id >= 0 && id < static_cast<int>(items.size()) ? &items[static_cast<size_t>(id)] : nullptr;
  }
};

}  // namespace battle_fakes
