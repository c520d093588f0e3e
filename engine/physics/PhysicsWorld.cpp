#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Templates.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/TriggerGrid.h"

namespace engine {

using physics_detail::Aabb;
using physics_detail::WorldShape;

namespace {

constexpr uint8_t kSideA = 1;  // the older collider of a pair
constexpr uint8_t kSideB = 2;
// Box2D's bound on how far a body goes in one step (b2_maxTranslation).
constexpr float kMaxTranslation = 2.0f;

// A collider in the world, in the slot its Collider2D::run_.proxy names.
// The object, its transform and its layer are kept here so a step reads
// the collider's own memory only when its shape has to be worked out; a
// proxy is one cache line, what every step reads of every collider first.
struct alignas(64) Proxy {
  const Transform* transform = nullptr;
  uint32_t shapeVersion = 0;  // the transform's version its cached shape was worked out from
  int layer = 0;
  ColliderShape kind = ColliderShape::Circle;
  bool suppressed = false;  // on a body that is not simulated
  // Its layer, body or suppression changed (or it is new) since the last step.
  bool changed = true;
  bool shapeValid = false;  // its cached shape stands while the transform keeps its version
  int32_t treeProxy = -1;  // in the Box2D tree broadphase, or -1
  // The last step at which its pairs were looked for afresh.
  int64_t movedAt = -1;
  InstanceId id = 0;
  const Rigidbody2D* body = nullptr;  // attached body, compared only
  GameObject* object = nullptr;
  Collider2D* collider = nullptr;  // null: a free slot
};
static_assert(sizeof(Proxy) == 64);

// A collider as one step sees it; its index in the step's list is its rank
// (creation order among the colliders in the world).
struct Entry {
  uint32_t proxy;  // slot of the proxy
  Collider2D* collider;
  GameObject* object;
  const Rigidbody2D* body;
  InstanceId id;
  int layer;
  WorldShape shape;
};

constexpr uint32_t kNoPair = 0xFFFFFFFFu;

// An overlap, in the world's pool of pairs and in the lists of both its
// colliders' slots.
struct Pair {
  InstanceId idA, idB;  // idA < idB
  Collider2D* a;
  Collider2D* b;
  uint32_t slotA, slotB;  // their proxy slots
  uint8_t entered;  // sides that heard the enter
  bool dead;        // ended: out of the lists, its place free from the next step
  uint32_t nextOfA = kNoPair;  // the next pair in slotA's list
  uint32_t nextOfB = kNoPair;  // the next pair in slotB's list
  int64_t foundAt = -1;        // the last step that found it
};

// Key order: the older collider's id, then the younger's (the order of a step's callbacks).
inline bool KeyLess(const Pair& x, const Pair& y) {
  return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}

struct Event {
  bool enter;
  uint32_t pair;  // enter: the pair's place in the pool
  Collider2D* a;  // exit: the two sides and those that hear it
  Collider2D* b;
  uint8_t sides;
};

// A body's motion. Colliders are triggers and never touch a body, so Box2D's
// solver would only integrate each body alone, an island of one, behind a
// round of timers per body; the world integrates them itself with Box2D's
// own arithmetic (b2Island::Solve for a body without contacts), step for step
// the same numbers.
struct BodySlot {
  Rigidbody2D* component;
  RigidbodyType2D type;
  bool enabled;  // simulated
  Vec2 position;
  Vec2 velocity;
  Vec2 force;            // summed until the step ends
  float mass = 1;        // dynamic bodies only, as Box2D keeps it
  float invMass = 1;
  float gravityScale = 1;
  float damping = 0;

  void Integrate(float h, Vec2 gravity) {
    if (!enabled || type == RigidbodyType2D::Static) return;
    Vec2 v = velocity;
    if (type == RigidbodyType2D::Dynamic) {
      const float k = h * invMass;
      const float s = gravityScale * mass;
      v.x += k * (s * gravity.x + force.x);
      v.y += k * (s * gravity.y + force.y);
      const float damp = 1.0f / (1.0f + h * damping);
      v.x *= damp;
      v.y *= damp;
    }
    const float tx = h * v.x, ty = h * v.y;
    if (tx * tx + ty * ty > kMaxTranslation * kMaxTranslation) {
      const float ratio = kMaxTranslation / std::sqrt(tx * tx + ty * ty);
      v.x *= ratio;
      v.y *= ratio;
    }
    position.x += h * v.x;
    position.y += h * v.y;
    velocity = v;
  }
  // Box2D keeps a mass only on dynamic bodies and never a non-positive one.
  void SetMass(float m) {
    if (type != RigidbodyType2D::Dynamic) return;
    mass = m > 0 ? m : 1.0f;
    invMass = 1.0f / mass;
  }
  void SetType(RigidbodyType2D t) {
    if (t == type) return;
    type = t;
    mass = invMass = t == RigidbodyType2D::Dynamic ? 1.0f : 0.0f;
    if (t == RigidbodyType2D::Static) velocity = {};
    force = {};
  }
};

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

b2AABB ToB2(const Aabb& box) { return {{box.minX, box.minY}, {box.maxX, box.maxY}}; }

}  // namespace

struct PhysicsWorld::Impl {
  Impl() { matrix.fill(kAllLayers); }

  Vec2 gravity{0, -9.81f};
  std::array<uint32_t, kLayerCount> matrix{};
  // Colliders leave in constant time: the creation order the steps and
  // queries walk is tidied (freed slots dropped) only when they next need
  // it; a freed slot keeps its place and its id until then.
  std::vector<Proxy> proxies;
  std::vector<uint32_t> freeSlots;      // reusable
  std::vector<uint32_t> releasedSlots;  // freed since the order was tidied; reusable after
  std::vector<uint32_t> order;          // slots by instance id
  std::vector<BodySlot> bodies;
  double accumulator = 0;
  int64_t steps = 0;

  // The last shape worked out for the collider in each proxy slot, kept while
  // its transform and settings stay as they were: most colliders of a
  // battle (towers' ranges, standing units, zones) do not move in a step.
  struct ShapeCache {
    bool has = false;  // the grid's steps: whether there is a shape (the transform may give none)
    // A circle's own radius and offset, read from it whenever its shape was
    // worked out afresh: a moving circle's step need not read the collider.
    float radius = 0;
    Vec2 offset;
    WorldShape shape;
  };
  std::vector<ShapeCache> shapes;
  // A box's one piece, by slot: apart from the shapes, which every search
  // reads, so those stay small.
  std::vector<b2PolygonShape> boxPieces;

