// The base of the engine's pluggable services and the frame phases they
// subscribe to. A service header includes this one, not the whole engine;
// its .cpp includes Engine.h for the rest.
#pragma once

namespace engine {

class Engine;

enum class FramePhase { Input, Physics, Update, Routines, Animation, LateUpdate, EndOfFrame };
inline constexpr int kFramePhaseCount = 7;

// A pluggable part of the engine (physics world, animator system, input,
// HTTP...). One instance per type per engine, made on first use by
// Engine::Service<T>() with T(Engine&). Services are destroyed after every
// object, in reverse order of creation.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // Called once per frame for each phase the service subscribed to, after the
  // engine's own work of that phase.
  virtual void OnPhase(FramePhase /*phase*/) {}
};

}  // namespace engine
