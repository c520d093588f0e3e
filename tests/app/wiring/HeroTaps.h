// The heroes of a wired battle driven as a player drives them: a tap on a
// portrait selects its hero, a tap on the ground sends it there, a tap on its
// skill button then on the ground casts the skill there. Taps go through the
// input system to the real HeroButton, SkillButton and the HUD's ground tap.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "WiringBattle.h"
#include "engine/ui/Button.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/UIManager.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/profile/sections/Info.h"

class HeroTaps : public WiringBattle {
 protected:
  // The player's record of a hero: its level, the button skill and the three
  // passives at those skill levels.
  static void OwnHero(int id, int level, int active, int passive) {
    auto& heroes = BaseUser::Instance().InfoData().Heroes;
    if (heroes.size() <= static_cast<size_t>(id)) heroes.resize(static_cast<size_t>(id) + 1);
    Data::HeroItem& h = heroes[static_cast<size_t>(id)];
    h.Id = id;
    h.Level = level;
    h.actives.clear();
    h.passives.clear();
    h.actives.emplace_back().level = active;
    for (int i = 0; i < 3; ++i) h.passives.emplace_back().level = passive;
  }
  // A campaign map with these heroes chosen, run until its controller is set up.
  void LoadCampaignWithHeroes(int map, std::vector<int> ids) {
    chosenHeroes = std::move(ids);
    Gameplay::StartGameData::ChooseMap(map);
    Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
    Gameplay::StartGameData::ChooseHeroes(&chosenHeroes);
    engine().scenes().LoadScene(Gameplay::GamePlayScene::kName);
    auto c = [] { return Gameplay::GameController::Instance; };
    for (int i = 0; i < 120 && c() && !c()->IsSetUp() && c()->refusedReason.empty(); ++i) Frames(1);
    ASSERT_NE(c(), nullptr);
    ASSERT_TRUE(c()->IsSetUp()) << c()->refusedReason;
  }

  // The portraits in HUD order; those without a hero are hidden.
  Gameplay::HeroButton* Portrait(size_t slot) {
    auto* ui = Gameplay::UIManager::Instance;
    if (!ui || slot >= ui->listBtnHero.size()) return nullptr;
    return ui->listBtnHero[slot];
  }
  // The hero on a portrait (the battle places them in the chosen order).
  BaseHero* HeroAt(size_t slot) {
    Gameplay::HeroButton* p = Portrait(slot);
    return p ? dynamic_cast<BaseHero*>(p->myHero) : nullptr;
  }
  // The portrait's slot of the hero of that id; -1 when none plays.
  int SlotOf(int heroId) {
    for (size_t i = 0; Portrait(i); ++i)
      if (BaseHero* h = HeroAt(i); h && h->id == heroId) return static_cast<int>(i);
    return -1;
  }

  // The HUD refuses selections for a moment after each aimed ground tap.
  void UntilUnlocked() {
    for (int i = 0; i < 50 && Gameplay::UIManager::Instance && Gameplay::UIManager::Instance->isLock; ++i) Frames(1);
  }
  // A tap on a HUD button where it is drawn, if it shows.
  void TapButton(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) {
      ADD_FAILURE() << "no button to tap";
      return;
    }
    UntilUnlocked();
    Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
  }
  // A tap on the map at a world point.
  void TapGround(engine::Vec3 world) { Tap(ScreenOf(world)); }

  void SelectHero(size_t slot) {
    Gameplay::HeroButton* p = Portrait(slot);
    TapButton(p ? p->btn.Get() : nullptr);
  }
  // The portrait, then the ground: the hero's move order.
  void MoveHero(size_t slot, engine::Vec3 world) {
    SelectHero(slot);
    TapGround(world);
  }
  // The skill button, then the ground: the skill's target. False when the
  // button did not take the press (cooling down, locked, no skill).
  bool CastSkill(size_t slot, engine::Vec3 world) {
    Gameplay::HeroButton* p = Portrait(slot);
    Gameplay::SkillButton* skill = p ? p->mySkill.Get() : nullptr;
    if (!skill || !skill->isAvailable) return false;
    TapButton(skill->btn.Get());
    if (!skill->isSelected) return false;
    TapGround(world);
    return true;
  }
  bool SkillReady(size_t slot) {
    Gameplay::HeroButton* p = Portrait(slot);
    Gameplay::SkillButton* skill = p ? p->mySkill.Get() : nullptr;
    return skill && skill->isAvailable && skill->HasData() && skill->gameObject().activeInHierarchy();
  }

  // Frames until the hero is no longer walking (at most `seconds`).
  void UntilStill(size_t slot, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep) && HeroAt(slot); ++i) {
      if (HeroAt(slot)->myState != StateUnit::MOVE) return;
      Frames(1);
    }
  }

  std::vector<int> chosenHeroes;
};