  // One step's view, reused from step to step.
  std::vector<Entry> entries;
  std::vector<b2PolygonShape> pieces;
  physics_detail::TriggerGrid grid;
  std::vector<uint32_t> candidates;
  // The grid's steps look for the pairs of the colliders that moved (or
  // changed) only; pairs of two that stayed as they were stand.
  bool allChanged = true;
  std::vector<uint32_t> moved;    // slots that look for their pairs this step
  std::vector<uint32_t> changed;  // slots whose pairs are settled this step: the moved and those that lost their shape
  // This step's moved colliders by layer, circles and the others apart.
  std::array<uint32_t, kLayerCount> movedCircles{}, movedOthers{};

  // Of a pair of two moved colliders, whether `b`'s search (not `a`'s)
  // finds it: between circles the one on the layer with fewer colliders
  // (a body meets the few shots in flight from the shots' side), else the
  // older.
  bool SearchesFirst(const Proxy& b, const Proxy& a) const {
    if (b.kind == ColliderShape::Circle && a.kind == ColliderShape::Circle) {
      const uint32_t nb = grid.layerMembers(b.layer), na = grid.layerMembers(a.layer);
      if (nb != na) return nb < na;
    }
    return b.id < a.id;
  }
  // Whether a moved collider may find a pair its search is to find: one
  // that stayed, or a moved one it searches before.
  bool MayFind(const Proxy& a, uint32_t layers) const {
    const uint32_t own = grid.layerMembers(a.layer);
    for (uint32_t bits = layers; bits; bits &= bits - 1) {
      const int layer = __builtin_ctz(bits);
      const uint32_t moved = movedCircles[static_cast<size_t>(layer)] + movedOthers[static_cast<size_t>(layer)];
      if (grid.layerMembers(layer) > moved || movedOthers[static_cast<size_t>(layer)]) return true;
      if (moved && (a.kind != ColliderShape::Circle || grid.layerMembers(layer) >= own)) return true;
    }
    return false;
  }
  std::vector<uint32_t> seenBy;  // by slot: the mark of the last search that met it
  uint32_t mark = 0;

  // Colliders in the world by layer. A layer whose meeting layers hold none
  // sleeps: its colliders can have no pairs, and the grid's steps neither
  // work out their shapes nor move them in the cells (enemies' bodies wait
  // so for the shots that meet them). Once awake, one that moved meanwhile
  // differs from its cached shape and is placed and looked at as moved.
  std::array<uint32_t, kLayerCount> layerCount{};
  void Count(int layer, int by) {
    if (LayerBit(layer)) layerCount[static_cast<size_t>(layer)] += static_cast<uint32_t>(by);
  }
  uint32_t AwakeLayers() const {
    uint32_t present = 0;
    for (size_t l = 0; l < kLayerCount; ++l)
      if (layerCount[l]) present |= 1u << l;
    uint32_t bits = 0;
    for (size_t l = 0; l < kLayerCount; ++l)
      if (matrix[l] & present) bits |= 1u << l;
    return bits;
  }

  TriggerBroadphase broadphase = TriggerBroadphase::Grid;
  b2DynamicTree tree;
  std::vector<int32_t> treeRank;  // by tree proxy id: rank this step, or -1

  void DropTreeProxy(Proxy& p) {
    if (p.treeProxy < 0) return;
    tree.DestroyProxy(p.treeProxy);
    p.treeProxy = -1;
  }

  // The pairs are kept from step to step: a step finds the pairs of the
  // colliders that changed and settles only theirs.
  std::vector<Pair> pairs;        // the pool; dead ones are free places
  std::vector<uint32_t> pairsOf;  // by slot: the first of its pairs
  std::vector<uint32_t> freePairs;
  std::vector<uint32_t> ended;    // dead since the last step, free once their events are out
  std::vector<Pair> next;         // the tree's steps: every pair found, in key order
  std::vector<uint32_t> enters;
  std::vector<uint32_t> exits;
  std::vector<uint32_t> ending;   // a leaving collider's pairs
  std::vector<Event> events;
  size_t cursor = 0;
  int delivering = 0;

  // Hands `found` each collider on the mask's layers that contains point, in
  // creation order, until it returns false. A circle whose transform kept the
  // version its cached shape came from has that shape still (the grid's
  // steps keep it): a tap on a battle tests two hundred colliders, most of
  // them standing circles.
  template <class Found>
  void VisitCollidersAt(Vec2 point, uint32_t layerMask, Found found);
  mutable std::vector<b2PolygonShape> queryPieces;
  mutable std::vector<RaycastHit2D> rayHits;

