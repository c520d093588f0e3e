/*
 * Keeps readiness tied to the stored row: SetData makes the skill ready, StartCooldown takes that
 * away and schedules SetReady, and SetReady gives it back only while a row is held.
 */
#include "game/units/enemies/BaseSkillEnemy.h"

#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/enemies/BaseEnemy.h"

void BaseSkillEnemy::SetData(const LocalData::SkillData& row) {
  data = row;
  hasData_ = true;
  isReady = true;
}

void BaseSkillEnemy::ClearData() {
  hasData_ = false;
  isReady = false;
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->CancelInvoke(this, &BaseSkillEnemy::SetReady);
}

void BaseSkillEnemy::StartCooldown() {
  isReady = false;
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->Invoke(this, &BaseSkillEnemy::SetReady, data.cooldown);
}

void BaseSkillEnemy::SetReady() { isReady = hasData_; }

void BaseSkillEnemy::VisitFields(engine::FieldVisitor& v) {
  v.Field("enemy", enemy);
  v.Field("skillType", skillType);
}
