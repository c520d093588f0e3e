// The engine's HTTP client as a service: one client per engine, polled in the
// frame's input phase, so completions reach their callbacks on the main thread
// in the frame they finish. Get it with engine.Service<HttpService>().
#pragma once

#include "engine/core/EngineService.h"
#include "engine/net/HttpClient.h"

namespace engine {

class HttpService final : public EngineService {
 public:
  explicit HttpService(Engine& engine);
  ~HttpService() override;

  HttpClient& client() { return client_; }
  void OnPhase(FramePhase phase) override;

 private:
  Engine& engine_;
  HttpClient client_;
};

}  // namespace engine