  uint32_t& NextOf(uint32_t pair, uint32_t slot) {
    Pair& p = pairs[pair];
    return p.slotA == slot ? p.nextOfA : p.nextOfB;
  }
  // The live pair of the colliders in the two slots, or kNoPair.
  uint32_t FindPair(uint32_t slot, uint32_t other) const {
    for (uint32_t n = pairsOf[slot]; n != kNoPair;) {
      const Pair& p = pairs[n];
      if (p.slotA == slot) {
        if (p.slotB == other) return n;
        n = p.nextOfA;
      } else {
        if (p.slotA == other) return n;
        n = p.nextOfB;
      }
    }
    return kNoPair;
  }
  uint32_t AddPair(const Pair& pair) {
    uint32_t n;
    if (freePairs.empty()) {
      n = static_cast<uint32_t>(pairs.size());
      pairs.push_back(pair);
    } else {
      n = freePairs.back();
      freePairs.pop_back();
      pairs[n] = pair;
    }
    Pair& p = pairs[n];
    p.nextOfA = std::exchange(pairsOf[p.slotA], n);
    p.nextOfB = std::exchange(pairsOf[p.slotB], n);
    return n;
  }
  void Unlist(uint32_t pair, uint32_t slot) {
    for (uint32_t* link = &pairsOf[slot]; *link != kNoPair; link = &NextOf(*link, slot))
      if (*link == pair) {
        *link = NextOf(pair, slot);
        return;
      }
  }
  // Out of both lists; its place is taken again once the events that may name it are out.
  void EndPair(uint32_t pair) {
    Pair& p = pairs[pair];
    p.dead = true;
    Unlist(pair, p.slotA);
    Unlist(pair, p.slotB);
    ended.push_back(pair);
  }
  void FreeEndedPairs() {
    if (cursor < events.size()) return;  // an enter waiting in the queue may name one
    freePairs.insert(freePairs.end(), ended.begin(), ended.end());
    ended.clear();
  }
  void SortByKey(std::vector<uint32_t>& list) const {
    std::sort(list.begin(), list.end(), [this](uint32_t x, uint32_t y) { return KeyLess(pairs[x], pairs[y]); });
  }
  // Ends every live pair of the collider in `slot`, in key order; the exits go to the queue.
  void EndPairsOf(uint32_t slot, bool report = true) {
    ending.clear();
    for (uint32_t n = pairsOf[slot]; n != kNoPair; n = NextOf(n, slot)) ending.push_back(n);
    SortByKey(ending);
    for (uint32_t n : ending) {
      const Pair& p = pairs[n];
      if (report && p.entered) events.push_back(Event{false, 0, p.a, p.b, p.entered});
      EndPair(n);
    }
  }
  // A pair the step found: kept, or new (its enter queued).
  void FoundPair(uint32_t slot, uint32_t other, int64_t step) {
    if (const uint32_t n = FindPair(slot, other); n != kNoPair) {
      Pair& p = pairs[n];
      if (p.foundAt == step) return;
      p.foundAt = step;
      if (!p.entered) enters.push_back(n);  // never heard: its enter again
      return;
    }
    const Proxy& a = proxies[slot];
    const Proxy& b = proxies[other];
    Pair pair = a.id < b.id ? Pair{a.id, b.id, a.collider, b.collider, slot, other, 0, false}
                            : Pair{b.id, a.id, b.collider, a.collider, other, slot, 0, false};
    pair.foundAt = step;
    enters.push_back(AddPair(pair));
  }
  // The pair was not found this step: it ends, its exit queued.
  void LostPair(uint32_t n) {
    const Pair& p = pairs[n];
    if (p.entered) exits.push_back(n);
    EndPair(n);
  }

  uint32_t TakeSlot() {
    uint32_t slot;
    if (freeSlots.empty()) {
      proxies.push_back(Proxy{});
      shapes.emplace_back();
      boxPieces.emplace_back();
      pairsOf.push_back(kNoPair);
      seenBy.push_back(0);
      slot = static_cast<uint32_t>(proxies.size() - 1);
    } else {
      slot = freeSlots.back();
      freeSlots.pop_back();
    }
    shapes[slot].has = false;
    return slot;
  }
  // The collider's world shape this step, from the cache when it still holds
  // (`kept` then says so); false when it has no usable shape.
  bool StepShape(uint32_t slot, WorldShape& out, bool& kept);
  // The grid's steps: the collider's shape this step in its cache (polygons'
  // pieces in `pieces`); `changed` is set when it differs from the last
  // step's. False when it has none.
  bool GridShape(uint32_t slot, bool& changed);
  // Where the pieces of the shape in the slot's cache lie this step (null for a circle).
  const b2PolygonShape* PiecesOf(uint32_t slot) const {
    const ShapeCache& c = shapes[slot];
    if (c.shape.circle) return nullptr;
    return proxies[slot].kind == ColliderShape::Polygon ? pieces.data() + c.shape.firstPiece : &boxPieces[slot];
  }
  uint32_t NextMark() {
    if (++mark == 0) {
      std::fill(seenBy.begin(), seenBy.end(), 0);
      mark = 1;
    }
    return mark;
  }
  void ReleaseSlot(uint32_t slot) {
    Count(proxies[slot].layer, -1);
    DropTreeProxy(proxies[slot]);
    grid.Remove(slot);
    proxies[slot].collider = nullptr;
    releasedSlots.push_back(slot);
  }
  // The slots of the colliders in the world, in creation order.
  const std::vector<uint32_t>& Ordered() {
    if (!releasedSlots.empty()) {
      std::erase_if(order, [this](uint32_t slot) { return proxies[slot].collider == nullptr; });
      freeSlots.insert(freeSlots.end(), releasedSlots.begin(), releasedSlots.end());
      releasedSlots.clear();
    }
    return order;
  }

  // Whether two colliders of the step overlap and may touch (not parts of
  // one object or one body).
  bool Touching(const Entry& a, const Entry& b) {
    if (b.object == a.object || (a.body && a.body == b.body)) return false;
    return a.shape.bounds.Overlaps(b.shape.bounds) && physics_detail::ShapesOverlap(a.shape, b.shape, pieces);
  }
  // Appends the pairs of `a` with its candidates, in rank order.
  void AddCandidatePairs(const Entry& a) {
    std::sort(candidates.begin(), candidates.end());
    for (uint32_t other : candidates) {
      const Entry& b = entries[other];
      next.push_back(Pair{a.id, b.id, a.collider, b.collider, a.proxy, b.proxy, 0, false});
    }
  }

};

// --- shapes --------------------------------------------------------------------

namespace {

// Worked out for every moving circle in every step: inline.
[[gnu::always_inline]] inline void CircleShape(Vec2 offset, float radius, const Transform& t, WorldShape& out) {
  const Vec3 s = t.lossyScale();
  out.circle = true;
  out.center = t.TransformPoint(offset).xy();
  out.radius = std::max(0.0f, radius) * std::max(std::fabs(s.x), std::fabs(s.y));
  out.bounds = {out.center.x - out.radius, out.center.y - out.radius, out.center.x + out.radius,
                out.center.y + out.radius};
}

[[gnu::always_inline]] inline void CircleShape(const CircleCollider2D& circle, const Transform& t, WorldShape& out) {
  CircleShape(circle.offset(), circle.radius(), t, out);
}

bool FiniteBounds(const Aabb& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

// The collider's world shape now, its pieces appended to `pieces`; false when
// it has no area to speak of (zero size or scale).
bool BuildShapeUnchecked(const Collider2D& collider, WorldShape& out, std::vector<b2PolygonShape>& pieces) {
  const Transform& t = collider.transform();
  const Vec2 offset = collider.offset();
  out.firstPiece = static_cast<uint32_t>(pieces.size());
  out.pieceCount = 0;
  switch (collider.shape()) {
    case ColliderShape::Circle:
      CircleShape(static_cast<const CircleCollider2D&>(collider), t, out);
      return true;
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider2D&>(collider);
      const Vec2 h{std::fabs(box.size().x) * 0.5f, std::fabs(box.size().y) * 0.5f};
      const Vec2 corners[4] = {
          t.TransformPoint(offset + Vec2{-h.x, -h.y}).xy(), t.TransformPoint(offset + Vec2{h.x, -h.y}).xy(),
          t.TransformPoint(offset + Vec2{h.x, h.y}).xy(), t.TransformPoint(offset + Vec2{-h.x, h.y}).xy()};
      out.circle = false;
      pieces.emplace_back();
      if (!physics_detail::MakeConvexPiece(corners, 4, pieces.back())) {
        pieces.pop_back();
        return false;
      }
      out.pieceCount = 1;
      out.bounds = physics_detail::PieceBounds(pieces.back());
      return true;
    }
    case ColliderShape::Polygon: {
      const auto& polygon = static_cast<const PolygonCollider2D&>(collider);
      const std::vector<Vec2>& tris = polygon.triangles();
      out.circle = false;
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 corners[3] = {t.TransformPoint(offset + tris[i]).xy(), t.TransformPoint(offset + tris[i + 1]).xy(),
                                 t.TransformPoint(offset + tris[i + 2]).xy()};
        pieces.emplace_back();
        if (!physics_detail::MakeConvexPiece(corners, 3, pieces.back())) {
          pieces.pop_back();
          continue;
        }
        const Aabb b = physics_detail::PieceBounds(pieces.back());
        if (out.pieceCount == 0) {
          out.bounds = b;
        } else {
          out.bounds = {std::min(out.bounds.minX, b.minX), std::min(out.bounds.minY, b.minY),
                        std::max(out.bounds.maxX, b.maxX), std::max(out.bounds.maxY, b.maxY)};
        }
        ++out.pieceCount;
      }
      return out.pieceCount > 0;
    }
  }
  return false;
}

// Shapes with non-finite coordinates (a transform gone wrong) stay out.
bool BuildShape(const Collider2D& collider, WorldShape& out, std::vector<b2PolygonShape>& pieces) {
  const size_t before = pieces.size();
  if (!BuildShapeUnchecked(collider, out, pieces)) return false;
  if (FiniteBounds(out.bounds)) return true;
  pieces.resize(before);
  return false;
}

}  // namespace

