/*
 * Checks labels that are drawn afresh for each frame, first with a small counter component and
 * then with the on-screen log view. A component registers with the UI system while enabled, and
 * the frame's pass calls it back to add labels to a list that was emptied when the frame began.
 * The log view takes in lines as they are logged but turns them into labels in that pass, so its
 * stored lines can be checked at once and its labels after a frame. Screen y grows upwards, so row
 * 0 is at the bottom.
 */
#include <string>

#include "UiFixture.h"
#include "engine/ui/LogView.h"

using namespace uitest;
using engine::LogView;

namespace {

// A frame counter-like component: one label in the top-left corner per frame.
class Counter : public engine::ComponentT<Counter>, public engine::IImmediateGui {
 public:
  // Registration follows the enabled state, so a disabled counter is no longer called and its
  // label is gone after the next frame.
  void OnEnable() override { engine().Service<engine::UiSystem>().RegisterImmediateGui(*this); }
  void OnDisable() override { engine().Service<engine::UiSystem>().UnregisterImmediateGui(*this); }
  void OnGui(engine::UiSystem& ui) override {
    Vec2 screen = ui.screenSize();
    // Two percent of the height in whole pixels: 720 gives floor(14.4) = 14, so the label's lower
    // edge is at 720 - 14 = 706.
    float h = std::floor(screen.y * 2 / 100);
    engine::LabelStyle style;
    style.bold = true;
    style.color = {0, 1, 0, 1};
    ui.DrawLabel({0, screen.y - h, screen.x, h}, "frame " + std::to_string(++frames), style);
  }
  int frames = 0;
};

// Copies the texts in drawing order, so the result outlives the frame that clears the labels.
std::vector<std::string> LabelTexts(engine::UiSystem& ui) {
  std::vector<std::string> out;
  for (const auto& l : ui.labels()) out.push_back(l.text);
  return out;
}

}  // namespace

TEST_F(UiTest, ImmediateLabelsLastOneFrame) {
  GameObject& root = engine_.CreateObject("Root");
  auto& counter = root.AddComponent<Counter>();
  ui().DrawLabel({10, 10, 100, 20}, "direct");
  EXPECT_EQ(LabelTexts(ui()), std::vector<std::string>{"direct"});
  Frame();  // cleared at the frame's start, then the pass draws the counter
  EXPECT_EQ(LabelTexts(ui()), std::vector<std::string>{"frame 1"});
  Frame();
  ASSERT_EQ(ui().labels().size(), 1u);
  // This reference points into the live list, so it is used up before the next frame empties that
  // list.
  const engine::ImmediateLabel& label = ui().labels()[0];
  EXPECT_EQ(label.text, "frame 2");
  ExpectRectNear(label.rect, {0, 706, 1280, 14});
  EXPECT_TRUE(label.style.bold);

  counter.SetEnabled(false);
  Frame();
  EXPECT_TRUE(ui().labels().empty());
}

TEST_F(UiTest, TheLogViewKeepsTheLastLinesWhileOn) {
  GameObject& root = engine_.CreateObject("Root");
  auto& view = root.AddComponent<LogView>();
  view.SetMaxLines(3);
  for (int i = 1; i <= 5; ++i) engine_.log().Info("line " + std::to_string(i));
  engine_.log().Error("broken");
  ASSERT_EQ(view.lines().size(), 3u);
  EXPECT_EQ(view.lines().front().text, "line 4");
  EXPECT_EQ(view.lines().back().text, "broken");

  Frame();
  // Newest at the bottom of the screen, older lines above.
  auto labels = ui().labels();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].text, "broken");
  EXPECT_EQ(labels[0].rect.y, 0);
  EXPECT_EQ(labels[0].style.color, (engine::Color{1, 0.25f, 0.25f, 1}));
  EXPECT_EQ(labels[2].text, "line 4");
  EXPECT_GT(labels[2].rect.y, labels[1].rect.y);

  // Hiding stops the drawing; disabling, further down, stops the listening.
  view.SetVisible(false);
  Frame();
  EXPECT_TRUE(ui().labels().empty());

  view.SetEnabled(false);  // switched off: no sink, nothing kept
  engine_.log().Info("unseen");
  EXPECT_EQ(view.lines().back().text, "broken");
  // The lines kept before the switch-off were still there, and listening resumes with the next
  // entry.
  view.SetEnabled(true);
  engine_.log().Warning("seen");
  EXPECT_EQ(view.lines().back().text, "seen");
  // Lowering the limit trims the stored lines at once.
  view.SetMaxLines(1);
  EXPECT_EQ(view.lines().size(), 1u);
}

TEST_F(UiTest, TheLogViewGivesEachLineOfAnEntryItsOwnRowAndKeepsBelowTheTopBand) {
  GameObject& root = engine_.CreateObject("Root");
  auto& view = root.AddComponent<LogView>();
  engine_.log().Info("first");
  // The newline at the end must not produce an empty row: the entry gives two rows, not three.
  engine_.log().Info("Verify version\nHeader=null\n");
  Frame();
  // The entry's last line lowest, its first above it, the older entry above both: no row over another.
  EXPECT_EQ(LabelTexts(ui()), (std::vector<std::string>{"Header=null", "Verify version", "first"}));
  const auto labels = ui().labels();
  for (size_t i = 1; i < labels.size(); ++i)
    EXPECT_NEAR(labels[i].rect.y - labels[i - 1].rect.y, view.RowHeight(), 1e-3) << i;

  // A full log stops below the top quarter of the screen (720 high: 540), at every share asked for.
  for (int i = 0; i < 200; ++i) engine_.log().Info("line " + std::to_string(i));
  for (const float band : {0.25f, 0.5f, 0.0f}) {
    view.SetTopBand(band);
    Frame();
    ASSERT_FALSE(ui().labels().empty());
    const engine::ImmediateLabel& highest = ui().labels().back();
    // Labels run from the bottom up, so the last one is the highest. Its upper edge must stay
    // within the limit, 360 for a band of 0.5, while one more row would cross it, which shows that
    // the room is used up.
    EXPECT_LE(highest.rect.y + highest.rect.height, 720 * (1 - band) + 1e-3) << band;
    EXPECT_GT(highest.rect.y + 2 * highest.rect.height, 720 * (1 - band)) << band;
  }
}

TEST_F(UiTest, AnOffLogViewTemplateNeverListens) {
  GameObject& root = engine_.CreateObject("Root");
  root.SetActive(false);
  // The object is already inactive when the view is added, so the view is not enabled and does not
  // start listening.
  auto& view = root.AddComponent<LogView>();
  engine_.log().Info("before");
  EXPECT_TRUE(view.lines().empty());
}
