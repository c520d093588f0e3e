// The saved-section contract over every section the profile loads: what an
// empty store, a broken or cut text, a wrong member type and extra members do.
#include <map>

#include "ProfileTestSupport.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"

namespace {

// Runs the same loading rules over a table of section keys, then checks money, info and quest in
// more detail. A section that can't be read must keep its text under a separate key, fall back to
// its defaults and leave the other sections alone. To show this, the main test first records the
// default texts, then feeds in broken ones and compares what is saved afterwards. The user
// instance is reset between loads so that the next one reads the store again.
struct SectionCase {
  const char* key;
  const char* wrongType;  // a text with one member of the wrong type
};

// The texts are valid JSON and fail on type alone: a fraction for the whole-number mine level, for
// instance, or an array where an object belongs. The loops below cover just the sections listed
// here.
const SectionCase kSections[] = {
    {"analytics_data", R"({"0":"many"})"}, {"social_data", R"({"f":[1]})"},  {"daily_data", R"({"4":"today"})"},
    {"info", R"({"he":{"0":1}})"},        {"guide", R"({"en":3})"},        {"crystal_mine", R"({"l":1.5})"},
    {"quest", R"({"li":{"x":{}}})"},      {"money", R"({"g":"lots"})"},    {"setting", R"({"q":"high"})"},
    {"user_info", R"({"n":7})"},          {"shop_data", R"({"0":[]})"},    {"tutorial_data", R"({"4":2})"},
    {"assetsory_data", R"({"0":{"5":"id"}})"}, {"game_event_data", R"([])"},
};

class SectionContract : public ProfileTest {
 protected:
  // Every section's text as a fresh profile stores it.
  std::map<std::string, std::string> Defaults() {
    std::map<std::string, std::string> texts;
    Load();
    User().SaveData();
    for (const SectionCase& c : kSections) texts[c.key] = store_.GetString(c.key);
    // Leaves neither a live profile nor stored text behind, so the caller starts from an empty
    // store.
    Data::BaseUser::ResetInstance();
    store_.DeleteAll();
    return texts;
  }

  std::string Current(const std::string& key) {
    // Saving first makes the returned text reflect what the section holds in memory, not what the
    // test put into the store.
    User().SaveData();
    return store_.GetString(key);
  }
};

TEST_F(SectionContract, EmptyStoreGivesEveryDefault) {
  Load();
  const Data::Info& info = User().InfoData();
  ASSERT_EQ(info.Heroes.size(), static_cast<size_t>(kHeroes));
  EXPECT_TRUE(info.CheckUnlockHero(0));
  EXPECT_FALSE(info.CheckUnlockHero(2));
  EXPECT_EQ(info.Maps.size(), static_cast<size_t>(kMaps));
  EXPECT_EQ(User().MoneyData().Gem(), 100);
  EXPECT_EQ(User().QuestData().list.size(), static_cast<size_t>(kQuests));
  // A missing section is not an unreadable one, so nothing may be set aside.
  for (const SectionCase& c : kSections) EXPECT_FALSE(store_.Has(Data::IData::UnreadableKeyOf(c.key))) << c.key;
}

TEST_F(SectionContract, UnreadableSectionIsKeptAsideAndTheOthersLoad) {
  const auto defaults = Defaults();
  for (const SectionCase& c : kSections) {
    const std::string valid = defaults.at(c.key);
    // Three kinds of damage: a text that ends right after it opens, the default text cut in half,
    // and a well-formed text with a wrong type.
    for (const std::string& bad : {std::string("{"), valid.substr(0, valid.size() / 2), std::string(c.wrongType)}) {
      SCOPED_TRACE(std::string(c.key) + " <- " + bad);
      // Clears the copy set aside and the log lines of the previous round, which could otherwise
      // satisfy the checks of this one.
      store_.DeleteAll();
      lines_.clear();
      store_.SetString(c.key, bad);
      // A second, valid section shows that the failure stays contained. Money serves for this,
      // except when money itself is broken; then a level 9 hero does.
      if (std::string_view(c.key) != "money") store_.SetString("money", R"({"g":777.0})");
      else store_.SetString("info", R"({"he":[{"le":9,"un":1.0}]})");

      Load();

      EXPECT_EQ(store_.GetString(Data::IData::UnreadableKeyOf(c.key)), bad);
      EXPECT_TRUE(Logged(std::string("Section \"") + c.key + "\" unreadable"));
      // The next save writes defaults under the section's own key, which is why the unreadable
      // text has to survive under the other one.
      EXPECT_EQ(Current(c.key), defaults.at(c.key));
      if (std::string_view(c.key) != "money") EXPECT_EQ(User().MoneyData().Gem(), 777);
      else EXPECT_EQ(User().InfoData().Heroes[0].Level, 9);
      Data::BaseUser::ResetInstance();
    }
  }
}

TEST_F(SectionContract, ExtraMembersAreIgnored) {
  // The unknown member is nested and sits between two known ones, so the reader must skip it whole
  // to reach the 4 crystals behind it.
  store_.SetString("money", R"({"g":50.0,"future":{"x":[1,2]},"0":4.0})");
  Load();
  EXPECT_EQ(User().MoneyData().Gem(), 50);
  EXPECT_EQ(User().MoneyData().Crystal(), 4);
  EXPECT_FALSE(store_.Has(Data::IData::UnreadableKeyOf("money")));
}

TEST_F(SectionContract, ShorterHeroListKeepsTheRestAtDefaults) {
  std::string heroes;
  // Eight heroes are stored, fewer than kHeroes. The entries after them must still exist, locked
  // at level 1 and with ids that match their index.
  for (int i = 0; i < 8; ++i) heroes += std::string(i ? "," : "") + R"({"le":7,"un":1.0,"i":)" + std::to_string(i) + "}";
  store_.SetString("info", R"({"he":[)" + heroes + "]}");
  Load();
  const auto& list = User().InfoData().Heroes;
  ASSERT_EQ(list.size(), static_cast<size_t>(kHeroes));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list[i].Level, 7) << i;
  for (int i = 8; i < kHeroes; ++i) {
    EXPECT_EQ(list[i].Level, 1) << i;
    EXPECT_FALSE(list[i].IsUnlocked()) << i;
    EXPECT_EQ(list[i].Id, i);
  }
}