bool PhysicsWorld::Impl::StepShape(uint32_t slot, WorldShape& out, bool& kept) {
  ShapeCache& c = shapes[slot];
  Proxy& p = proxies[slot];
  const uint32_t version = p.transform->worldVersion();
  kept = p.shapeValid && p.shapeVersion == version;
  if (kept) {
    out = c.shape;
    if (!out.circle) {
      out.firstPiece = static_cast<uint32_t>(pieces.size());
      pieces.push_back(boxPieces[slot]);
    }
    return true;
  }
  p.shapeValid = false;
  if (!BuildShape(*p.collider, out, pieces)) return false;
  // Polygons (several pieces) are worked out each step.
  if (p.collider->shape() == ColliderShape::Polygon) return true;
  p.shapeValid = true;
  p.shapeVersion = version;
  c.shape = out;
  if (!out.circle) boxPieces[slot] = pieces.back();
  return true;
}

namespace {

bool SameCircle(const WorldShape& a, const WorldShape& b) {
  return SameBits(a.center.x, b.center.x) && SameBits(a.center.y, b.center.y) && SameBits(a.radius, b.radius);
}

bool SameShape(const WorldShape& a, const b2PolygonShape& pieceA, const WorldShape& b, const b2PolygonShape& pieceB) {
  if (a.circle != b.circle) return false;
  if (a.circle) return SameCircle(a, b);
  if (pieceA.m_count != pieceB.m_count) return false;
  for (int i = 0; i < pieceA.m_count; ++i)
    if (!SameBits(pieceA.m_vertices[i].x, pieceB.m_vertices[i].x) ||
        !SameBits(pieceA.m_vertices[i].y, pieceB.m_vertices[i].y))
      return false;
  return true;
}

}  // namespace

// Called for every collider whose transform was worked out afresh, each step: inline.
[[gnu::always_inline]] inline bool PhysicsWorld::Impl::GridShape(uint32_t slot, bool& changed) {
  ShapeCache& c = shapes[slot];
  Proxy& p = proxies[slot];
  const uint32_t version = p.transform->worldVersion();
  const bool valid = p.shapeValid;
  const bool same = valid && p.shapeVersion == version;
  p.shapeValid = true;
  p.shapeVersion = version;
  if (p.kind == ColliderShape::Polygon) {
    // Several pieces: worked out each step into the step's list.
    const bool had = c.has;
    c.has = BuildShape(*p.collider, c.shape, pieces);
    if (!same || had != c.has) changed = true;
    return c.has;
  }
  if (same) return c.has;
  // The transform was worked out afresh, which may still give the same shape.
  if (p.kind == ColliderShape::Circle) {
    // Most moving colliders are circles: no pieces, no copy of the cache.
    if (!valid) {
      const auto& circle = static_cast<const CircleCollider2D&>(*p.collider);
      c.radius = circle.radius();
      c.offset = circle.offset();
    }
    WorldShape shape;
    CircleShape(c.offset, c.radius, *p.transform, shape);
    const bool has = FiniteBounds(shape.bounds);
    if (has != c.has || (has && !SameCircle(shape, c.shape))) {
      changed = true;
      c.has = has;
      if (has) c.shape = shape;
    }
    return has;
  }
  const size_t mark = pieces.size();
  WorldShape shape;
  const bool has = BuildShape(*p.collider, shape, pieces);
  b2PolygonShape& piece = boxPieces[slot];
  if (has != c.has || (has && !SameShape(shape, shape.circle ? piece : pieces.back(), c.shape, piece))) {
    changed = true;
    c.has = has;
    if (has) {
      c.shape = shape;
      if (!shape.circle) piece = pieces.back();
    }
  }
  pieces.resize(mark);
  return has;
}

// --- the service -----------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  engine_.SubscribePhase(FramePhase::Physics, *this);
  // Room for a busy battle's step up front, so a new peak of colliders does not grow the lists.
  constexpr size_t kColliders = 512;
  constexpr size_t kPairs = 1024;
  Impl& m = *impl_;
  m.bodies.reserve(kColliders);
  m.entries.reserve(kColliders);
  m.pieces.reserve(kColliders);
  m.candidates.reserve(kColliders);
  m.moved.reserve(kColliders);
  m.changed.reserve(kColliders);
  m.pairs.reserve(kPairs);
  m.pairsOf.reserve(kColliders);
  m.freePairs.reserve(kPairs);
  m.ended.reserve(kPairs);
  m.exits.reserve(kPairs);
  m.ending.reserve(kPairs);
  m.next.reserve(kPairs);
  m.enters.reserve(kPairs);
  m.events.reserve(kPairs);
  m.seenBy.reserve(kColliders);
}

