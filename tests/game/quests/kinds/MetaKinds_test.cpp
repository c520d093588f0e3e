// The menu kinds: runes and spending; dispatcher
// parameters of another type are ignored; a rune-equip row without its star.
#include <gtest/gtest.h>

#include "QuestWorld.h"
#include "game/profile/runes/RuneItem.h"

namespace {

class MetaKindsTest : public QuestWorld {};

TEST_F(MetaKindsTest, RuneQuestsCountTheirParametersAndIgnoreOthers) {
  Build("0;0;50;x;SUMMON;ANY_RUNE;10;;5_gem;0\n1;0;50;x;ENHANCE;ANY_RUNE;10;3;5_gem;0\n"
        "2;0;50;x;COMPOSE;ANY_RUNE;10;;5_gem;0\n3;0;50;x;SPENT;GEM;100;;5_gem;0\n"
        "4;0;50;x;EQUIP_RUNE;STARS;2;;5_gem;0\n");
  Data::RuneItem rune;
  rune.Level = 3;
  Post(EventID::SUMMON_RUNE, std::vector<Data::RuneItem>(2));
  Post(EventID::SUMMON_RUNE, 7);  // another type: ignored
  Post(EventID::RUNE_ENHANCE, &rune);
  Post(EventID::RUNE_ENHANCE, std::string("rune"));
  rune.Level = 2;
  Post(EventID::RUNE_ENHANCE, &rune);  // not the wanted level
  Post(EventID::COMPOSE_RUNE, &rune);
  Post(EventID::COMPOSE_RUNE, 1.5);
  EventManager::InvokeSpentGem(30);
  EventManager::InvokeSpentGem(45);
  EXPECT_EQ(Normal(0).currentCount(), 2);
  EXPECT_EQ(Normal(1).currentCount(), 1);
  EXPECT_EQ(Normal(2).currentCount(), 1);
  EXPECT_EQ(Normal(3).currentCount(), 75);
  EXPECT_EQ(Normal(4).HeldCount(), 0u) << "no star: nothing to listen to";
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "names no rune star"), 1);
  EventManager::RuneEquip(0, 0, &rune);  // nothing reads past the row
  EXPECT_NE(store_.GetString("game_event_data"), "") << "the rune and spending kinds save the events";
}

}  // namespace
