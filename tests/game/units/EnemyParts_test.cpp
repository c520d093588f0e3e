/*
 * Checks how HealthBarModule turns health into a scaled fill. The fixture builds a bar, frame,
 * fill and text tree and wires it into the module by hand; the tests then call the minion or boss
 * setter and read back the frame's active flag, the fill's x scale and the text.
 */
#include "UnitFixture.h"
#include "engine/ui/Text.h"
#include "game/units/enemies/EnemyParts.h"

namespace {

class HealthBarTest : public UnitFixture {
 protected:
  HealthBarTest() {
    engine::GameObject& root = engine().CreateObject("bar");
    frame = &engine().CreateObject("frame", &root);
    fill = &engine().CreateObject("fill", frame);
    text = &engine().CreateObject("text", frame).AddComponent<engine::Text>();
    bar = &root.AddComponent<HealthBarModule>();
    bar->healthBarFrame = frame;
    bar->healthBar = fill;
    bar->hpText = text;
  }
  engine::GameObject* frame = nullptr;
  engine::GameObject* fill = nullptr;
  engine::Text* text = nullptr;
  HealthBarModule* bar = nullptr;
};

TEST_F(HealthBarTest, AMinionBarShowsOnlyWhileHurtAndAlive) {
  struct Case {
    float hp, maxHp;
    bool shown;
    float scale;
  };
  const Case cases[] = {{50, 100, true, 0.5f}, {100, 100, false, 0}, {0, 100, false, 0}, {-5, 100, false, 0},
                        {5, 0, false, 0},      {25, 100, true, 0.25f}};
  for (const Case& c : cases) {
    // Starts from the opposite of the expected state, so a call that left the frame untouched
    // would fail.
    frame->SetActive(!c.shown);
    bar->SetMinionHp(c.hp, c.maxHp);
    EXPECT_EQ(frame->activeSelf(), c.shown) << c.hp << "/" << c.maxHp;
    if (c.shown) {
      EXPECT_FLOAT_EQ(fill->transform().localScale().x, c.scale);
    }
  }
}

TEST_F(HealthBarTest, ABossBarWritesWholeHealthAndNeverShowsItself) {
  frame->SetActive(false);
  // 1234.7 / 5000 is about 0.247 for the fill, while the text drops the fraction instead of
  // rounding to 1235.
  bar->SetBossHp(1234.7f, 5000);
  EXPECT_EQ(text->text(), "1234");
  EXPECT_NEAR(fill->transform().localScale().x, 0.247f, 1e-3f);
  EXPECT_FALSE(frame->activeSelf());
}

}  // namespace