PhysicsWorld::~PhysicsWorld() {
  engine_.UnsubscribePhase(FramePhase::Physics, *this);
  for (Proxy& p : impl_->proxies) {
    if (!p.collider) continue;
    p.collider->run_.world = nullptr;
    p.collider->run_.proxy = -1;
  }
  for (BodySlot& b : impl_->bodies) {
    b.component->run_.world = nullptr;
    b.component->run_.slot = -1;
  }
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
  const uint32_t ba = LayerBit(a), bb = LayerBit(b);
  if (!ba || !bb) return;
  auto& m = impl_->matrix;
  const auto before = m;
  m[static_cast<size_t>(a)] = meet ? (m[static_cast<size_t>(a)] | bb) : (m[static_cast<size_t>(a)] & ~bb);
  m[static_cast<size_t>(b)] = meet ? (m[static_cast<size_t>(b)] | ba) : (m[static_cast<size_t>(b)] & ~ba);
  if (m != before) impl_->allChanged = true;
}

bool PhysicsWorld::LayersMeet(int a, int b) const { return LayerBit(a) && (LayerCollisionMask(a) & LayerBit(b)) != 0; }

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return LayerBit(layer) ? impl_->matrix[static_cast<size_t>(layer)] : 0u;
}

void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (!LayerBit(layer)) return;
  for (int other = 0; other < kLayerCount; ++other) SetLayersMeet(layer, other, (mask & LayerBit(other)) != 0);
}

Vec2 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec2 gravity) { impl_->gravity = gravity; }

float PhysicsWorld::gridCellSize() const { return impl_->grid.cellSize(); }

void PhysicsWorld::SetGridCellSize(float size) {
  if (size > 0 && std::isfinite(size) && size != impl_->grid.cellSize()) {
    impl_->grid.Reset(size);
    impl_->allChanged = true;
  }
}

TriggerBroadphase PhysicsWorld::triggerBroadphase() const { return impl_->broadphase; }

void PhysicsWorld::SetTriggerBroadphase(TriggerBroadphase broadphase) {
  if (broadphase == impl_->broadphase) return;
  impl_->broadphase = broadphase;
  for (Proxy& p : impl_->proxies) impl_->DropTreeProxy(p);
  for (Proxy& p : impl_->proxies) p.shapeValid = false;
  impl_->grid.Reset(impl_->grid.cellSize());
  impl_->allChanged = true;
}

size_t PhysicsWorld::colliderCount() const {
  size_t count = 0;
  for (uint32_t slot : impl_->Ordered()) count += impl_->proxies[slot].suppressed ? 0 : 1;
  return count;
}

size_t PhysicsWorld::overlapCount() const {
  return static_cast<size_t>(
      std::count_if(impl_->pairs.begin(), impl_->pairs.end(), [](const Pair& p) { return !p.dead; }));
}

int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

// --- colliders -------------------------------------------------------------------

namespace {

Rigidbody2D* FindAttachedBody(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    Rigidbody2D* body = o->GetComponent<Rigidbody2D>();
    if (body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

}  // namespace

void PhysicsWorld::Add(Collider2D& collider) {
  if (collider.run_.world) return;
  if (collider.shape() == ColliderShape::Polygon) {
    auto& polygon = static_cast<PolygonCollider2D&>(collider);
    if (!polygon.Rebuild())
      engine_.log().Error("[Physics] polygon collider \"" + collider.name() + "\": its " +
                          std::to_string(polygon.pointCount()) +
                          " points do not form a simple polygon; using a fan from the first point");
  }
  Impl& m = *impl_;
  collider.run_.world = this;
  const InstanceId id = collider.GetInstanceID();
  Rigidbody2D* body = FindAttachedBody(collider.gameObject());
  const uint32_t slot = m.TakeSlot();
  GameObject& object = collider.gameObject();
  Proxy& p = m.proxies[slot];
  p = Proxy{};
  p.transform = &object.transform();
  p.layer = object.layer();
  p.kind = collider.shape();
  p.suppressed = body && !body->simulated();
  p.id = id;
  p.collider = &collider;
  p.body = body;
  p.object = &object;
  collider.run_.proxy = static_cast<int32_t>(slot);
  m.Count(p.layer, 1);
  // A pooled collider coming back is older than those added since: it goes
  // in its place, usually the end.
  auto place = m.order.end();
  if (!m.order.empty() && m.proxies[m.order.back()].id > id)
    place = std::upper_bound(m.order.begin(), m.order.end(), id,
                             [&m](InstanceId key, uint32_t other) { return key < m.proxies[other].id; });
  m.order.insert(place, slot);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  if (collider.run_.world != this) return;
  collider.run_.world = nullptr;
  if (collider.run_.proxy < 0) return;
  const uint32_t slot = static_cast<uint32_t>(std::exchange(collider.run_.proxy, -1));
  const bool suppressed = impl_->proxies[slot].suppressed;
  impl_->EndPairsOf(slot);  // none when suppressed: they ended then
  impl_->ReleaseSlot(slot);
  if (suppressed) return;
  Deliver();
}

void PhysicsWorld::Forget(Collider2D& collider) {
  collider.run_.world = nullptr;
  if (collider.run_.proxy >= 0) {
    const uint32_t slot = static_cast<uint32_t>(std::exchange(collider.run_.proxy, -1));
    impl_->EndPairsOf(slot, false);
    impl_->ReleaseSlot(slot);
  }
  for (Event& e : impl_->events)
    if (e.a == &collider || e.b == &collider) e.sides = 0;
}

void PhysicsWorld::Relayer(Collider2D& collider) {
  if (collider.run_.world != this || collider.run_.proxy < 0) return;
  Proxy& p = impl_->proxies[static_cast<size_t>(collider.run_.proxy)];
  impl_->Count(p.layer, -1);
  p.layer = collider.gameObject().layer();
  impl_->Count(p.layer, 1);
  p.changed = true;
}

void PhysicsWorld::Reshape(Collider2D& collider) {
  if (collider.run_.world != this || collider.run_.proxy < 0) return;
  impl_->proxies[static_cast<size_t>(collider.run_.proxy)].shapeValid = false;
}

bool PhysicsWorld::Contains(const Collider2D& collider) const {
  return collider.run_.world == this && collider.run_.proxy >= 0 &&
         !impl_->proxies[static_cast<size_t>(collider.run_.proxy)].suppressed;
}

// Only the body's own object tree is walked, so a body joins, leaves or
// switches simulation at a cost that does not grow with the world. Subtrees
// under a body of their own keep their attachment and are skipped.
void PhysicsWorld::RefreshAttachments(GameObject& bodyObject) {
  bool ended = false;
  RefreshTree(bodyObject, ended);
  if (ended) Deliver();
}

void PhysicsWorld::RefreshTree(GameObject& object, bool& ended) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    auto* collider = object.componentAt(i).As<Collider2D>();
    if (!collider || collider->run_.world != this || collider->run_.proxy < 0) continue;
    Proxy& p = impl_->proxies[static_cast<size_t>(collider->run_.proxy)];
    Rigidbody2D* body = FindAttachedBody(object);
    if (p.body != body) p.changed = true;
    p.body = body;
    const bool suppressed = body && !body->simulated();
    if (suppressed == p.suppressed) continue;
    p.suppressed = suppressed;
    p.changed = true;
    if (!suppressed) continue;  // meets again at the next step
    impl_->EndPairsOf(static_cast<uint32_t>(collider->run_.proxy));
    ended = true;
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.child(i);
    const Rigidbody2D* own = child.GetComponent<Rigidbody2D>();
    if (own && own->isActiveAndEnabled()) continue;
    RefreshTree(child, ended);
  }
}

