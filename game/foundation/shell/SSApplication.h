// The scene loader under the screen stack and the scene-root components.
//
// SSApplication::LoadLevel loads a scene by name and calls back with the
// scene's root object once that root has reported itself (SSRoot). A name
// counts as requested from its load until its root is gone; a second request
// meanwhile is refused. Reports of a scene that is being built are held until
// the whole scene has woken, so the callback sees every component set up.
//
// Failures call back with a null root, so a caller waiting for the scene can
// undo what it started: an unknown scene, a repeated request, a scene whose
// root never reported. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
}

class SSApplication {
 public:
  // Receives the scene's root, or null when the load failed.
  using OnLoadedDelegate = std::function<void(engine::GameObject* root)>;

  // False (logged, the callback called with null) when the name is already
  // requested or names no scene. "GamePlay" first unloads every inactive
  // screen and loads alone; any other scene loads added when asked or while
  // "GamePlay" is stacked, else alone.
  static bool LoadLevel(std::string_view sceneName, bool isAsync = false, bool isAdditive = false,
                        OnLoadedDelegate onLoaded = {});
  // Called by a root when it wakes: calls the callback of its name.
  static void OnLoaded(engine::GameObject& root);
  // Called when a root goes: ends its own request (not a newer one of the
  // same name still loading), so the name may be requested again.
  static void OnUnloaded(engine::GameObject& root);
  static bool IsRequested(std::string_view sceneName);
  // Forgets every request (the screen manager goes).
  static void Clear();

 private:
  struct Request {
    OnLoadedDelegate callback;
    engine::Handle<engine::GameObject> root;
    bool reported = false;
  };
  static void Deliver(engine::GameObject& root);
  static void FinishBuild(const std::string& sceneName);
  static void Fail(OnLoadedDelegate onLoaded);

  static inline std::map<std::string, Request, std::less<>> m_OnLoaded;
  // Scenes being built now, and the roots that reported meanwhile.
  static inline std::vector<std::string> building_;
  static inline std::vector<engine::Handle<engine::GameObject>> heldReports_;
};

// On the root object of every screen scene (named exactly like the scene).
// When it wakes while a screen manager exists, its cameras are set to clear
// depth only (their own clear modes are kept for layer 0) and it reports itself.
class SSRoot : public engine::ComponentT<SSRoot> {
 public:
  // Set on roots that must not report (a scene opened on its own).
  bool PreventLoadCallBack = false;
  std::vector<engine::Handle<engine::Camera>> m_Cameras;
  // Each camera's clear mode as the scene set it, by camera identity.
  std::map<engine::InstanceId, engine::CameraClearFlags> AllCameraClearFlags;

  SSRoot() = default;
  SSRoot(const SSRoot& other)
      : engine::ComponentT<SSRoot>(other), PreventLoadCallBack(other.PreventLoadCallBack), m_Cameras(other.m_Cameras) {}

  const std::vector<engine::Handle<engine::Camera>>& cameras() const { return m_Cameras; }

  void Awake() override;
  // A root destroyed by any means frees its name.
  void OnDestroy() override;
  // Runs after the report was delivered.
  virtual void OnReported() {}
};

// The root of the blank scene "SSEmpty": reports itself, then goes.
class SSRootAutoDestroy final : public engine::ComponentT<SSRootAutoDestroy, SSRoot> {
 public:
  void OnReported() override;
};

// Keeps the UI event system running; the newest one wins and the object of
// an earlier one is destroyed.
class SSEventSystemAutoDestroy final : public engine::ComponentT<SSEventSystemAutoDestroy> {
 public:
  static inline SSEventSystemAutoDestroy* instance = nullptr;
  void Awake() override;
  void OnDestroy() override;
};

// The argument of the loading overlay's time-out routine.
struct CallbackData {
  float TimeOut = 0;
  std::function<void()> Callback;
};