TEST_F(SectionContract, QuestKeysAreLookedUpNotCounted) {
  // The entry with key "3" comes first, so reading by position would put it into quest 0. Key "99"
  // matches no quest and is dropped without making the section unreadable.
  store_.SetString("quest", R"({"li":{"3":{"c":4,"l":2,"r":1,"i":3,"t":8},"7":{"c":9,"i":7,"t":8},"99":{"c":1}}})");
  Load();
  Data::Quest& quests = User().QuestData();
  ASSERT_EQ(quests.list.size(), static_cast<size_t>(kQuests));
  EXPECT_EQ(quests.GetQuest(3)->Count, 4);
  EXPECT_TRUE(quests.GetQuest(3)->IsReceived());
  EXPECT_EQ(quests.GetQuest(7)->Count, 9);
  EXPECT_EQ(quests.GetQuest(0)->Count, 0);
  EXPECT_EQ(quests.GetQuest(99), nullptr);
  EXPECT_FALSE(store_.Has(Data::IData::UnreadableKeyOf("quest")));
}

TEST_F(SectionContract, FailedWriteIsLoggedAndWrittenAgainNextSave) {
  // Reads and deletes pass through to the inner store, while the three write calls fail as long as
  // refuse is set. Covering both single and batch writes makes the test independent of how a
  // section is saved.
  class RefusingStore final : public engine::KeyValueStore {
   public:
    bool refuse = true;
    engine::MemoryKeyValueStore inner;
    std::string GetString(std::string_view k, std::string_view d) const override { return inner.GetString(k, d); }
    int GetInt(std::string_view k, int d) const override { return inner.GetInt(k, d); }
    bool SetString(std::string_view k, std::string_view v) override { return !refuse && inner.SetString(k, v); }
    bool SetInt(std::string_view k, int v) override { return !refuse && inner.SetInt(k, v); }
    bool Has(std::string_view k) const override { return inner.Has(k); }
    bool Delete(std::string_view k) override { return inner.Delete(k); }
    bool DeleteAll() override { return inner.DeleteAll(); }
    bool WriteBatch(std::span<const engine::KeyValueWrite> w) override { return !refuse && inner.WriteBatch(w); }
    bool Save() override { return true; }
  } refusing;
  PlayerPrefs::Bind(&refusing);
  Data::Money& money = User().MoneyData();
  money.SetGem(5);
  EXPECT_FALSE(money.SaveData());
  EXPECT_TRUE(Logged("Could not store \"money\""));
  refusing.refuse = false;
  // The failed save must not mark the section as stored; this one has to write the full current
  // text, which the comparison with ToJsonText confirms.
  money.SetGem(6);
  EXPECT_TRUE(money.SaveData());
  EXPECT_EQ(refusing.inner.GetString("money"), money.ToJsonText());
  // PlayerPrefs holds a pointer to the local store, so the fixture's store has to be bound again
  // before the local one is destroyed.
  PlayerPrefs::Bind(&store_);
}

}  // namespace
