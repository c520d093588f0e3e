// The 2D physics world of an engine: trigger overlaps, rigid bodies, the
// 32-layer collision matrix and the point and ray queries. One per engine, made
// on first use by engine.Service<PhysicsWorld>() (colliders and bodies do that
// themselves).
//
// Stepping: in the Physics phase of each frame, the scaled frame delta feeds
// an accumulator and the world runs one fixed step of Time::fixedDeltaTime()
// (0.02 s) per whole step it holds (time scale 0: no steps). One step:
//   1. rigid bodies: transforms moved by the game teleport their bodies, the
//      bodies move, their positions go back into the transforms;
//   2. triggers: every collider's shape is read from its object's transform,
//      overlapping pairs are found, and compared with the previous step's
//      (the grid looks again only at the pairs of colliders that moved or
//      changed; the others' stand);
//   3. callbacks of the step are delivered: first every exit, then every
//      enter; within each group pairs come in order of the older collider's
//      creation, then of the younger's (creation = instance id). So each
//      collider sees the others in their creation order. For one pair the
//      older collider's listeners hear it first.
// Layer, radius, size, offset, matrix and enable changes take effect at the
// next step. A collider that leaves the world (disabled, its object
// deactivated or destroyed, its body no longer simulated) reports the exit of
// each of its overlaps to both sides at once, before its OnDisable returns.
//
// Re-entrancy: listeners may enable, disable, destroy, move or re-layer
// anything. An enter whose pair ended meanwhile is dropped; an exit is only
// ever reported to a side that heard the enter. A collider that leaves the
// world inside a callback delivers what is still queued, then its own exits,
// before its OnDisable returns, so every exit reaches both sides while they
// are alive.
//
// Queries read the transforms as they are now and cost O(colliders): they are
// for taps and occasional probes, not for per-unit work each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class ComponentRegistry;

// How a step finds candidate trigger pairs. Both give the same overlaps and
// callbacks; only speed differs.
enum class TriggerBroadphase {
  Grid,       // a uniform grid per layer: fast for many small moving circles
  Box2DTree,  // Box2D's dynamic AABB tree (the structure its own world uses)
};

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;  // of the surface hit; against the ray for a ray starting inside
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld final : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- layer matrix (symmetric; every pair of layers meets at first) -------
  // Layers outside 0..31 are ignored.
  void SetLayersMeet(int a, int b, bool meet);
  bool LayersMeet(int a, int b) const;
  // The layers that `layer` meets, one bit each.
  uint32_t LayerCollisionMask(int layer) const;
  // Sets the whole row (and the matching column) of `layer`.
  void SetLayerCollisionMask(int layer, uint32_t mask);

  // --- bodies --------------------------------------------------------------
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // --- queries ---------------------------------------------------------------
  // Colliders in the world whose layer is in `layerMask` and whose shape
  // contains the point (edges included), in creation order. `out` is cleared.
  void OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, uint32_t layerMask = kAllLayers) const;
  // The oldest such collider, or null.
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
  // Hits along origin + direction * t for t in [0, distance]; the direction is
  // normalised first. A collider that contains the origin is hit at distance 0,
  // so a zero direction or distance lists the colliders at the origin.
  // RaycastAll sorts by distance, then creation order; `out` is cleared.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited, uint32_t layerMask = kAllLayers) const;
  void RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                  uint32_t layerMask = kAllLayers) const;
  static constexpr float kUnlimited = 1e6f;

  // --- tuning and inspection -------------------------------------------------
  // Edge of the cells of the trigger grid in world units (default 2; values
  // of 0 or less are ignored). Only speed depends on it.
  float gridCellSize() const;
  void SetGridCellSize(float size);
  TriggerBroadphase triggerBroadphase() const;
  void SetTriggerBroadphase(TriggerBroadphase broadphase);
  size_t colliderCount() const;  // in the world now
  size_t overlapCount() const;   // overlapping pairs after the last step
  int64_t stepCount() const;     // fixed steps run so far

  void OnPhase(FramePhase phase) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Last resort for a collider freed while registered: no callbacks.
  void Forget(Collider2D& collider);
  bool Contains(const Collider2D& collider) const;
  // The collider's object changed layer, or its shape's settings changed:
  // both show at the next step.
  void Relayer(Collider2D& collider);
  void Reshape(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body, bool refresh = true);
  // Pushes the component's settings into its body.
  void SyncBody(Rigidbody2D& body, bool simulationChanged);
  Vec2 BodyVelocity(const Rigidbody2D& body) const;
  void SetBodyVelocity(Rigidbody2D& body, Vec2 velocity);
  void AddBodyForce(Rigidbody2D& body, Vec2 force, ForceMode2D mode);
  // Re-decides which colliders under the body's object sit on a body that is
  // not simulated.
  void RefreshAttachments(GameObject& bodyObject);
  void RefreshTree(GameObject& object, bool& ended);

  void Step(float dt);
  void StepBodies(float dt);
  void FindOverlaps();
  void FindOverlapsInGrid();
  void CollectPairs();
  void CollectPairsInTree();
  void SettlePairs();
  void Deliver();
  void Notify(Collider2D& self, Collider2D& other, bool enter);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

// Registers "CircleCollider2D", "BoxCollider2D", "PolygonCollider2D" and
// "Rigidbody2D" for data templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
