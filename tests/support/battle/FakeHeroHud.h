// The heroes' side of the hero and skill buttons: each fake hero of
// FakeUnits gets a HUD view that records what the buttons ask of it.
// Registered as the battle's hero HUD view for the life of the object.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/hooks/HeroHudHooks.h"
#include "support/battle/FakeUnits.h"

namespace battle_fakes {

// Answers the buttons' questions from public fields a test sets, and keeps their commands in lists
// the test reads back. Id, level and experience are read through the linked hero, so they follow
// it without being copied. FakeHeroHuds makes the views, links each to its hero and resolves
// battle unit keys to them.
class FakeHeroHud final : public Gameplay::IHeroHud {
 public:
  // Id, Level, Exp, SelectUnit and GainExp read through this pointer, so it has to be set first;
  // FakeHeroHuds::For does that for the views it makes.
  FakeHero* hero = nullptr;
  float health = 1;
  bool stun = false, silent = false, canAutoSelect = true;
  std::string icon = "Heroes/icon_0";
  std::vector<Gameplay::SkillButtonData> skills;
  BaseSkillHero* current = nullptr;
  std::vector<std::string> calls;
  // Positions are kept apart from calls, so the order between a move or cast and a named call is
  // not recorded.
  std::vector<engine::Vec3> moves, casts;

  int Id() const override { return hero->id; }
  int Level() const override { return hero->level; }
  float Exp() const override { return hero->exp; }
  std::string Icon() const override { return icon; }
  float HealthFraction() const override { return health; }
  bool IsStun() const override { return stun; }
  bool IsSilent() const override { return silent; }
  std::vector<Gameplay::SkillButtonData> GetInfoSkillsActive() const override { return skills; }
  MulticastDelegate<>& OnExpChange() override { return expChange_; }
  MulticastDelegate<>& HeroSelected() override { return selected_; }
  // Logs first, then raises the battle-wide event, then this hero's own delegate, so listeners of
  // either find the call already logged.
  void SelectUnit() override {
    calls.push_back("SelectUnit");
    EventManager::OnSelectUnit(hero->key());
    selected_.Invoke();
  }
  void HandleOnSelectPosition(engine::Vec3 p) override { moves.push_back(p); }
  BaseSkillHero* GetSkillCurrent() const override { return current; }
  void SelectSkillHero() override { calls.push_back("SelectSkillHero"); }
  void CancelSelectSkillHero() override { calls.push_back("CancelSelectSkillHero"); }
  void Skill(engine::Vec3 p) override { casts.push_back(p); }
  void CancelSkill() override { calls.push_back("CancelSkill"); }
  void UseAllSkillStack() override { calls.push_back("UseAllSkillStack"); }
  bool CheckCanAutoSelectSkill() const override { return canAutoSelect; }
  // The hero's experience changed.
  void GainExp(float exp) {
    // The argument is the new total, not an increment: with 30 stored, GainExp(50) leaves 50. It
    // is stored before the event so that a listener calling Exp reads the new value.
    hero->exp = exp;
    expChange_.Invoke();
  }

 private:
  MulticastDelegate<> expChange_, selected_;
};

class FakeHeroHuds final : public Gameplay::IHeroHuds {
 public:
  explicit FakeHeroHuds(FakeUnits& units) : units_(units) { Gameplay::HeroHudHooks::heroes = this; }
  ~FakeHeroHuds() override {
    // Cleared only while it still points here, so destroying an older instance leaves a newer one
    // registered.
    if (Gameplay::HeroHudHooks::heroes == this) Gameplay::HeroHudHooks::heroes = nullptr;
  }
  FakeHeroHuds(const FakeHeroHuds&) = delete;

  // Every fake hero has its view, made when first asked for.
  FakeHeroHud& For(FakeHero& hero) const {
    auto it = of_.find(hero.key());
    if (it != of_.end()) return *it->second;
    // A deque keeps references to its elements valid when it grows at the end, so the pointers in
    // of_ and the views already handed out survive later additions.
    FakeHeroHud& view = views_.emplace_back();
    view.hero = &hero;
    of_[hero.key()] = &view;
    return view;
  }
  Gameplay::IHeroHud* Of(BaseUnit* hero) const override {
    // The cast relies on FakeUnits::Hero returning only FakeHero objects; it gives null for null,
    // unknown or non-hero keys, and so does this method.
    auto* fake = static_cast<FakeHero*>(units_.Hero(hero));
    return fake ? &For(*fake) : nullptr;
  }

 private:
  FakeUnits& units_;
  // Mutable because Of is const in the interface yet may have to create the view it returns.
  mutable std::deque<FakeHeroHud> views_;
  mutable std::unordered_map<BaseUnit*, FakeHeroHud*> of_;
};

}  // namespace battle_fakes
