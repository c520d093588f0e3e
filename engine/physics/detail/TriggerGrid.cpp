/*
 * Keeps per-cell, per-layer linked lists of colliders up to date as they move. Place, in the
 * header, returns early while the bounds stay in the same cells; otherwise Move takes the collider
 * out of its old lists and puts it into new ones, growing the region through Cover when needed.
 * List nodes share one pool and link by index, with freed nodes chained for reuse. Whatever fits
 * neither the cell limits nor the region goes to the outsize list.
 */
#include "engine/physics/detail/TriggerGrid.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

// Cells one collider may cover, and the cells the region may hold, before a
// collider is kept outside them.
constexpr int64_t kMaxCellsPerCollider = 256;
constexpr int64_t kMaxRegionCells = int64_t{1} << 14;
// Cell coordinates stay well inside int32.
constexpr float kCoordinateLimit = 1 << 24;

// floor(v) for |v| below the limit, without a call to the C library.
bool CellOf(float v, int32_t& out) {
  // Written so that NaN fails too, before the cast to an integer.
  if (!(v > -kCoordinateLimit && v < kCoordinateLimit)) return false;
  const int32_t i = static_cast<int32_t>(v);
  // The cast truncates toward zero, so negative fractions need one less: -0.5 becomes 0, then -1,
  // while -2.0 stays -2.
  out = i - (v < static_cast<float>(i) ? 1 : 0);
  return true;
}

// Room added on each side when the region grows, so a crowd drifting outward
// does not grow it step after step: from a battle's first collider it covers
// the whole map.
constexpr int32_t kMargin = 16;
// Room for a busy battle's colliders up front, so a new peak does not grow
// the lists mid-battle.
constexpr size_t kSlots = 512;
constexpr size_t kNodes = 4096;

}  // namespace

// Slots are forgotten as well, so every collider must be placed again afterwards.
void TriggerGrid::Reset(float cellSize) {
  cellSize_ = cellSize;
  inverse_ = 1.0f / cellSize;
  region_ = Range{};
  heads_.clear();
  occupied_.clear();
  nodes_.clear();
  freeNode_ = kNil;
  freeCount_ = 0;
  slots_.clear();
  outsize_.clear();
  std::fill(std::begin(layerMembers_), std::end(layerMembers_), 0u);
  populated_ = 0;
  nodes_.reserve(kNodes);
  slots_.reserve(kSlots);
  outsize_.reserve(kSlots / 8);
}

// With a cell size of 2, bounds from -1 to 3 scale to -0.5 and 1.5 and cover cells -1 to 1. On
// false, `out` may be only partly set.
bool TriggerGrid::ToRange(const Aabb& b, Range& out) const {
  return CellOf(b.minX * inverse_, out.x0) && CellOf(b.minY * inverse_, out.y0) && CellOf(b.maxX * inverse_, out.x1) &&
         CellOf(b.maxY * inverse_, out.y1) && out.area() <= kMaxCellsPerCollider;
}

bool TriggerGrid::Cover(const Range& r) {
  // A default Range ends at -1 and starts at 0, which marks a region with no cells yet.
  const bool empty = region_.x1 < region_.x0;
  if (!empty && r.x0 >= region_.x0 && r.y0 >= region_.y0 && r.x1 <= region_.x1 && r.y1 <= region_.y1) return true;
  Range grown = empty ? r
                      : Range{std::min(r.x0, region_.x0), std::min(r.y0, region_.y0), std::max(r.x1, region_.x1),
                              std::max(r.y1, region_.y1)};
  if (grown.area() > kMaxRegionCells) return false;
  const Range padded{grown.x0 - kMargin, grown.y0 - kMargin, grown.x1 + kMargin, grown.y1 + kMargin};
  // The margin is added only if it fits the limit; a first collider in one cell gets 33 x 33 =
  // 1089 cells.
  if (padded.area() <= kMaxRegionCells) grown = padded;
  std::vector<uint32_t> heads(static_cast<size_t>(grown.area()) * kLayers, kNil);
  std::vector<uint32_t> occupied(static_cast<size_t>(grown.area()), 0);
  const Range old = region_;
  // Must be set before the copy, because CellIndex computes the new positions from region_.
  region_ = grown;
  if (!empty) {
    const size_t oldWidth = static_cast<size_t>(old.x1 - old.x0 + 1);
    for (int32_t y = old.y0; y <= old.y1; ++y) {
      for (int32_t x = old.x0; x <= old.x1; ++x) {
        const size_t from = static_cast<size_t>(y - old.y0) * oldWidth + static_cast<size_t>(x - old.x0);
        const size_t to = CellIndex(x, y);
        occupied[to] = occupied_[from];
        // Only the list heads move; nodes refer to each other by index and stay where they are.
        std::copy_n(heads_.begin() + static_cast<std::ptrdiff_t>(from * kLayers), kLayers,
                    heads.begin() + static_cast<std::ptrdiff_t>(to * kLayers));
      }
    }
  }
  heads_.swap(heads);
  occupied_.swap(occupied);
  return true;
}

