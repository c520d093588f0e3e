// Animator controllers: any text gives a controller or is refused, and an
// animator playing it advances through frames, long ticks and extreme
// parameters in bounded time (the last byte picks the float parameters' value).
#include "FuzzInput.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::Engine& engine = fuzz::QuietEngine();
  const auto controller = engine::AnimatorController::Parse(fuzz::Text(data, size - 1), "fuzz.json", engine.log());
  if (!controller) return 0;

  constexpr float kValues[] = {1.0f, 0.0f, 2.5f, -1.0f, 1e30f, 1e-30f, 60.0f, 0.25f};
  const float value = kValues[data[size - 1] % std::size(kValues)];
  engine::GameObject& object = engine.CreateObject("fuzz");
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  animator.SetRuntimeAnimatorController(controller);
  for (const engine::AnimatorParameter& parameter : controller->parameters()) {
    if (parameter.type == engine::AnimatorParameterType::Float) animator.SetFloat(parameter.hash, value);
    if (parameter.type == engine::AnimatorParameterType::Trigger) animator.SetTrigger(parameter.hash);
    if (parameter.type == engine::AnimatorParameterType::Bool) animator.SetBool(parameter.hash, value > 0.5f);
  }
  for (float dt : {0.02f, 0.02f, 0.5f, 3600.0f, 0.02f}) animator.Advance(dt);
  engine.Destroy(object);
  engine.Step(0.02);
  return 0;
}
