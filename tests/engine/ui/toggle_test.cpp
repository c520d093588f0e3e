/*
 * Checks toggles alone and in a group through two records: States() gives the current on/off
 * digits and the journal holds the notifications in the order they fired. Build() makes the tabs,
 * and may run several times in one test, so the table test tears down the canvas after each case.
 * Comparing both records after each step shows silent changes, refused changes and the order of
 * off and on reports.
 */
#include <string>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"

using namespace uitest;
using engine::Toggle;
using engine::ToggleGroup;

namespace {

// Three tabs in a row, optionally in a group; every change is journaled as
// "<index>:<on|off>".
class ToggleTest : public UiTest {
 protected:
  void Build(bool grouped, bool allowSwitchOff) {
    canvas_ = &MakeCanvas("Screen");
    if (grouped) {
      group_ = &canvas_->gameObject().AddComponent<ToggleGroup>();
      group_->SetAllowSwitchOff(allowSwitchOff);
    }
    for (int i = 0; i < 3; ++i) {
      engine::Image& bg = MakeImage("Tab" + std::to_string(i), canvas_->gameObject(), {-200.0f + 200 * i, 0}, {150, 60});
      engine::Image& check = MakeImage("Check", bg.gameObject(), {0, 0}, {20, 20});
      Toggle& t = bg.gameObject().AddComponent<Toggle>();
      t.SetGraphic(&check);
      // The choice rests on group_, not on `grouped`, so group_ must be null before an ungrouped
      // Build().
      if (group_) t.SetGroup(group_);
      t.onValueChanged().AddListener([this, i](bool on) { journal_ += std::to_string(i) + (on ? ":on " : ":off "); });
      toggles_[i] = &t;
    }
  }
  std::string States() const {
    std::string s;
    for (Toggle* t : toggles_) s += t->isOn() ? '1' : '0';
    return s;
  }
  // Reading empties the journal, so each check sees just what happened since the last one.
  std::string Take() { return std::exchange(journal_, {}); }
  void TapTab(int i) {
    input().Tap(CentreOf(toggles_[i]->gameObject()));
    Frames(2);
  }

  engine::Canvas* canvas_ = nullptr;
  ToggleGroup* group_ = nullptr;
  Toggle* toggles_[3] = {};
  std::string journal_;
};

}  // namespace

TEST_F(ToggleTest, AGroupStartsWithExactlyOneOn) {
  Build(true, false);
  toggles_[1]->SetIsOnWithoutNotify(true);
  toggles_[2]->SetIsOnWithoutNotify(true);  // silently switches 1 off again
  EXPECT_EQ(States(), "001");
  // Toggle 2 is switched off while outside the group and then rejoins, which leaves the group with
  // no member on before its first frame.
  toggles_[2]->SetGroup(nullptr);
  toggles_[2]->SetIsOnWithoutNotify(false);
  toggles_[2]->SetGroup(group_);
  EXPECT_EQ(States(), "000");
  Frame();  // the group starts: the first member is switched on
  EXPECT_EQ(States(), "100");
  // Starting the group does notify, while the silent changes above left nothing in the journal.
  EXPECT_EQ(Take(), "0:on ");
}

TEST_F(ToggleTest, SwitchingInAGroupReportsEveryChange) {
  struct Step {
    const char* action;  // "tap N", "on N", "off N", "silent-on N", "silent-off N", "all-off"
    std::string states;
    std::string journal;
  };
  struct Case {
    const char* name;
    bool grouped, allowSwitchOff;
    std::vector<Step> steps;
  };
  // On a switch the toggle going off reports first: "0:off 1:on ". Without switch-off, a refused
  // "off 1" still reports "1:on ", and "all-off" gets past that rule and reports the change.
  const std::vector<Case> cases = {
      {"group without switch-off",
       true,
       false,
       {{"tap 1", "010", "0:off 1:on "},
        {"tap 1", "010", "1:on "},  // refused: the last one on stays on and says so
        {"off 1", "010", "1:on "},
        {"on 2", "001", "1:off 2:on "},
        {"silent-on 0", "100", ""},
        {"all-off", "000", "0:off "},
        {"silent-off 0", "000", ""}}},
      {"group with switch-off",
       true,
       true,
       {{"tap 2", "001", "0:off 2:on "}, {"tap 2", "000", "2:off "}, {"on 0", "100", "0:on "}}},
      {"free toggles",
       false,
       false,
       {{"tap 0", "000", "0:off "}, {"tap 1", "010", "1:on "}, {"tap 2", "011", "2:on "}, {"silent-off 1", "001", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.grouped, c.allowSwitchOff);
    // Every case starts from "100". The frame lets the group start, and Take() discards the
    // reports made so far.
    toggles_[0]->SetIsOn(true);
    Frame();
    Take();
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.action);
      std::string a = s.action;
      // The last character is the tab's index. For "all-off" this yields a meaningless number, but
      // no branch that indexes toggles_ matches that action.
      int i = a.back() - '0';
      if (a.starts_with("tap")) TapTab(i);
      if (a.starts_with("on")) toggles_[i]->SetIsOn(true);
      if (a.starts_with("off")) toggles_[i]->SetIsOn(false);
      if (a.starts_with("silent-on")) toggles_[i]->SetIsOnWithoutNotify(true);
      if (a.starts_with("silent-off")) toggles_[i]->SetIsOnWithoutNotify(false);
      if (a == "all-off") group_->SetAllTogglesOff();
      EXPECT_EQ(States(), s.states);
      EXPECT_EQ(Take(), s.journal);
    }
    canvas_->gameObject().SetActive(false);
    // The next Build() puts its tabs in the same places, so the old ones must be gone before it
    // taps there.
    engine_.Destroy(canvas_->gameObject());
    Frame();
    // Otherwise the "free toggles" case would join its tabs to the destroyed group.
    group_ = nullptr;
  }
}

TEST_F(ToggleTest, TheCheckMarkShowsTheStateAndDisabledTogglesIgnoreTaps) {
  Build(false, false);
  engine::Graphic* check = toggles_[0]->graphic();
  EXPECT_EQ(check->crossFadeAlpha(), 0);
  toggles_[0]->SetIsOnWithoutNotify(true);
  // No frame has run, so a silent change must show the mark at once instead of fading it in.
  EXPECT_EQ(check->crossFadeAlpha(), 1);
  EXPECT_EQ(check->drawColor().a, 1);

  toggles_[0]->SetInteractable(false);
  TapTab(0);
  EXPECT_TRUE(toggles_[0]->isOn());
  EXPECT_EQ(Take(), "");
}