void TriggerGrid::Insert(size_t cell, int layer, uint32_t slot, Id id) {
  uint32_t node;
  if (freeNode_ != kNil) {
    node = freeNode_;
    freeNode_ = nodes_[node].next;
    --freeCount_;
  } else {
    node = static_cast<uint32_t>(nodes_.size());
    // This may reallocate nodes_, so pointers into it are taken only afterwards.
    nodes_.push_back(Node{});
  }
  nodes_[node].id = id;
  nodes_[node].slot = slot;
  // Youngest first: after every member younger than this one.
  occupied_[cell] |= 1u << layer;
  // Walks the links rather than the nodes, so the head needs no special case: adding id 7 to 9, 5,
  // 2 gives 9, 7, 5, 2. Visit stops early thanks to this order.
  uint32_t* link = &heads_[cell * kLayers + static_cast<size_t>(layer)];
  while (*link != kNil && nodes_[*link].id > id) link = &nodes_[*link].next;
  nodes_[node].next = *link;
  *link = node;
}

void TriggerGrid::Unlink(size_t cell, int layer, uint32_t slot) {
  uint32_t* head = &heads_[cell * kLayers + static_cast<size_t>(layer)];
  for (uint32_t* link = head; *link != kNil; link = &nodes_[*link].next) {
    const uint32_t node = *link;
    if (nodes_[node].slot != slot) continue;
    *link = nodes_[node].next;
    nodes_[node].next = freeNode_;
    freeNode_ = node;
    ++freeCount_;
    // Keeps the layer's bit set exactly while its list has members.
    if (*head == kNil) occupied_[cell] &= ~(1u << layer);
    return;
  }
}

void TriggerGrid::Move(uint32_t slot, Id id, int layer, const Aabb& bounds, bool sameBounds) {
  // Resizing comes before the reference `s` is taken, as it can move the slots.
  if (slot >= slots_.size()) slots_.resize(static_cast<size_t>(slot) + 1);
  if (sameBounds && slots_[slot].where != kNowhere && slots_[slot].id == id && slots_[slot].layer == layer) return;
  Range range;
  const bool fits = ToRange(bounds, range);
  Slot& s = slots_[slot];
  if (s.id == id && ((fits && s.where == kInCells && s.range == range && s.layer == layer) ||
                     (!fits && s.where == kOutsize && s.layer == layer)))
    return;
  // Has to run before id, layer and range change, since it finds the old lists and member count
  // through them.
  Remove(slot);
  s.id = id;
  s.layer = static_cast<uint8_t>(layer);
  if (layerMembers_[layer]++ == 0) populated_ |= 1u << layer;
  // Cover can still refuse a range that fits on its own, when the region would grow past its
  // limit; the collider then goes to the outsize list.
  if (fits && Cover(range)) {
    for (int32_t y = range.y0; y <= range.y1; ++y)
      for (int32_t x = range.x0; x <= range.x1; ++x) Insert(CellIndex(x, y), layer, slot, id);
    s.where = kInCells;
    s.range = range;
    // Place compares later bounds with these cached edges, so they must always match `range`.
    s.edges[0] = EdgesOf(range.x0);
    s.edges[1] = EdgesOf(range.y0);
    s.edges[2] = EdgesOf(range.x1);
    s.edges[3] = EdgesOf(range.y1);
    return;
  }
  s.where = kOutsize;
  s.outsizeIndex = static_cast<uint32_t>(outsize_.size());
  outsize_.push_back(slot);
}

void TriggerGrid::Remove(uint32_t slot) {
  if (slot >= slots_.size()) return;
  Slot& s = slots_[slot];
  if (s.where != kNowhere && --layerMembers_[s.layer] == 0) populated_ &= ~(1u << s.layer);
  if (s.where == kInCells) {
    for (int32_t y = s.range.y0; y <= s.range.y1; ++y)
      for (int32_t x = s.range.x0; x <= s.range.x1; ++x) Unlink(CellIndex(x, y), s.layer, slot);
  } else if (s.where == kOutsize) {
    // The last entry fills the gap and its slot learns the new index, so removal needs no search.
    // If the slot is itself last, this only rewrites its own values.
    const uint32_t moved = outsize_.back();
    outsize_[s.outsizeIndex] = moved;
    slots_[moved].outsizeIndex = s.outsizeIndex;
    outsize_.pop_back();
  }
  s.where = kNowhere;
}

}  // namespace engine::physics_detail
