// The towers' and enemy pool's side of the info panel and the new-enemy
// notices: stats and skill details per fake tower or skill, and the avatar
// of each enemy id whose template the pool has. Registered for the life of
// the object.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/battle/hooks/NoticeHooks.h"
#include "game/battle/hooks/TowerInfoHooks.h"

namespace battle_fakes {

class FakeTowerInfo final : public Gameplay::ITowerInfo {
 public:
  FakeTowerInfo() { Gameplay::TowerInfoHooks::info = this; }
  ~FakeTowerInfo() override {
    if (Gameplay::TowerInfoHooks::info == this) Gameplay::TowerInfoHooks::info = nullptr;
  }
  FakeTowerInfo(const FakeTowerInfo&) = delete;

  std::map<BaseTower*, Gameplay::TowerStats> stats;
  // Details by skill and level.
  std::map<std::pair<Skill::BaseSkill*, int>, Gameplay::SkillDetailsData> details;

  std::optional<Gameplay::TowerStats> Stats(BaseTower* tower) const override {
    auto it = stats.find(tower);
    if (it == stats.end()) return std::nullopt;
    return it->second;
  }
  std::optional<Gameplay::SkillDetailsData> GetDetails(Skill::BaseSkill* skill, int level) const override {
    auto it = details.find({skill, level});
    if (it == details.end()) return std::nullopt;
    return it->second;
  }
};

class FakeEnemyAvatars final : public Gameplay::IEnemyAvatars {
 public:
  FakeEnemyAvatars() { Gameplay::NoticeHooks::avatars = this; }
  ~FakeEnemyAvatars() override {
    if (Gameplay::NoticeHooks::avatars == this) Gameplay::NoticeHooks::avatars = nullptr;
  }
  FakeEnemyAvatars(const FakeEnemyAvatars&) = delete;

  std::map<int, std::string> avatars;  // ids whose template the pool has

  std::optional<std::string> Avatar(int enemyId) const override {
    auto it = avatars.find(enemyId);
    if (it == avatars.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace battle_fakes