// --- delivery ----------------------------------------------------------------

void PhysicsWorld::Notify(Collider2D& self, Collider2D& other, bool enter) {
  GameObject& object = self.gameObject();
  // Listeners may add or destroy components: re-read the count every time.
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component& c = object.componentAt(i);
    if (!c.IsAlive()) continue;
    auto* listener = c.As<TriggerListener>();
    if (!listener) continue;
    GuardedCall(engine_.log(), enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", object.name(),
                [&] { enter ? listener->OnTriggerEnter2D(other) : listener->OnTriggerExit2D(other); });
  }
}

// Drains the queue. Re-entrant: a collider leaving the world inside a callback
// queues its exits and drains them (with whatever was still waiting) before
// its OnDisable returns, while it is still alive.
void PhysicsWorld::Deliver() {
  Impl& m = *impl_;
  ++m.delivering;
  while (m.cursor < m.events.size()) {
    const Event e = m.events[m.cursor++];
    if (e.enter) {
      if (m.pairs[e.pair].dead) continue;
      Collider2D& a = *m.pairs[e.pair].a;
      Collider2D& b = *m.pairs[e.pair].b;
      m.pairs[e.pair].entered |= kSideA;
      Notify(a, b, true);
      if (m.pairs[e.pair].dead) continue;
      m.pairs[e.pair].entered |= kSideB;
      Notify(b, a, true);
    } else {
      if (e.sides & kSideA) Notify(*e.a, *e.b, false);
      if (e.sides & kSideB) Notify(*e.b, *e.a, false);
    }
  }
  if (--m.delivering == 0) {
    m.events.clear();
    m.cursor = 0;
  }
}

// --- stepping ------------------------------------------------------------------

void PhysicsWorld::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Physics) return;
  const Time& time = engine_.time();
  const double fixed = time.fixedDeltaTime();
  impl_->accumulator += time.preciseDeltaTime();
  while (TimeReached(impl_->accumulator, fixed)) {
    impl_->accumulator -= fixed;
    Step(static_cast<float>(fixed));
  }
}

void PhysicsWorld::Step(float dt) {
  ++impl_->steps;
  StepBodies(dt);
  FindOverlaps();
  Deliver();
}

void PhysicsWorld::StepBodies(float dt) {
  Impl& m = *impl_;
  if (m.bodies.empty()) return;
  // Every teleport is read before any body writes back, as a body may sit
  // under another.
  for (BodySlot& s : m.bodies) {
    if (!s.component->simulated()) continue;
    const Vec2 now = s.component->transform().position().xy();
    if (now != s.component->run_.lastPosition) s.position = now;
  }
  for (BodySlot& s : m.bodies) {
    s.Integrate(dt, m.gravity);
    s.force = {};
  }
  for (BodySlot& s : m.bodies) {
    if (!s.component->simulated()) continue;
    Transform& t = s.component->transform();
    const Vec3 now = t.position();
    // A body at rest on a root object leaves its transform (and whatever is
    // worked out from it) alone; under a parent the round trip through the
    // parent's space is kept, as it may round.
    if (SameBits(now.x, s.position.x) && SameBits(now.y, s.position.y) && !t.parent()) {
      s.component->run_.lastPosition = now.xy();
      continue;
    }
    t.SetPosition(Vec3{s.position.x, s.position.y, now.z});
    s.component->run_.lastPosition = t.position().xy();
  }
}

void PhysicsWorld::FindOverlaps() {
  Impl& m = *impl_;
  m.FreeEndedPairs();
  m.enters.clear();
  m.exits.clear();
  if (m.broadphase == TriggerBroadphase::Grid) {
    FindOverlapsInGrid();
    return;
  }
  m.entries.clear();
  m.pieces.clear();
  for (uint32_t i : m.Ordered()) {
    const Proxy& p = m.proxies[i];
    Entry e{i, p.collider, p.object, p.body, p.id, p.layer, {}};
    bool kept = false;
    if (!p.suppressed && m.StepShape(i, e.shape, kept)) m.entries.push_back(e);
  }
  CollectPairsInTree();
  // Every collider looked for its pairs: each pair not found ends.
  for (const Pair& p : m.next) m.FoundPair(p.slotA, p.slotB, m.steps);
  for (uint32_t n = 0; n < m.pairs.size(); ++n)
    if (!m.pairs[n].dead && m.pairs[n].foundAt != m.steps) m.LostPair(n);
  SettlePairs();
}

