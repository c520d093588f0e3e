/*
 * Checks the layer table through the engine's PhysicsWorld. One case applies the default table and
 * probes it pair by pair with LayersMeet. The other feeds in malformed texts and a path with no
 * file behind it, and expects a refusal, a message and untouched defaults.
 */
#include <string>

#include "UnitFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/PhysicsLayers.h"

namespace {

TEST_F(UnitFixture, TheShippedLayerTableLetsOnlyItsPairsMeet) {
  std::string error;
  ASSERT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
  auto& world = engine().Service<engine::PhysicsWorld>();
  EXPECT_TRUE(world.LayersMeet(11, 8));
  // The pair of the line above, turned round: the order in which two layers are named must not
  // matter.
  EXPECT_TRUE(world.LayersMeet(8, 11));
  EXPECT_TRUE(world.LayersMeet(18, 16));
  EXPECT_TRUE(world.LayersMeet(20, 2));
  EXPECT_FALSE(world.LayersMeet(8, 8));
  EXPECT_FALSE(world.LayersMeet(0, 8));   // the dead and the passed meet nothing
  EXPECT_FALSE(world.LayersMeet(11, 10)); // an enemy-only area never hits allies
  EXPECT_FALSE(world.LayersMeet(17, 16));
}

TEST_F(UnitFixture, ABrokenLayerTableChangesNothingAndSaysWhy) {
  // The texts fail at different depths: no JSON, a cut-off object, a wrong root, pairs that is no
  // list, a pair of one, the number 40, and a string for a layer.
  const char* broken[] = {"", "{", "[]", R"({"pairs": 3})", R"({"pairs": [[1, 2], [3]]})",
                          R"({"pairs": [[1, 40]]})", R"({"pairs": [["a", 2]]})"};
  auto& world = engine().Service<engine::PhysicsWorld>();
  for (const char* text : broken) {
    std::string error;
    EXPECT_FALSE(PhysicsLayers::ApplyText(engine(), text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_TRUE(world.LayersMeet(0, 0)) << text;  // the engine's default stands
  }
  std::string error;
  EXPECT_FALSE(PhysicsLayers::Apply(engine(), error, "config/no_such_layers.json"));
  EXPECT_NE(error.find("no_such_layers"), std::string::npos);
}

}  // namespace
