// The markers of one gate's road in a map layout: three lanes in walking
// order, from the gate to the exit. Read once when the battle builds its
// paths; the object is destroyed afterwards.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector.h"

namespace Map {

class LineController : public engine::ComponentT<LineController> {
 public:
  std::vector<engine::Vec3> line1;  // MID
  std::vector<engine::Vec3> line2;  // RIGHT
  std::vector<engine::Vec3> line3;  // LEFT

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("MID", line1);
    v.Field("RIGHT", line2);
    v.Field("LEFT", line3);
  }
};

}  // namespace Map