// Each collider's shape is read; those whose shape, layer, body or place in
// the world changed since the last step (the moved ones) move in the grid and
// look for their pairs afresh, through the cells they are listed in, or, when
// outsize, through every collider. A pair of two moved colliders is looked
// for from its older side. The pairs of two colliders that did not move stand
// as they were; a pair of one that moved and was not found again ends.
void PhysicsWorld::FindOverlapsInGrid() {
  Impl& m = *impl_;
  const int64_t step = m.steps;
  const bool all = std::exchange(m.allChanged, false);
  m.pieces.clear();
  m.moved.clear();
  m.changed.clear();
  const uint32_t awake = m.AwakeLayers();
  const std::vector<uint32_t>& ordered = m.Ordered();
  const size_t count = ordered.size();
  for (size_t k = 0; k < count; ++k) {
    // The loop goes in creation order, the proxies lie in slot order and each
    // transform in an object of its own: what it reads a few colliders ahead
    // is fetched meanwhile.
    if (k + 4 < count) __builtin_prefetch(&m.proxies[ordered[k + 4]]);
    if (k + 2 < count) __builtin_prefetch(m.proxies[ordered[k + 2]].transform);
    const uint32_t i = ordered[k];
    Proxy& p = m.proxies[i];
    const uint32_t bit = LayerBit(p.layer);
    bool changed = std::exchange(p.changed, false) || all;
    // Asleep: it has no pairs (it lost them as it changed or its partners left).
    if (!changed && !(awake & bit)) continue;
    // Suppressed, or on a layer that meets none: no pairs, no shape, out of
    // the grid. Every way into or out of this (a layer, body or matrix
    // change, a new collider) comes marked as changed.
    if (p.suppressed || !m.matrix[static_cast<size_t>(p.layer)]) {
      if (!changed) continue;
      p.shapeValid = m.shapes[i].has = false;
      p.movedAt = step;
      m.changed.push_back(i);
      m.grid.Remove(i);
      continue;
    }
    // A collider whose transform and settings stay as they were: its shape stands.
    if (!changed && p.kind != ColliderShape::Polygon && p.shapeValid && p.shapeVersion == p.transform->worldVersion())
      continue;
    const bool has = m.GridShape(i, changed);
    if (!changed) continue;
    p.movedAt = step;
    m.changed.push_back(i);
    if (!has) {
      m.grid.Remove(i);
      continue;
    }
    m.grid.Place(i, p.id, p.layer, m.shapes[i].shape.bounds);
    m.moved.push_back(i);
  }
  m.movedCircles.fill(0);
  m.movedOthers.fill(0);
  for (uint32_t i : m.moved) {
    const Proxy& p = m.proxies[i];
    ++(p.kind == ColliderShape::Circle ? m.movedCircles : m.movedOthers)[static_cast<size_t>(p.layer)];
  }
  CollectPairs();
  // A pair of a changed collider that still overlaps was found by one of its
  // two searches: the others end.
  for (uint32_t i : m.changed) {
    for (uint32_t n = m.pairsOf[i]; n != kNoPair;) {
      const Pair& p = m.pairs[n];
      const uint32_t next = p.slotA == i ? p.nextOfA : p.nextOfB;
      if (p.foundAt != step) m.LostPair(n);
      n = next;
    }
  }
  SettlePairs();
}

void PhysicsWorld::CollectPairs() {
  Impl& m = *impl_;
  const int64_t step = m.steps;
  const Proxy* proxies = m.proxies.data();
  const Impl::ShapeCache* shapes = m.shapes.data();
  for (uint32_t i : m.moved) {
    const Proxy& a = proxies[i];
    const uint32_t layers = m.matrix[static_cast<size_t>(a.layer)] & m.grid.populatedLayers();
    if (!layers || !m.MayFind(a, layers)) continue;
    const uint32_t mark = m.NextMark();
    uint32_t* seenBy = m.seenBy.data();
    const WorldShape& sa = shapes[i].shape;
    const b2PolygonShape* piecesA = m.PiecesOf(i);
    auto consider = [&](uint32_t j) {
      if (seenBy[j] == mark) return;
      seenBy[j] = mark;
      // Most candidates lie apart: their bounds are read first, their proxy only when they meet.
      const WorldShape& sb = shapes[j].shape;
      if (!sa.bounds.Overlaps(sb.bounds)) return;
      const Proxy& b = proxies[j];
      if (b.movedAt == step && m.SearchesFirst(b, a)) return;  // its own search finds the pair
      if (!(LayerBit(b.layer) & layers) || b.object == a.object || (a.body && a.body == b.body)) return;
      if (sa.circle && sb.circle ? !physics_detail::CirclesOverlap(sa.center, sa.radius, sb.center, sb.radius)
                                 : !physics_detail::ShapesOverlap(sa, piecesA, sb, m.PiecesOf(j)))
        return;
      m.FoundPair(i, j, step);
    };
    if (m.grid.IsOutsize(i)) {
      for (uint32_t j : m.order)
        if (j != i && !m.proxies[j].suppressed && m.shapes[j].has) consider(j);
    } else {
      m.grid.VisitOthers(i, layers, consider);
    }
  }
}

// Every collider's pairs, with Box2D's dynamic AABB tree finding the
// candidates: for each collider in rank order, the younger colliders it
// overlaps, sorted. The same pairs as the grid's steps find.
void PhysicsWorld::CollectPairsInTree() {
  Impl& m = *impl_;
  const uint32_t n = static_cast<uint32_t>(m.entries.size());
  m.next.clear();
  for (const Proxy& p : m.proxies)
    if (p.collider && p.treeProxy >= 0) m.treeRank[static_cast<size_t>(p.treeProxy)] = -1;
  for (uint32_t r = 0; r < n; ++r) {
    const Entry& e = m.entries[r];
    Proxy& p = m.proxies[e.proxy];
    const b2AABB box = ToB2(e.shape.bounds);
    if (p.treeProxy < 0) {
      p.treeProxy = m.tree.CreateProxy(box, nullptr);
    } else {
      m.tree.MoveProxy(p.treeProxy, box, b2Vec2(0, 0));
    }
    if (static_cast<size_t>(p.treeProxy) >= m.treeRank.size())
      m.treeRank.resize(static_cast<size_t>(p.treeProxy) + 1, -1);
    m.treeRank[static_cast<size_t>(p.treeProxy)] = static_cast<int32_t>(r);
  }
  struct Query {
    Impl& m;
    uint32_t r;
    uint32_t layers;
    bool QueryCallback(int32_t id) {
      const int32_t other = m.treeRank[static_cast<size_t>(id)];
      if (other <= static_cast<int32_t>(r)) return true;
      const Entry& a = m.entries[r];
      const Entry& b = m.entries[static_cast<size_t>(other)];
      if ((LayerBit(b.layer) & layers) && m.Touching(a, b)) m.candidates.push_back(static_cast<uint32_t>(other));
      return true;
    }
  };
  for (uint32_t r = 0; r < n; ++r) {
    const Entry& a = m.entries[r];
    const uint32_t layers = m.matrix[static_cast<size_t>(a.layer)];
    if (!layers) continue;
    m.candidates.clear();
    Query query{m, r, layers};
    m.tree.Query(&query, ToB2(a.shape.bounds));
    m.AddCandidatePairs(a);
  }
}

