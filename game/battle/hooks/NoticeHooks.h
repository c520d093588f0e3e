// What the new-enemy notices read of the enemy pool (a later subsystem):
// the picture of an enemy kind's pooled template. None registered: no
// template is known, so a notice frees its place at once without showing.
#pragma once

#include <optional>
#include <string>

namespace Gameplay {

class IEnemyAvatars {
 public:
  virtual ~IEnemyAvatars() = default;
  // The avatar picture of the pool's template of that enemy id, or none
  // while the pool has no template of it.
  virtual std::optional<std::string> Avatar(int enemyId) const = 0;
};

struct NoticeHooks {
  static inline IEnemyAvatars* avatars = nullptr;
};

}  // namespace Gameplay
