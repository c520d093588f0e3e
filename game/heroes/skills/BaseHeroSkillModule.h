// The hero's skills, sorted once per hero: CONTROL skills into the skill
// button's list, AUTO skills into the automatic list, in component order. It
// keeps the pending cast's point and the flags that gate casting, and answers
// range questions from the hero's position (this object's).
#pragma once

#include <span>
#include <vector>

#include "engine/core/FreshOnCopy.h"
#include "game/heroes/base/HeroModuleBases.h"
#include "game/heroes/skills/BaseSkillHero.h"

class BaseHeroSkillModule : public engine::ComponentT<BaseHeroSkillModule, HeroSkillModuleBase> {
 public:
  void LoadSkill() override;
  std::span<BaseSkillHero* const> SkillActives() const { return lists_.listActive; }
  std::span<BaseSkillHero* const> SkillPassives() const { return lists_.listPassive; }

  size_t ActiveCount() const override { return lists_.listActive.size(); }
  IHeroSkill* Active(size_t index) const override { return index < lists_.listActive.size() ? lists_.listActive[index] : nullptr; }
  size_t PassiveCount() const override { return lists_.listPassive.size(); }
  IHeroSkill* Passive(size_t index) const override {
    return index < lists_.listPassive.size() ? lists_.listPassive[index] : nullptr;
  }

  BaseSkillHero* GetSkillCurrent() const override { return lists_.listActive.empty() ? nullptr : lists_.listActive.front(); }
  IHeroSkill* CurrentSkill() const override { return GetSkillCurrent(); }
  // 0: the button skill; n >= 1: automatic skill n - 1; null outside.
  BaseSkillHero* GetSkill(int index) const;
  // AUTO only: the first ACTIVE automatic skill whose condition holds.
  BaseSkillHero* GetSkillReady(SkillType type) const;
  IHeroSkill* GetSkillReadyAuto() const override { return GetSkillReady(SkillType::AUTO); }
  bool CheckUseSkillInRange(engine::Vec3 position) const override;
  engine::Vec3 GetPointSkill(engine::Vec3 position) const override;
  std::vector<Gameplay::SkillButtonData> GetInfoSkillsActive() const override;

  void SetSkillPosition(engine::Vec3 position) { NextPoint = position; }
  void SetCanSkill(bool flag) { canSkill = flag; }
  void SetIsPlaySkillFinish(bool flag) { IsPlaySkillFinish = flag; }
  void SetSkillActiveReady(bool flag) { skillActiveReady = flag; }

 private:
  engine::Vec3 HeroPosition() const;

  // Pointers into this object: a copy collects its own.
  struct Lists {
    std::vector<BaseSkillHero*> listActive, listPassive;
  };
  engine::FreshOnCopy<Lists> lists_;
};
