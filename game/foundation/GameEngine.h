// The one binding of the game to its engine instance. The game's static
// services (the log facade, the scheduler, the clock, the singletons) reach
// frame time, the log and the scenes through it; the application binds its
// engine at start, and each test binds a fresh one for its own duration.
#pragma once

namespace engine {
class Engine;
}

class GameEngine {
 public:
  // The bound engine; a call before any engine is bound is a programming error.
  static engine::Engine& Get();
  static engine::Engine* TryGet() { return bound_; }
  static bool IsBound() { return bound_ != nullptr; }
  static void Bind(engine::Engine* engine) { bound_ = engine; }

 private:
  static inline engine::Engine* bound_ = nullptr;
};

// Binds an engine for a scope (tests, the application's main).
class GameEngineBinding {
 public:
  explicit GameEngineBinding(engine::Engine& engine) : previous_(GameEngine::TryGet()) { GameEngine::Bind(&engine); }
  ~GameEngineBinding() { GameEngine::Bind(previous_); }
  GameEngineBinding(const GameEngineBinding&) = delete;
  GameEngineBinding& operator=(const GameEngineBinding&) = delete;

 private:
  engine::Engine* previous_;
};
