/*
 * Checks the config store through its typed lookups: table rows by kind and index, whole tables
 * and counts, pictures, colours and server messages. One fixture seeds four small tables with
 * different element classes, the other seeds three server messages, and the tests then query the
 * store and compare both the returned value and the captured log. A lookup that fails is expected
 * to hand back a default (null, zero, an empty optional or the default message) and not to throw.
 * Tests that need other contents call the setters again, and a second call for the same kind
 * replaces the earlier table.
 */
#include "game/config/tables/BaseData.h"

#include "ConfigTestSupport.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ShopData.h"

namespace {

using LocalData::BaseItemData;
using LocalData::RewardItemData;
using LocalData::ShopItemData;

// Loads four element classes (shared row objects, floats, ints, strings), so a test can ask for a
// table in its own class or in a wrong one. Other kinds stay unloaded, and the tests below count
// on that for Hero and for the battle tables.
class BaseDataTest : public ConfigTest {
 protected:
  void SetUp() override {
    // Two rows make 0 and 1 the valid indexes, so index 2 is the first one past the end in the bad
    // lookups.
    Store().SetLocalData(MakeLocalTable(std::vector<std::shared_ptr<ShopItemData>>{
                             std::make_shared<ShopItemData>(), std::make_shared<ShopItemData>()}),
                         LocalDataType::ShopGem);
    Store().SetLocalData(MakeLocalTable(std::vector<float>{1.5f, 2.5f}), LocalDataType::VipCrystalMine);
    Store().SetLocalData(MakeLocalTable(std::vector<int>{10, 20}), LocalDataType::PowerUpUnlockPrice);
    Store().SetLocalData(MakeLocalTable(std::vector<std::string>{"CODE1"}), LocalDataType::TRIPLE_EVENT_GIFTCODE0);
  }
};

TEST_F(BaseDataTest, RowsAreFoundByKindAndPositionInTheirClassOrABaseClass) {
  auto row = Store().GetLocalData<ShopItemData>(LocalDataType::ShopGem, 1);
  ASSERT_NE(row, nullptr);
  // Asking through the base class must return the very same object, since the shared pointers are
  // compared by address.
  EXPECT_EQ(Store().GetLocalData<BaseItemData>(LocalDataType::ShopGem, 1), row);
  EXPECT_FLOAT_EQ(Store().GetLocalData<float>(LocalDataType::VipCrystalMine, 1), 2.5f);
  EXPECT_EQ(Store().GetLocalData<int>(LocalDataType::PowerUpUnlockPrice, 0), 10);
  EXPECT_EQ(Store().GetLocalData<std::string>(LocalDataType::TRIPLE_EVENT_GIFTCODE0, 0), "CODE1");
  // Successful lookups must leave the log empty, including the one made through a base class.
  EXPECT_TRUE(lines_.empty());
}

// A lookup that must fail, together with the log text and level it has to produce.
struct BadLookup {
  const char* name;
  LocalDataType kind;
  int index;
  const char* line;
  engine::LogLevel level;
};

class BadLookupTest : public BaseDataTest, public ::testing::WithParamInterface<BadLookup> {};

TEST_P(BadLookupTest, GivesTheDefaultAndLogs) {
  const BadLookup& c = GetParam();
  // The requested class is the same in all cases. VipCrystalMine holds floats and index 0 exists
  // there, so that case fails because of the class and not because of the position.
  EXPECT_EQ(Store().GetLocalData<ShopItemData>(c.kind, c.index), nullptr);
  EXPECT_TRUE(Logged(c.line, c.level)) << c.line;
}

// Two kinds of failure are told apart in the log. A bad index in a loaded table of the right class
// is an Error under [LocalData], while an unloaded kind or a table of another class is an Info
// line under [CastType]. Index 2 in a table of two rows checks the upper bound exactly.
INSTANTIATE_TEST_SUITE_P(
    Lookups, BadLookupTest,
    ::testing::Values(
        BadLookup{"IndexEqualToCount", LocalDataType::ShopGem, 2, "[LocalData] Data null:ShopGem index: 2",
                  engine::LogLevel::Error},
        BadLookup{"NegativeIndex", LocalDataType::ShopGem, -1, "[LocalData] Data null:ShopGem index: -1",
                  engine::LogLevel::Error},
        BadLookup{"KindNeverLoaded", LocalDataType::Hero, 0,
                  "[CastType] Cast type exception: Hero\nindex current: 0", engine::LogLevel::Info},
        BadLookup{"RowOfAnotherClass", LocalDataType::VipCrystalMine, 0,
                  "[CastType] Cast type exception: VipCrystalMine\nindex current: 0", engine::LogLevel::Info}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseDataTest, NumberTablesGiveZeroOutOfRangeAndForAnotherClass) {
  EXPECT_EQ(Store().GetLocalData<float>(LocalDataType::VipCrystalMine, 5), 0.0f);
  // Row 0 holds 1.5f, yet the answer is 0 and not 1: a float row is not converted when it is asked
  // for as an int.
  EXPECT_EQ(Store().GetLocalData<int>(LocalDataType::VipCrystalMine, 0), 0);
  EXPECT_TRUE(Logged("[CastType] Cast type exception: VipCrystalMine", engine::LogLevel::Info));
  // The class mismatch leaves two entries, the Info line about the cast and this one at Exception
  // level.
  EXPECT_TRUE(Logged("row of another class", engine::LogLevel::Exception));
}

TEST_F(BaseDataTest, WholeTablesAndCounts) {
  auto all = Store().GetAllLocalData<ShopItemData>(LocalDataType::ShopGem);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 2u);
  EXPECT_EQ(Store().GetNumberFromMap(LocalDataType::ShopGem), 2);

  // A table that was not loaded gives an empty optional and an Error, whereas its count below is
  // simply 0.
  EXPECT_FALSE(Store().GetAllLocalData<ShopItemData>(LocalDataType::Hero).has_value());
  EXPECT_TRUE(Logged("[LocalData] Local data null: Hero", engine::LogLevel::Error));
  EXPECT_EQ(Store().GetNumberFromMap(LocalDataType::Hero), 0);
  EXPECT_EQ(Store().GetNumberQuest(), 0);

  // Only two rows are stored, yet the quest count becomes 7. It therefore follows the contents of
  // the rows and not the table size: the 6 given to the last row fits 6 + 1.
  Store().SetLocalData(MakeLocalTable(std::vector<std::shared_ptr<BaseItemData>>{
                           std::make_shared<BaseItemData>(0, 0, 0), std::make_shared<BaseItemData>(6, 0, 0)}),
                       LocalDataType::QuestNormal);
  EXPECT_EQ(Store().GetNumberQuest(), 7);
}

// Types 0 and 4 have upgrade kinds of their own, while 5 and -1 lie just outside that range and
// fall back to the meteor kind. Type 0 gives the meteor kind too, so the result alone does not
// show whether the fallback was taken.
TEST_F(BaseDataTest, PowerUpResearchKindFollowsThePowerTypeAndFallsBackToMeteor) {
  EXPECT_EQ(Data::BaseData::PowerUpUpgradeKind(0), LocalDataType::PowerUpMeteorUpgradeStat);
  EXPECT_EQ(Data::BaseData::PowerUpUpgradeKind(4), LocalDataType::PowerUpLandMineUpgradeStat);
  EXPECT_EQ(Data::BaseData::PowerUpUpgradeKind(5), LocalDataType::PowerUpMeteorUpgradeStat);
  EXPECT_EQ(Data::BaseData::PowerUpUpgradeKind(-1), LocalDataType::PowerUpMeteorUpgradeStat);
}

TEST_F(BaseDataTest, BattlesRefuseToStartWhileACoreTableIsEmpty) {
  EXPECT_FALSE(Store().IsReadyForBattle());
  EXPECT_NE(Store().NotReadyReason().find("EnemyNormal"), std::string::npos);
  for (LocalDataType kind : {LocalDataType::EnemyNormal, LocalDataType::Archer, LocalDataType::Barrack,
                             LocalDataType::Mage, LocalDataType::Golem, LocalDataType::Item, LocalDataType::Hero,
                             LocalDataType::Map}) {
    // Readiness depends on the tables having rows and not on their class, so a single int is
    // enough for all eight kinds.
    Store().SetLocalData(MakeLocalTable(std::vector<int>{1}), kind);
  }
  EXPECT_TRUE(Store().IsReadyForBattle());
  // An empty table replaces the loaded one, which makes the store unready again. With a single
  // kind empty, the whole reason text can be compared.
  Store().SetLocalData({}, LocalDataType::Mage);
  EXPECT_EQ(Store().NotReadyReason(), "[LocalData] Battle data not ready, empty tables: Mage");
}

TEST_F(BaseDataTest, PictureSetsAndThePathCache) {
  auto gem = std::make_shared<engine::Sprite>();
  Store().SetImage(std::vector<engine::SpriteRef>{gem}, ImageType::GemShop);
  EXPECT_EQ(Store().GetImage(ImageType::GemShop, 0), gem);
  // An index past the end of a stored set and a set that was not stored both give null.
  EXPECT_EQ(Store().GetImage(ImageType::GemShop, 1), nullptr);
  EXPECT_EQ(Store().GetImage(ImageType::Language, 0), nullptr);
  Store().ClearImage();
  EXPECT_EQ(Store().GetImage(ImageType::GemShop, 0), nullptr);

  // The placeholder is registered under its own path and nothing is registered for "Heroes/none",
  // so the request below has to fall back to it.
  engine::Sprite placeholder;
  placeholder.path = std::string(Data::BaseData::PLACEHOLDER_PICTURE);
  engine_.resources().RegisterSprite(placeholder);
  engine::SpriteRef first = Store().GetImageFromResources("Heroes/none", true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path, Data::BaseData::PLACEHOLDER_PICTURE);
  // Asking for the same path again must return the same sprite object, not an equal copy, because
  // the references are compared by address.
  EXPECT_EQ(Store().GetImageFromResources("Heroes/none", true), first);
}

TEST_F(BaseDataTest, ColoursAreReadBackInTheirClass) {
  Store().SetColor(std::vector<int>{7}, ColorType::Salebundle);
  EXPECT_EQ(Store().GetColor<int>(ColorType::Salebundle, 0), 7);
  // Colours report a bad index or a wrong class as an empty optional, unlike the number tables,
  // which give 0. A caller can thus tell a missing colour from a stored zero.
  EXPECT_EQ(Store().GetColor<int>(ColorType::Salebundle, 1), std::nullopt);
  EXPECT_EQ(Store().GetColor<float>(ColorType::Salebundle, 0), std::nullopt);
  EXPECT_TRUE(Logged("[CastType] Cast type exception: Salebundle", engine::LogLevel::Info));
}

// Messages a and c share the key SERVER_ERROR but differ in code. Their order in the list matters,
// because a lookup by key has to find the first of them.
class ServerMessageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ServerMessageModel a;
    a.code = 500;
    a.message = "Server down";
    a.key = ServerMessageKey::SERVER_ERROR;
    ServerMessageModel b;
    b.code = 404;
    b.message = "No player";
    b.key = ServerMessageKey::PLAYER_NOT_FOUND;
    ServerMessageModel c;
    c.code = 501;
    c.message = "Server down again";
    c.key = ServerMessageKey::SERVER_ERROR;
    Store().SetServerMessages({a, b, c});
  }
};

