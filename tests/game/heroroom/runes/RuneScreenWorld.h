// The rune screen in the booted game of the hero room's tests, with the
// shipped rune tables and the release build's rune limits (stars 0 to 4,
// levels 0 to 15, bags of 40 to 200). Opened by name, as the world map's rune
// button does; taps by object path or on a rune's cell.
#pragma once

#include <string>

#include "game/heroroom/HeroRoomWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/config/units/RuneRows.h"
#include "game/heroroom/heroes/HeroItemUI.h"
#include "game/heroroom/runes/RuneCells.h"
#include "game/heroroom/runes/RuneListHero.h"
#include "game/heroroom/runes/RuneListItem.h"
#include "game/heroroom/runes/RuneScene.h"
#include "game/profile/runes/Accessory.h"

// Prepares a booted game around the rune screen and offers short calls to open it, tap in it and
// read it back. The constructor sets the limits, then loads the rune tables and a fresh profile; a
// test shapes that profile through Bag and Add, and Open boots the game and shows the screen. Bag
// answers from the profile, while BagCell and SlotRune answer from the widgets, so comparing them
// shows whether the two agree. Rating prompts are answered by a stub that stays quiet unless a
// test sets its flag.
struct RuneRating final : HeroRoom::IRatingPrompt {
  bool runeDue = false;
  bool IsDueAfterHeroTopLevel() override { return false; }
  bool IsDueAfterRuneTopLevel() override { return runeDue; }
};

class RuneScreenWorld : public HeroRoomWorld {
 protected:
  static constexpr const char* kScene = "RuneScene";

  RuneScreenWorld() {
    build_.LimitMaxStarRune = 4;
    build_.LimitMaxEnhanceRune = 15;
    build_.InitialInventory = 40;
    build_.LimitMaxInventory = 200;
    storage_.ReloadData<RuneDataLoader>();
    // The hook holds a plain pointer to a fixture member, so it must not be used after the fixture
    // is gone.
    HeroRoom::HeroRoomHooks::rating = &rating_;
    // Drops the profile singleton, so that Load does not continue with one from an earlier test.
    Data::BaseUser::ResetInstance();
    Load();
    // Comes after Load because the hero stats are worked out from the profile, worn runes
    // included.
    Data::BaseData::Instance().UpdateCacheHero(-1);
  }

  // The run of 0.6 lets the screen finish opening before the check. A failed ASSERT in this helper
  // ends only the helper; the calling test goes on.
  void Open(std::any data = {}) {
    Boot();
    Stack().AddScreen(kScene, std::move(data));
    Run(0.6);
    ASSERT_TRUE(Stack().IsSceneActive(kScene));
  }
  // Needs an opened screen: the controller is dereferenced straight away.
  HeroRoom::RuneScene& Screen() { return *Controller<HeroRoom::RuneScene>(kScene); }
  HeroRoom::RuneListItem& BagList() { return *Screen().runeContent.Get(); }
  Data::RuneData& Bag() { return User().Accessories().RuneData(); }
  // Changes the profile only, so an open screen needs Refill to show the rune. The caller gets the
  // same object the bag was given, which is why tests can compare runes by pointer.
  Data::RuneItemRef Add(int kind, int star = 0, int level = 0) {
    auto rune = std::make_shared<Data::RuneItem>(kind, 1, 12, star, level);
    Bag().AddRune(rune);
    return rune;
  }
  // Refills the open screen's bag from the profile.
  void Refill() {
    BagList().ReloadData();
    Run(0.1);
  }

  // The bag cell in view showing the rune.
  HeroRoom::RuneItemUI* BagCell(const Data::RuneItemRef& rune) {
    // Walks the list's rows and then the cells in each. Both must be active, as an inactive one
    // can still hold a rune. A rune outside the view gives nullptr, just like one that is not
    // listed.
    for (auto& handle : BagList().mapRuneUI)
      if (HeroRoom::RuneRowItemUI* row = handle.Get(); row && row->gameObject().activeInHierarchy())
        for (auto& cell : row->ListUI)
          if (cell && cell->data == rune && cell->gameObject().activeInHierarchy()) return cell.Get();
    return nullptr;
  }
  void TapRune(const Data::RuneItemRef& rune) {
    HeroRoom::RuneItemUI* cell = BagCell(rune);
    ASSERT_NE(cell, nullptr) << "rune " << rune->UId() << " is not in the bag's view; " << BagList().listData.size()
                             << " runes, " << BagList().mapRuneUI.size() << " rows, "
                             << BagList().scroller->numberOfCells() << " cells, " << BagList().scroller->activeCellCount()
                             << " active, viewport " << BagList().scroller->viewportLength();
    // The tap goes through the input system at the cell's centre, then time runs on so the screen
    // can react.
    engine_.Service<engine::InputSystem>().Tap(cell->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }
  void TapHero(int id) {
    for (auto& handle : Screen().heroContent->mapHeroUI)
      if (HeroRoom::HeroItemUI* cell = handle.Get(); cell && cell->dataId == id && cell->gameObject().activeInHierarchy()) {
        engine_.Service<engine::InputSystem>().Tap(cell->GetComponent<engine::RectTransform>()->worldCenter());
        Run(0.25);
        return;
      }
    FAIL() << "hero " << id << " is not in view";
  }
  void Tap(const std::string& path, int times = 1) { HeroRoomWorld::Tap(kScene, path, times); }
  bool Shown(const std::string& path) { return HeroRoomWorld::Shown(kScene, path); }
  std::string Text(const std::string& path) { return TextOf(kScene, path); }
  // A missing object or button also gives false, so pair a false result with Shown where the path
  // itself matters.
  bool Enabled(const std::string& path) {
    engine::GameObject* object = Find(kScene, path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->interactable();
  }
  // The rune a hero panel slot shows.
  Data::RuneItemRef SlotRune(int slot) {
    engine::GameObject* object = Find(kScene, "Panels/HeroPanel/Slot" + std::to_string(slot));
    auto* cell = object ? object->GetComponent<HeroRoom::RuneItemUI>() : nullptr;
    // nullptr stands for an empty slot, but also for a path without a rune cell.
    return cell ? cell->data : nullptr;
  }
  void AnswerBuy(bool yes) {
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequireBuyItemScene"); }));
    // Being active is not yet being ready: the question gets time to settle before the tap, and
    // time to close after it.
    Run(0.4);
    HeroRoomWorld::Tap("RequireBuyItemScene", yes ? "Panel/ButtonYes" : "Panel/ButtonNo");
    Run(0.5);
  }
  std::shared_ptr<LocalData::RuneItemData> Kind(int kind) {
    return Data::BaseData::Instance().GetLocalData<LocalData::RuneItemData>(LocalDataType::RuneItem, kind);
  }

  RuneRating rating_;
};
