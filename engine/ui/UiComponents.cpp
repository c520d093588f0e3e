/*
 * Binds the UI component classes to the names that data templates use, and builds ready-made UI
 * objects for C++ callers. Registration only touches the registry, while the two builders go
 * through the engine, so neither needs the other to have run.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LogView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  // The string is the key, separate from the C++ identifier: renaming a class leaves templates
  // working, changing its string does not.
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<GraphicRaycaster>("GraphicRaycaster");
  registry.Register<RectMask>("RectMask");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Shadow>("Shadow");
  registry.Register<Outline>("Outline");
  registry.Register<Gradient>("Gradient");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<ContentSizeFitter>("ContentSizeFitter");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<ToggleGroup>("ToggleGroup");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<InputField>("InputField");
  registry.Register<RecyclingList>("RecyclingList");
  registry.Register<RecyclingListCell>("RecyclingListCell");
  registry.Register<LogView>("LogView");
}

GameObject& CreateUiObject(Engine& engine, std::string name, GameObject* parent, Vec2 size) {
  GameObject& object = engine.CreateObject(std::move(name), parent);
  object.AddComponent<RectTransform>().SetSizeDelta(size);
  return object;
}

Canvas& CreateCanvas(Engine& engine, std::string name, int sortingOrder, GameObject* parent) {
  GameObject& object = engine.CreateObject(std::move(name), parent);
  object.AddComponent<RectTransform>();
  auto& canvas = object.AddComponent<Canvas>();
  // Setting the order after the component is added is early enough, because UiSystem sorts its
  // canvases afresh on each request.
  canvas.SetSortingOrder(sortingOrder);
  // UiSystem::Raycast skips a unit that has no enabled raycaster, so without this line the canvas
  // would be drawn but never hit.
  object.AddComponent<GraphicRaycaster>();
  return canvas;
}

}  // namespace engine
