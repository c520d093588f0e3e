/*
 * Checks how records become JSON text and are read back, and how bad text is refused. A record
 * lists its keys and members in one JsonFields template that serves both directions: writing
 * follows the listed order, and reading fills in the members it finds while the others keep their
 * defaults. A failed read gives an empty optional and an error text, which ReadOrFail turns into a
 * test failure. The last groups cover the nesting limit of ParseJson and OrderedJson, which keeps
 * insertion order.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// ---- Records shaped like the game's saved sections ----

enum class ItemType : int { None = 0, Gem = 1, Crystal = 2, RuneKey = 7 };

// Tests build this with positional braces such as BaseItem{1, 2, 3}, so changing the member order
// changes their meaning without a compile error.
struct BaseItem {
  int Id = 0;
  int Quantity = 0;
  int Type = 0;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("i", Id);
    f.Field("q", Quantity);
    f.Field("t", Type);
  }
  bool operator==(const BaseItem&) const = default;
};

struct Skill {
  int id = 0;
  // A default other than 0 lets a test tell a missing level from one that was zeroed.
  int level = 1;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("i", id);
    f.Field("l", level);
  }
  bool operator==(const Skill&) const = default;
};

struct HeroItem : BaseItem {
  std::vector<Skill> skills;
  std::int64_t unlockedAt = 0;
  // It still takes part in operator==, so a round trip compares equal only while this is left at
  // 0, as FilledInfo does.
  int cachedPower = 0;  // derived, never stored
  template <class Fields> void JsonFields(Fields& f) {
    // Calling the base first puts i, q and t ahead of this record's own keys, in the same object
    // and not in a nested one.
    BaseItem::JsonFields(f);
    f.Field("sk", skills);
    f.Field("ua", unlockedAt);
  }
  bool operator==(const HeroItem&) const = default;
};

// Holds one member for each kind of value the reader and writer handle. Several defaults are
// deliberately not zero or empty (sound, time, kind, name, unlocked), so a test can see whether a
// default was kept or overwritten. The error paths expected further down, such as /h/0/i, are
// built from the short keys listed here, so renaming a key means updating those cases.
struct InfoSection {
  std::vector<HeroItem> heroes;
  std::map<int, int> starsByMap;
  std::map<std::string, std::int64_t> versions;
  std::map<ItemType, int> counts;
  std::vector<std::vector<int>> grid;
  std::vector<bool> flags;
  std::optional<std::string> note;
  bool sound = true;
  double rate = 0.5;
  float scale = 1.0f;
  std::uint64_t big = 0;
  std::int64_t time = -1;
  std::int8_t small = 0;
  ItemType kind = ItemType::Gem;
  std::string name = "guest";
  std::vector<int> unlocked = {1, 2, 3};
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("h", heroes);
    f.Field("st", starsByMap);
    f.Field("v", versions);
    f.Field("c", counts);
    f.Field("g", grid);
    f.Field("fl", flags);
    f.Field("n", note);
    f.Field("so", sound);
    f.Field("r", rate);
    f.Field("sc", scale);
    f.Field("b", big);
    f.Field("tm", time);
    f.Field("s8", small);
    f.Field("k", kind);
    f.Field("na", name);
    f.Field("u", unlocked);
  }
  bool operator==(const InfoSection&) const = default;
};

// Gives nearly every member a value that differs from its default, so that a field lost on the way
// out or back makes the round trip compare unequal. Edge values are included: the limits of the
// 64-bit and 8-bit types, negative map keys, an empty inner list, and text that needs escaping.
InfoSection FilledInfo() {
  InfoSection info;
  HeroItem hero;
  hero.Id = 3;
  hero.Quantity = 1;
  hero.Type = 4;
  hero.skills = {{10, 2}, {11, 5}};
  hero.unlockedAt = 1700000000123;
  // The second hero is all defaults, so list items without any set value are covered as well.
  info.heroes = {hero, HeroItem{}};
  info.starsByMap = {{1, 3}, {2, 1}, {10, 2}, {-4, 0}};
  info.versions = {{"hero.csv", 42}, {"map/1.txt", 7}};
  info.counts = {{ItemType::Gem, 300}, {ItemType::RuneKey, 2}};
  info.grid = {{1, 2}, {}, {3}};
  info.flags = {true, false, true};
  info.note = "caf\xc3\xa9";
  info.sound = false;
  info.rate = 0.1;
  info.scale = 2.75f;
  info.big = std::numeric_limits<std::uint64_t>::max();
  info.time = std::numeric_limits<std::int64_t>::min();
  info.small = -128;
  info.kind = ItemType::Crystal;
  info.name = "He said \"hi\"\n";
  // An empty list must be written and must replace the default {1, 2, 3} on reading; if it were
  // skipped, the old three values would come back.
  info.unlocked = {};
  return info;
}

template <class T>
T ReadOrFail(std::string_view text) {
  // EXPECT is used because ASSERT cannot return from a function with a result. After a failure the
  // caller carries on with a default T, so its own checks may fail too. The value is moved out,
  // which also allows records that cannot be copied, such as Profile with its unique_ptr.
  std::string error;
  std::optional<T> value = FromJsonText<T>(text, error);
  EXPECT_TRUE(value.has_value()) << text << " -> " << error;
  return value ? std::move(*value) : T{};
}

// ---- Writing ----

TEST(JsonWrite, RecordRoundTripsEveryFieldKind) {
  const InfoSection info = FilledInfo();
  const std::string text = ToJsonText(info);
  // This relies on the defaulted operator==, so a member added to the record is compared
  // automatically, but it is stored only if JsonFields names it.
  EXPECT_EQ(ReadOrFail<InfoSection>(text), info) << text;
}

struct SecurityHeaderLike {
  int versionCode = 0;
  std::string bundleName;
  std::int64_t requestTime = 0;
  std::string passphrase;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("0", versionCode);
    f.Field("1", bundleName);
    f.Field("2", requestTime);
    f.Field("3", passphrase);
  }
};

// The keys are listed against alphabetical order, so a writer that sorted them would be noticed.
struct Reversed {
  int z = 1, a = 2;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("z", z);
    f.Field("a", a);
  }
};

TEST(JsonWrite, CompactTextInDeclarationOrder) {
  EXPECT_EQ(ToJsonText(SecurityHeaderLike{112, "com.example.td", 1712345678, "p/ss"}),
            R"({"0":112,"1":"com.example.td","2":1712345678,"3":"p/ss"})");
  // Order follows the visitor, not the alphabet.
  EXPECT_EQ(ToJsonText(Reversed{}), R"({"z":1,"a":2})");
}

struct Stars {
  std::map<int, int> byMap;
  std::map<ItemType, std::int64_t> byType;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("s", byMap);
    f.Field("t", byType);
  }
};

TEST(JsonWrite, MapsUseTextKeysAndNumericOrder) {
  // The map sorts by number, giving -1, 2, 10; sorting the keys as text would put "10" before "2".
  // Enum keys are written as their number, so RuneKey becomes "7".
  Stars stars{{{10, 2}, {2, 1}, {-1, 3}}, {{ItemType::RuneKey, 5}}};
  EXPECT_EQ(ToJsonText(stars), R"({"s":{"-1":3,"2":1,"10":2},"t":{"7":5}})");
}

// Covers the three nullable holders, followed by a plain field that is written even when it is 0.
struct Profile {
  std::optional<BaseItem> mo;
  std::unique_ptr<Skill> qe;
  std::shared_ptr<BaseItem> ui;
  int kept = 0;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("mo", mo);
    f.Field("qe", qe);
    f.Field("ui", ui);
    f.Field("k", kept);
  }
};

TEST(JsonWrite, EmptyOptionalsAndNullPointersAreLeftOut) {
  Profile profile;
  // The empty holders leave no key behind, not even one with a null value.
  EXPECT_EQ(ToJsonText(profile), R"({"k":0})");
  profile.mo = BaseItem{1, 2, 3};
  profile.qe = std::make_unique<Skill>(Skill{4, 5});
  profile.ui = std::make_shared<BaseItem>(BaseItem{6, 7, 8});
  EXPECT_EQ(ToJsonText(profile),
            R"({"mo":{"i":1,"q":2,"t":3},"qe":{"i":4,"l":5},"ui":{"i":6,"q":7,"t":8},"k":0})");
}

TEST(JsonWrite, UnnamedFieldsAreNotStored) {
  HeroItem hero;
  hero.cachedPower = 999;
  // Zeros and empty lists are written out, unlike empty optionals and null pointers.
  EXPECT_EQ(ToJsonText(hero), R"({"i":0,"q":0,"t":0,"sk":[],"ua":0})");
}

struct Numbers {
  float f = 0;
  double d = 0;
  template <class Fields> void JsonFields(Fields& fields) {
    fields.Field("f", f);
    fields.Field("d", d);
  }
};

TEST(JsonWrite, NumbersUseTheShortestExactForm) {
  // The float has to be formatted as a float: widened to double first, 0.1f would print as
  // 0.10000000149011612.
  EXPECT_EQ(ToJsonText(Numbers{0.1f, 0.1}), R"({"f":0.1,"d":0.1})");
  EXPECT_EQ(ToJsonText(Numbers{2.5f, 1e300}), R"({"f":2.5,"d":1e+300})");
  // JSON has no text for NaN or infinity, so null is written; such a value does not survive a
  // round trip.
  EXPECT_EQ(ToJsonText(Numbers{std::nanf(""), std::numeric_limits<double>::infinity()}),
            R"({"f":null,"d":null})");
  // One third has no finite decimal form, so exact equality here shows that the shortened text
  // still carries enough digits.
  const Numbers back = ReadOrFail<Numbers>(ToJsonText(Numbers{1.0f / 3.0f, 1.0 / 3.0}));
  EXPECT_EQ(back.f, 1.0f / 3.0f);
  EXPECT_EQ(back.d, 1.0 / 3.0);
}

// The reader has to accept a number slightly past the limit when it rounds to the largest float,
// so a bare comparison with the limit would be too strict. The FloatOverflow case further down
// shows that 1e300 is still refused.
TEST(JsonWrite, TheLargestFloatsReadBack) {
  // Their shortest texts ("3.4028235e+38") lie just past the largest float.
  for (const float edge : {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()}) {
    SCOPED_TRACE(edge);
    EXPECT_EQ(ReadOrFail<Numbers>(ToJsonText(Numbers{edge, 0})).f, edge);
  }
}

struct Named {
  std::string name = "bad\xff byte";
  template <class Fields> void JsonFields(Fields& f) { f.Field("n", name); }
};

TEST(JsonWrite, InvalidUtf8IsReplacedNotThrown) {
  // The byte 0xff can never occur in UTF-8 and comes out as the three bytes of the replacement
  // character U+FFFD. Reading is stricter: the same byte in input text is a parse error, as the
  // BadUtf8 case shows.
  EXPECT_EQ(ToJsonText(Named{}), "{\"n\":\"bad\xef\xbf\xbd byte\"}");
}

// ---- 64-bit integers ----

struct Wide {
  std::int64_t s = 0;
  std::uint64_t u = 0;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("s", s);
    f.Field("u", u);
  }
};

class Json64Bit : public testing::TestWithParam<Wide> {};

TEST_P(Json64Bit, RoundTripsExactly) {
  const Wide w = GetParam();
  const std::string text = ToJsonText(w);
  // Comparing with std::to_string makes sure that the digits are exact and that the numbers are
  // not put in quotes.
  EXPECT_EQ(text, "{\"s\":" + std::to_string(w.s) + ",\"u\":" + std::to_string(w.u) + "}");
  const Wide back = ReadOrFail<Wide>(text);
  EXPECT_EQ(back.s, w.s);
  EXPECT_EQ(back.u, w.u);
}

// Besides the limits, the values sit where a detour through double would show: 2^53 + 1 =
// 9007199254740993 has no exact double and would come back as a neighbour. 2^63 + 1 also does not
// fit a signed 64-bit integer, so unsigned values need their own path.
INSTANTIATE_TEST_SUITE_P(
    Values, Json64Bit,
    testing::Values(Wide{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max()},
                    Wide{std::numeric_limits<std::int64_t>::min(), 0},
                    Wide{(std::int64_t{1} << 53) + 1, (std::uint64_t{1} << 63) + 1},
                    Wide{-((std::int64_t{1} << 53) + 1), 9007199254740993u}));

// ---- Reading ----

TEST(JsonRead, MembersInAnyOrderUnknownIgnoredMissingKeepDefaults) {
  // Keys arrive in a different order than JsonFields lists them, and unknown ones are skipped at
  // the top level (zz, with nested content) and inside a list item (extra).
  const auto hero = ReadOrFail<HeroItem>(
      R"({"ua":5,"zz":{"deep":[1,2,{"x":null}]},"sk":[{"l":4,"i":9,"extra":true}],"i":2})");
  EXPECT_EQ(hero.Id, 2);
  EXPECT_EQ(hero.Quantity, 0);
  EXPECT_EQ(hero.unlockedAt, 5);
  ASSERT_EQ(hero.skills.size(), 1u);
  EXPECT_EQ(hero.skills[0], (Skill{9, 4}));

  const auto info = ReadOrFail<InfoSection>("{}");
  EXPECT_EQ(info, InfoSection{});
}

TEST(JsonRead, NullReadsAsMissing) {
  // A null member keeps its default, but a null inside a container still takes its place: the list
  // gets a default hero at index 0, and map key 3 gets the value 0.
  const auto info = ReadOrFail<InfoSection>(
      R"({"na":null,"so":null,"n":null,"h":[null,{"i":4}],"st":{"3":null}})");
  EXPECT_EQ(info.name, "guest");
  EXPECT_TRUE(info.sound);
  EXPECT_FALSE(info.note.has_value());
  ASSERT_EQ(info.heroes.size(), 2u);
  EXPECT_EQ(info.heroes[0], HeroItem{});
  EXPECT_EQ(info.heroes[1].Id, 4);
  EXPECT_EQ(info.starsByMap, (std::map<int, int>{{3, 0}}));
}

TEST(JsonRead, PresentListsAndMapsReplaceTheDefaults) {
  // The list is replaced and not appended to, so the result is {9} and not {1, 2, 3, 9}.
  const auto info = ReadOrFail<InfoSection>(R"({"u":[9],"st":{"5":1}})");
  EXPECT_EQ(info.unlocked, std::vector<int>{9});
  EXPECT_EQ(info.starsByMap, (std::map<int, int>{{5, 1}}));
}

TEST(JsonRead, NullablesAreCreatedOnlyWhenPresent) {
  // An empty object counts as present, so ui is created with default members, while qe keeps its
  // default level of 1 because only the id is given.
  const auto profile = ReadOrFail<Profile>(R"({"qe":{"i":3},"ui":{}})");
  EXPECT_FALSE(profile.mo.has_value());
  ASSERT_NE(profile.qe, nullptr);
  EXPECT_EQ(*profile.qe, (Skill{3, 1}));
  ASSERT_NE(profile.ui, nullptr);
  EXPECT_EQ(*profile.ui, BaseItem{});
}

TEST(JsonRead, WholeNumbersWrittenAsFloatsAreAccepted) {
  // What counts is the value and not the spelling: 1e2 is read as 100, while the Fraction case
  // below refuses 1.5.
  const auto item = ReadOrFail<BaseItem>(R"({"i":3.0,"q":1e2,"t":-2E0})");
  EXPECT_EQ(item, (BaseItem{3, 100, -2}));
}

TEST(JsonRead, IntegerKeysAndEnums) {
  // Leading zeros in a key are accepted, so "007" becomes 7. Enums are read from their number,
  // both as map keys and as plain values.
  const auto info = ReadOrFail<InfoSection>(R"({"st":{"-3":1,"007":2},"c":{"2":5},"k":7})");
  EXPECT_EQ(info.starsByMap, (std::map<int, int>{{-3, 1}, {7, 2}}));
  EXPECT_EQ(info.counts, (std::map<ItemType, int>{{ItemType::Crystal, 5}}));
  EXPECT_EQ(info.kind, ItemType::RuneKey);
}

struct Reply {
  int code = 0;
  // A member of type Json takes any value without a fixed shape, so its content can be looked at
  // or decoded later.
  Json data;
  template <class Fields> void JsonFields(Fields& f) {
    f.Field("code", code);
    f.Field("data", data);
  }
};

TEST(JsonRead, RawJsonMembersAreKeptAsTheyCame) {
  const auto reply = ReadOrFail<Reply>(R"({"code":200,"data":{"b":[1,"x"],"a":null}})");
  EXPECT_EQ(reply.code, 200);
  EXPECT_EQ(reply.data["b"][1], "x");
  // Values are kept but member order is not: b came before a, and the raw object writes them
  // sorted. The null inside it also stays, whereas a record would leave out an empty member.
  EXPECT_EQ(ToJsonText(reply), R"({"code":200,"data":{"a":null,"b":[1,"x"]}})");
}

TEST(JsonRead, TopLevelValuesOtherThanRecords) {
  EXPECT_EQ(ReadOrFail<std::vector<int>>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
  // The extra parentheses keep the comma in the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((ReadOrFail<std::map<int, std::string>>(R"({"2":"b"})")),
            (std::map<int, std::string>{{2, "b"}}));
  // Reading succeeds here and yields an empty optional, whereas null for a plain record is an
  // error, as in the TopLevelNull case.
  EXPECT_FALSE(ReadOrFail<std::optional<BaseItem>>("null").has_value());
}

struct BadCase {
  // Becomes the last part of the test's name, so it has to be unique within its group and made of
  // letters, digits or underscores.
  const char* name;
  const char* text;
  const char* errorPart;  // a piece the error text must contain
};

class JsonReadFailure : public testing::TestWithParam<BadCase> {};

TEST_P(JsonReadFailure, IsReportedWithoutThrowing) {
  const BadCase& c = GetParam();
  std::string error;
  // Declared outside the macro so that the result is still available for the check after it.
  std::optional<InfoSection> info;
  EXPECT_NO_THROW(info = FromJsonText<InfoSection>(c.text, error));
  EXPECT_FALSE(info.has_value());
  EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
}

// Texts that are not valid JSON, including common extensions such as comments, single quotes and
// trailing commas. HugeExponent is well formed, but 1e999 is beyond the range of a double, so it
// is expected to report a number overflow instead of a parse error.
INSTANTIATE_TEST_SUITE_P(
    Malformed, JsonReadFailure,
    testing::Values(
        BadCase{"Empty", "", "parse error"},
        BadCase{"OnlyBrace", "{", "parse error"},
        BadCase{"MissingValue", R"({"so":})", "parse error"},
        BadCase{"TrailingComma", R"({"so":true,})", "parse error"},
        BadCase{"SingleQuotes", "{'so':true}", "parse error"},
        BadCase{"TrailingText", R"({"so":true} x)", "parse error"},
        BadCase{"TwoDocuments", "{}{}", "parse error"},
        BadCase{"NaN", R"({"r":NaN})", "parse error"},
        BadCase{"Comment", R"({"r":1 /* c */})", "parse error"},
        BadCase{"BadUtf8", "{\"na\":\"\xff\"}", "parse error"},
        BadCase{"HugeExponent", R"({"r":1e999})", "number overflow"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Valid JSON that does not fit InfoSection. The error names the place as a path of keys and
// indexes counted from 0, so /h/1/q is member q of the second hero. A slash inside a key is
// written as ~1 to keep it apart from the separators, which turns a/b into a~1b. Range checks
// follow the member's type: 128 is one too many for the 8-bit s8, and 3000000000 is above the int
// limit of 2147483647. A map key that overflows gets the same message as one that is not a number.
INSTANTIATE_TEST_SUITE_P(
    WrongShape, JsonReadFailure,
    testing::Values(
        BadCase{"TopLevelArray", "[1]", "at top level: expected object, found array"},
        BadCase{"TopLevelNull", "null", "found null"},
        BadCase{"TextForBool", R"({"so":"true"})", "at /so: expected boolean, found string"},
        BadCase{"NumberForBool", R"({"so":1})", "at /so: expected boolean"},
        BadCase{"TextForInteger", R"({"h":[{"i":"5"}]})", "at /h/0/i: expected integer, found string"},
        BadCase{"Fraction", R"({"h":[{},{"q":1.5}]})", "at /h/1/q: expected integer, found number"},
        BadCase{"IntOverflow", R"({"h":[{"t":3000000000}]})", "at /h/0/t: integer 3000000000 out of range"},
        BadCase{"Int8Overflow", R"({"s8":128})", "at /s8: integer 128 out of range"},
        BadCase{"NegativeUnsigned", R"({"b":-1})", "at /b: integer -1 out of range"},
        BadCase{"BeyondUint64", R"({"b":18446744073709551616})", "at /b: integer"},
        BadCase{"FloatOverflow", R"({"sc":1e300})", "at /sc: number 1e+300 out of range"},
        BadCase{"TextForNumber", R"({"r":"0.5"})", "at /r: expected number, found string"},
        BadCase{"NumberForText", R"({"na":5})", "at /na: expected string, found number"},
        BadCase{"ObjectForList", R"({"h":{}})", "at /h: expected array, found object"},
        BadCase{"ListForRecord", R"({"h":[[1]]})", "at /h/0: expected object, found array"},
        BadCase{"ListForMap", R"({"st":[1,2]})", "at /st: expected object, found array"},
        BadCase{"NestedListItem", R"({"g":[[1],[2,"x"]]})", "at /g/1/1: expected integer"},
        BadCase{"TextKey", R"({"st":{"one":1}})", "at /st/one: key is not a whole number"},
        BadCase{"KeyWithSpace", R"({"st":{" 1":1}})", "key is not a whole number"},
        BadCase{"EmptyKey", R"({"st":{"":1}})", "at /st/: key is not a whole number"},
        BadCase{"KeyOverflow", R"({"st":{"99999999999":1}})", "key is not a whole number"},
        BadCase{"SlashInPath", R"({"v":{"a/b":"x"}})", "at /v/a~1b: expected integer"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// ---- Parsing and the ordered object model ----

TEST(JsonParse, RefusesDeepNestingBeforeParsing) {
  std::string error;
  // The brackets are balanced, so depth is the only reason to refuse this text.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(ParseJson(deep, error).has_value());
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;

  // The limit is inclusive: exactly kMaxJsonDepth levels are accepted, and one more pair around
  // them is refused.
  const std::string limit =
      std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJson(limit, error).has_value()) << error;
  EXPECT_FALSE(ParseJson("[" + limit + "]", error).has_value());
}

TEST(JsonParse, BracketsInsideStringsDoNotCountAsNesting) {
  std::string error;
  // The escaped quote in the middle must not end the string; a depth count that missed the escape
  // would take the 1000 braces after it for real nesting. The decoded string has 1000 + 1 + 1000 =
  // 2001 characters.
  const std::string text = "{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}";
  const auto json = ParseJson(text, error);
  ASSERT_TRUE(json.has_value()) << error;
  EXPECT_EQ((*json)["a"].get<std::string>().size(), 2001u);
}

TEST(JsonParse, AcceptsSurroundingWhiteSpaceAndByteOrderMark) {
  std::string error;
  EXPECT_TRUE(ParseJson(" \n{\"a\":1}\t\r\n", error).has_value()) << error;
  // The three leading bytes are the UTF-8 byte order mark, which some editors put at the start of
  // a file.
  EXPECT_TRUE(ParseJson("\xef\xbb\xbf{\"a\":1}", error).has_value()) << error;
}

TEST(OrderedJson, KeepsInsertionOrderForHeadersAndForms) {
  OrderedJson form;
  // The keys are added in an order that is neither alphabetical nor numeric, so any sorting would
  // change the expected text.
  form["time"] = std::int64_t{1712345678901};
  form["data"] = "abc.def==";
  form["0"] = 1;
  EXPECT_EQ(DumpJson(form), R"({"time":1712345678901,"data":"abc.def==","0":1})");
  // The record writer's output can be extended the same way.
  OrderedJson item = ToJson(BaseItem{1, 2, 3});
  item["x"] = true;
  EXPECT_EQ(DumpJson(item), R"({"i":1,"q":2,"t":3,"x":true})");
}

TEST(OrderedJson, NestsSectionsAsTheyAreStored) {
  // The whole-profile text embeds each section's own object unchanged.
  OrderedJson whole;
  // The key i appears both as a section name and inside that section; the nesting keeps the two
  // apart.
  whole["i"] = ToJson(BaseItem{1, 0, 0});
  whole["qe"] = ToJson(Skill{2, 3});
  const std::string text = DumpJson(whole);
  EXPECT_EQ(text, R"({"i":{"i":1,"q":0,"t":0},"qe":{"i":2,"l":3}})");
  std::string error;
  const auto parsed = ParseJson(text, error);
  ASSERT_TRUE(parsed.has_value());
  // A section can be decoded from the parsed tree by itself, without a record type for the whole
  // text.
  EXPECT_EQ(FromJson<Skill>((*parsed)["qe"], error), (Skill{2, 3}));
}

}  // namespace
}  // namespace engine
