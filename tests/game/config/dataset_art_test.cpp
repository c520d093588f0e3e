// The pictures the shipped object templates name: each one is a row of the
// art manifest or a file of our own below data/art/, so that nothing in a
// battle is drawn as a placeholder square.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ShippedDataFixture.h"
#include "engine/json/Json.h"

namespace {

// Every non-empty "sprite" member anywhere in a template.
void CollectSprites(const engine::Json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty()) out.insert(it->get<std::string>());
      CollectSprites(*it, out);
    }
  } else if (node.is_array()) {
    for (const engine::Json& item : node) CollectSprites(item, out);
  }
}

TEST(ShippedArtTest, EveryPictureATemplateNamesHasArt) {
  std::string error;
  auto manifest = engine::ParseJson(ReadFile(kDataRoot / "art" / "manifest.json"), error);
  ASSERT_TRUE(manifest && manifest->contains("pictures")) << error;
  const engine::Json& pictures = (*manifest)["pictures"];
  size_t templates = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDataRoot / "templates")) {
    if (entry.path().extension() != ".json") continue;
    ++templates;
    auto object = engine::ParseJson(ReadFile(entry.path()), error);
    ASSERT_TRUE(object) << entry.path() << ": " << error;
    std::set<std::string> sprites;
    CollectSprites(*object, sprites);
    for (const std::string& sprite : sprites) {
      const bool own = std::filesystem::exists(kDataRoot / "art" / (sprite + ".png"));
      EXPECT_TRUE(pictures.contains(sprite) || own)
          << std::filesystem::relative(entry.path(), kDataRoot).string() << " names \"" << sprite
          << "\", which has no art";
    }
  }
  EXPECT_GT(templates, 100u);
}

}  // namespace
