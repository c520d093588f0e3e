/*
 * Subscribes to the input phase for exactly the service's lifetime and polls the client there, so
 * the engine must outlive it.
 */
#include "engine/net/HttpService.h"

#include "engine/core/Engine.h"

namespace engine {

HttpService::HttpService(Engine& engine) : engine_(engine), client_(engine.log()) {
  engine_.SubscribePhase(FramePhase::Input, *this);
}

HttpService::~HttpService() { engine_.UnsubscribePhase(FramePhase::Input, *this); }

void HttpService::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) client_.Poll();
}

}  // namespace engine