TEST_F(ServerMessageTest, ByCodeAndByKeyWithTheFirstRowOfAKey) {
  // The default message comes from this text entry, so the entry is set before anything is
  // compared with it.
  SetText("social/error", "Something went wrong");
  EXPECT_EQ(Data::BaseData::DefaultMessage(), "Something went wrong");
  EXPECT_EQ(Store().GetServerMessage(500), "Server down");
  EXPECT_EQ(Store().GetServerMessage(404), "No player");
  EXPECT_EQ(Store().GetServerMessage(999), Data::BaseData::DefaultMessage());
  EXPECT_EQ(Store().GetServerMessage(ServerMessageKey::SERVER_ERROR), "Server down");
  EXPECT_EQ(Store().GetServerMessage(ServerMessageKey::EVENT_WRONG_ID), Data::BaseData::DefaultMessage());
}

TEST_F(ServerMessageTest, ByReply) {
  struct Case {
    const char* reply;
    std::string expected;
  };
  // Just the first reply carries a known whole-number code in a JSON object, and the stored "No
  // player" wins over the reply's own "x". An unknown code, a code given as a string, a missing
  // code, an HTML page, an empty reply and a JSON array all end in the default message without an
  // exception.
  const Case cases[] = {
      {R"({"code":404,"message":"x"})", "No player"},
      {R"({"code":123})", Data::BaseData::DefaultMessage()},
      {R"({"code":"404"})", Data::BaseData::DefaultMessage()},
      {R"({"message":"no code"})", Data::BaseData::DefaultMessage()},
      {"<html><body>502 Bad Gateway</body></html>", Data::BaseData::DefaultMessage()},
      {"", Data::BaseData::DefaultMessage()},
      {"[404]", Data::BaseData::DefaultMessage()},
  };
  for (const Case& c : cases) EXPECT_EQ(Store().GetServerMessageFromeServerResponse(c.reply), c.expected) << c.reply;
}

TEST_F(ServerMessageTest, TheRawReplyGoesThroughTheGameLogOnly) {
  Log::IsTest = false;
  Store().GetServerMessageFromeServerResponse("<html>secret page</html>");
  // The flag is global and outlives this test, so it is set back before the second half, which
  // needs the reply to be logged.
  Log::IsTest = true;
  EXPECT_FALSE(Logged("secret page"));
  Store().GetServerMessageFromeServerResponse(R"({"code":500})");
  EXPECT_TRUE(Logged(R"(serverResponse: {"code":500})", engine::LogLevel::Info));
}

}  // namespace
