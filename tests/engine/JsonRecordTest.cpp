/*
 * Checks that structs bound with a macro turn into JSON text and back without losing values. Two
 * small records, one nested in the other, supply numbers, an enum, a string, vectors and a map;
 * the tests write them, read text into them and compare fields or the text written again. Reading
 * fills an object that already holds values, so some checks rest on what it held before the call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"

namespace game {

enum class Kind : int32_t { None = 0, Weapon = 1, Armor = 2 };

struct Stat {
  int id = 0;
  float value = 0.f;
};
TESSARY_JSON_RECORD(Stat, id, value)

struct Item {
  // Several defaults are nonzero so that a field which reading left alone can be told from one
  // that was reset to zero or empty.
  int id = 7;
  float rate = 0.1f;
  double exact = 0.25;
  bool owned = true;
  int64_t big = 0;
  Kind kind = Kind::Weapon;
  std::string name = "sword";
  std::vector<int> list;
  std::vector<Stat> stats;
  Stat main;
  std::map<std::string, int> counts;
};
TESSARY_JSON_RECORD(Item, id, rate, exact, owned, big, kind, name, list, stats, main, counts)

}  // namespace game

namespace {

using engine::FromJson;
using engine::ToJson;

TEST(JsonRecordTest, WritesDeclarationOrderCompactWithShortestFloats) {
  game::Item item;
  item.list = {1, 2};
  item.stats = {{1, 1.5f}, {2, 0.3f}};
  item.counts = {{"a", 1}};
  EXPECT_EQ(ToJson(item),
            R"({"id":7,"rate":0.1,"exact":0.25,"owned":true,"big":0,"kind":1,"name":"sword",)"
            R"("list":[1,2],"stats":[{"id":1,"value":1.5},{"id":2,"value":0.3}],)"
            R"("main":{"id":0,"value":0.0},"counts":{"a":1}})");
}

TEST(JsonRecordTest, FloatsReadBackToTheSameSinglePrecisionValue) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so that case is already 16777216 before it is
  // written. The comparison below is exact, so one lost digit in the text would show.
  const float cases[] = {0.1f, 1.f / 3.f, 123456.78f, 1e-7f, 3.4e38f, -2.5f, 16777217.f, 0.f};
  for (float f : cases) {
    game::Stat s{1, f}, back;
    std::string text = ToJson(s);
    ASSERT_TRUE(FromJson(text, back)) << text;
    EXPECT_EQ(back.value, f) << text;
  }
  EXPECT_EQ(ToJson(game::Stat{0, 0.7f}), R"({"id":0,"value":0.7})");
}

TEST(JsonRecordTest, ReadingKeepsDefaultsForMissingOrMistypedKeys) {
  game::Item item;
  ASSERT_TRUE(FromJson(R"({"id":42,"name":5,"extra":"ignored","stats":[{"value":2.5}],"kind":2})", item));
  EXPECT_EQ(item.id, 42);
  EXPECT_EQ(item.name, "sword");  // wrong type: kept
  EXPECT_FLOAT_EQ(item.rate, 0.1f);
  ASSERT_EQ(item.stats.size(), 1u);
  // The element in the text gave only a value, so its id comes from the default in Stat.
  EXPECT_EQ(item.stats[0].id, 0);
  EXPECT_FLOAT_EQ(item.stats[0].value, 2.5f);
  EXPECT_EQ(item.kind, game::Kind::Armor);

  game::Item untouched;
  untouched.id = 9;
  EXPECT_FALSE(FromJson("{broken", untouched));
  EXPECT_FALSE(FromJson("", untouched));
  EXPECT_EQ(untouched.id, 9);
  EXPECT_TRUE(FromJson("[1,2]", untouched));  // not an object: nothing to map
  EXPECT_EQ(untouched.id, 9);
}

TEST(JsonRecordTest, RoundTripsEveryFieldKind) {
  game::Item a;
  a.id = -3;
  a.rate = 2.75f;
  a.exact = 1.0 / 3.0;
  a.owned = false;
  // This is 2^53 + 1, the first integer a double cannot hold. Passed through a double it would
  // come back as 9007199254740992.
  a.big = 9007199254740993LL;
  a.kind = game::Kind::None;
  a.name = "ключ \"quoted\"";
  a.list = {5, -1};
  a.stats = {{3, 0.5f}};
  a.main = {4, 8.f};
  a.counts = {{"x", 2}, {"y", 3}};
  game::Item b;
  ASSERT_TRUE(FromJson(ToJson(a), b));
  EXPECT_EQ(ToJson(b), ToJson(a));
  EXPECT_EQ(b.big, a.big);
  EXPECT_EQ(b.exact, a.exact);
  std::vector<game::Stat> list;
  ASSERT_TRUE(FromJson(R"([{"id":1},{"id":2,"value":0.5}])", list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].id, 2);
}

}  // namespace
