// Where the world map's pieces lie: the width of the scrolling content, the
// centre of each map's node in content pixels (origin at the content's
// bottom-left), the start-here sign, and each theme's scenery pictures laid
// side by side. Read from data/config/worldmap-layout.json; a file that is
// missing or unreadable, or a piece of it that is wrong, is logged and
// leaves the default places (the same path the file describes).
//
// The first theme holds maps 0-19 and the second maps 20-24: node i of the
// first lies in the view that ScrollToMapId(i) shows (horizontal position
// i / 20), the second theme's nodes all in the view at position 0.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class Engine;
}

struct WorldMapLayout {
  static constexpr float kViewWidth = 1280;
  static constexpr float kViewHeight = 720;
  static constexpr int kNodes = 25;

  float contentWidth = 5120;
  std::vector<std::vector<float>> nodes;  // [x, y] per map
  std::vector<float> startHere;           // [x, y]
  struct Theme {
    std::vector<std::string> scenery;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("scenery", scenery);
    }
  };
  std::vector<Theme> themes;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("contentWidth", contentWidth);
    f.Field("nodes", nodes);
    f.Field("startHere", startHere);
    f.Field("themes", themes);
  }

  // The node's centre; the default place for a map the layout lacks.
  engine::Vec2 Node(int map) const;
  engine::Vec2 StartHere() const;
  // The theme of a map: 0 for maps 0-19, 1 after.
  static int ThemeOf(int map) { return map < 20 ? 0 : 1; }

  static WorldMapLayout Defaults();
  static engine::Vec2 DefaultNode(int map);
  // Reads the layout text; bad parts fall back to the defaults (logged).
  static WorldMapLayout FromText(const std::string& text, const std::string& source);
  static WorldMapLayout Load(engine::Engine& engine);
};