// Queues the step's events: every exit, then every enter, each in key order.
void PhysicsWorld::SettlePairs() {
  Impl& m = *impl_;
  m.SortByKey(m.exits);
  for (uint32_t n : m.exits) {
    const Pair& p = m.pairs[n];
    m.events.push_back(Event{false, 0, p.a, p.b, p.entered});
  }
  m.SortByKey(m.enters);
  for (uint32_t n : m.enters) m.events.push_back(Event{true, n, nullptr, nullptr, 0});
  m.exits.clear();
  m.enters.clear();
}

// --- bodies ------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& component) {
  if (component.run_.world) return;
  const Vec2 position = component.transform().position().xy();
  BodySlot body{&component, RigidbodyType2D::Dynamic, component.simulated(), position, {}, {}};
  body.SetType(component.bodyType());
  body.SetMass(component.mass());
  body.gravityScale = component.gravityScale();
  body.damping = component.drag();
  component.run_.world = this;
  component.run_.slot = static_cast<int32_t>(impl_->bodies.size());
  component.run_.lastPosition = position;
  impl_->bodies.push_back(body);
  RefreshAttachments(component.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody2D& component, bool refresh) {
  if (component.run_.world != this || component.run_.slot < 0) return;
  auto& bodies = impl_->bodies;
  const size_t slot = static_cast<size_t>(component.run_.slot);
  bodies[slot] = bodies.back();
  bodies[slot].component->run_.slot = static_cast<int32_t>(slot);
  bodies.pop_back();
  component.run_.world = nullptr;
  component.run_.slot = -1;
  if (refresh) RefreshAttachments(component.gameObject());
}

void PhysicsWorld::SyncBody(Rigidbody2D& component, bool simulationChanged) {
  if (component.run_.world != this || component.run_.slot < 0) return;
  BodySlot& body = impl_->bodies[static_cast<size_t>(component.run_.slot)];
  // The mass is kept only on dynamic bodies: the type goes first.
  body.SetType(component.bodyType());
  body.gravityScale = component.gravityScale();
  body.damping = component.drag();
  body.SetMass(component.mass());
  if (!simulationChanged) return;
  body.velocity = {};
  body.enabled = component.simulated();
  if (component.simulated()) {
    body.position = component.transform().position().xy();
    component.run_.lastPosition = body.position;
  }
  RefreshAttachments(component.gameObject());
}

Vec2 PhysicsWorld::BodyVelocity(const Rigidbody2D& component) const {
  if (component.run_.world != this || component.run_.slot < 0) return {};
  return impl_->bodies[static_cast<size_t>(component.run_.slot)].velocity;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody2D& component, Vec2 velocity) {
  if (component.run_.world != this || component.run_.slot < 0) return;
  BodySlot& body = impl_->bodies[static_cast<size_t>(component.run_.slot)];
  if (body.type != RigidbodyType2D::Static) body.velocity = velocity;
}

void PhysicsWorld::AddBodyForce(Rigidbody2D& component, Vec2 force, ForceMode2D mode) {
  if (component.run_.world != this || component.run_.slot < 0) return;
  BodySlot& body = impl_->bodies[static_cast<size_t>(component.run_.slot)];
  if (body.type != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    body.velocity.x += body.invMass * force.x;
    body.velocity.y += body.invMass * force.y;
  } else {
    body.force.x += force.x;
    body.force.y += force.y;
  }
}

// --- queries ---------------------------------------------------------------------

template <class Found>
void PhysicsWorld::Impl::VisitCollidersAt(Vec2 point, uint32_t layerMask, Found found) {
  const bool cached = broadphase == TriggerBroadphase::Grid;
  for (uint32_t slot : Ordered()) {
    const Proxy& p = proxies[slot];
    if (p.suppressed || !(LayerBit(p.layer) & layerMask)) continue;
    WorldShape built;
    const WorldShape* shape = &built;
    if (cached && p.kind == ColliderShape::Circle && p.shapeValid && p.shapeVersion == p.transform->worldVersion()) {
      if (!shapes[slot].has) continue;
      shape = &shapes[slot].shape;
    } else {
      queryPieces.clear();
      if (!BuildShape(*p.collider, built, queryPieces)) continue;
    }
    if (shape->bounds.Contains(point) && physics_detail::ShapeContains(*shape, point, queryPieces) &&
        !found(p.collider))
      return;
  }
}

void PhysicsWorld::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, uint32_t layerMask) const {
  out.clear();
  impl_->VisitCollidersAt(point, layerMask, [&out](Collider2D* collider) {
    out.push_back(collider);
    return true;
  });
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const {
  Collider2D* first = nullptr;
  impl_->VisitCollidersAt(point, layerMask, [&first](Collider2D* collider) {
    first = collider;
    return false;
  });
  return first;
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                              uint32_t layerMask) const {
  out.clear();
  const Vec2 dir = direction.Normalized();
  const float length = std::isfinite(distance) ? std::clamp(distance, 0.0f, kUnlimited) : kUnlimited;
  const Vec2 end = origin + dir * length;
  auto& pieces = impl_->queryPieces;
  for (uint32_t slot : impl_->Ordered()) {
    const Proxy& p = impl_->proxies[slot];
    if (p.suppressed || !(LayerBit(p.layer) & layerMask)) continue;
    pieces.clear();
    WorldShape shape;
    if (!BuildShape(*p.collider, shape, pieces) || !physics_detail::SegmentMayHit(shape.bounds, origin, end)) continue;
    float fraction = 0;
    Vec2 normal;
    if (!physics_detail::RaycastShape(shape, origin, end, pieces, fraction, normal)) continue;
    const float along = fraction * length;
    out.push_back(RaycastHit2D{p.collider, origin + dir * along, normal, along});
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->GetInstanceID() < y.collider->GetInstanceID();
  });
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
  std::vector<RaycastHit2D>& hits = impl_->rayHits;
  RaycastAll(origin, direction, distance, hits, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

// --- registry --------------------------------------------------------------------

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
  registry.Register<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine
