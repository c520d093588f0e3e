// The trigger grid: square cells of a fixed size over the plane, each listing
// the colliders whose bounds touch it per layer, youngest first (by instance
// id), so a collider walks only the lists of the layers it meets. It
// lasts from step to step: a collider whose bounds stay in the same cells
// costs a compare, one that crosses a cell edge moves between the lists of
// the cells it left and entered. The cells cover a region that grows to take
// new colliders in; a collider too large for the cells or too far out (or
// with bounds beyond the region's limit) is kept in a short list of its own
// that every collider checks.
// Internal to engine_physics.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/detail/Geometry.h"

namespace engine::physics_detail {

class TriggerGrid {
 public:
  using Id = int64_t;

  TriggerGrid() { Reset(2.0f); }

  float cellSize() const { return cellSize_; }
  // Drops every collider and sets the cell edge (positive, finite).
  void Reset(float cellSize);

  // Lists the collider of `slot` on `layer` (0..31) in the cells its bounds
  // touch; nothing changes when it is listed there already. `sameBounds`
  // says the bounds are those it was last placed with.
  void Place(uint32_t slot, Id id, int layer, const Aabb& bounds, bool sameBounds = false) {
    // Most moves stay inside the cells the collider is listed in: no call.
    if (slot < slots_.size()) {
      const Slot& s = slots_[slot];
      if (s.where == kInCells && s.id == id && s.layer == layer && InCell(bounds.minX * inverse_, s.edges[0]) &&
          InCell(bounds.minY * inverse_, s.edges[1]) && InCell(bounds.maxX * inverse_, s.edges[2]) &&
          InCell(bounds.maxY * inverse_, s.edges[3]))
        return;
    }
    Move(slot, id, layer, bounds, sameBounds);
  }
  // Takes the collider of `slot` out (no effect when it is not listed).
  void Remove(uint32_t slot);

  // Too large or too far out for the cells: it meets every collider.
  bool IsOutsize(uint32_t slot) const { return slot < slots_.size() && slots_[slot].where == kOutsize; }

  // Calls found(otherSlot) for the colliders on the layers of `layers`
  // younger than the one in `slot`, in each cell it is listed in (once per
  // shared cell), then for the outsize ones younger than it, whatever their
  // layer.
  template <class Found>
  void VisitYounger(uint32_t slot, uint32_t layers, Found&& found) const {
    Visit<true>(slot, layers, found);
  }
  // The same for every other collider, older or younger.
  template <class Found>
  void VisitOthers(uint32_t slot, uint32_t layers, Found&& found) const {
    Visit<false>(slot, layers, found);
  }

  // The layers with a collider listed (in cells or outsize): a collider
  // meeting none of them has no pairs to look for.
  uint32_t populatedLayers() const { return populated_; }
  // Colliders listed on `layer` (0..31).
  uint32_t layerMembers(int layer) const { return layerMembers_[layer]; }

  // Members listed in cells, for tests of the bookkeeping.
  size_t cellEntryCount() const { return nodes_.size() - freeCount_; }

 private:
  static constexpr uint32_t kNil = 0xFFFFFFFFu;
  static constexpr size_t kLayers = 32;
  enum Where : uint8_t { kNowhere, kInCells, kOutsize };
  struct Range {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const Range&) const = default;
    int64_t area() const { return int64_t{x1 - x0 + 1} * int64_t{y1 - y0 + 1}; }
  };
  // Where a range's first and last cells start and end, as floats: each of
  // the bounds' sides is checked against its cell at every place.
  struct Edges {
    float from, to;
  };
  struct Slot {
    Where where = kNowhere;
    uint8_t layer = 0;
    Id id = 0;
    Range range;
    Edges edges[4];  // x0, y0, x1, y1
    uint32_t outsizeIndex = 0;
  };
  struct Node {
    Id id;
    uint32_t slot;
    uint32_t next;
  };

  template <bool kYoungerOnly, class Found>
  void Visit(uint32_t slot, uint32_t layers, Found& found) const {
    const Slot& s = slots_[slot];
    if (s.where == kInCells) {
      // `found` never changes the grid: its lists are read through pointers
      // taken once, not reloaded after every call.
      const uint32_t* occupied = occupied_.data();
      const uint32_t* heads = heads_.data();
      const Node* nodes = nodes_.data();
      const Id id = s.id;
      const size_t width = static_cast<size_t>(region_.x1 - region_.x0 + 1);
      const size_t columns = static_cast<size_t>(s.range.x1 - s.range.x0 + 1);
      size_t row = CellIndex(s.range.x0, s.range.y0);
      for (int32_t y = s.range.y0; y <= s.range.y1; ++y, row += width) {
        for (size_t cell = row; cell < row + columns; ++cell) {
          for (uint32_t bits = occupied[cell] & layers; bits; bits &= bits - 1) {
            const size_t list = cell * kLayers + static_cast<size_t>(__builtin_ctz(bits));
            // Youngest first: the younger ones end at the first that is not.
            for (uint32_t n = heads[list]; n != kNil; n = nodes[n].next) {
              if (kYoungerOnly && nodes[n].id <= id) break;
              if (nodes[n].slot != slot) found(nodes[n].slot);
            }
          }
        }
      }
    }
    for (uint32_t other : outsize_)
      if (kYoungerOnly ? slots_[other].id > s.id : other != slot) found(other);
  }
  // Whether bounds at `v` (a coordinate times the inverse cell size) still
  // start or end in the cell of `edges`: floor(v) == cell, NaN never.
  static bool InCell(float v, const Edges& edges) { return v >= edges.from && v < edges.to; }
  static Edges EdgesOf(int32_t cell) { return {static_cast<float>(cell), static_cast<float>(cell + 1)}; }
  // Place for a collider not listed in the cells its bounds touch now.
  void Move(uint32_t slot, Id id, int layer, const Aabb& bounds, bool sameBounds);
  bool ToRange(const Aabb& bounds, Range& out) const;
  // Grows the region to hold `range`; false when that would pass the limit.
  bool Cover(const Range& range);
  size_t CellIndex(int32_t x, int32_t y) const {
    return static_cast<size_t>(y - region_.y0) * static_cast<size_t>(region_.x1 - region_.x0 + 1) +
           static_cast<size_t>(x - region_.x0);
  }
  void Insert(size_t cell, int layer, uint32_t slot, Id id);
  void Unlink(size_t cell, int layer, uint32_t slot);

  float cellSize_ = 2.0f;
  float inverse_ = 0.5f;
  Range region_;  // empty until the first collider
  std::vector<uint32_t> heads_;     // per cell, a list per layer
  std::vector<uint32_t> occupied_;  // per cell, the layers whose list is not empty
  std::vector<Node> nodes_;
  uint32_t freeNode_ = kNil;
  size_t freeCount_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> outsize_;
  uint32_t layerMembers_[kLayers] = {};
  uint32_t populated_ = 0;
};

}  // namespace engine::physics_detail
