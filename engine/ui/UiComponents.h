// Registration of the UI component types for data templates, and small
// builders for C++ scenes and tests.
//
// Type names are the class names: "RectTransform", "Canvas",
// "GraphicRaycaster", "RectMask", "Image", "Text", "Shadow", "Outline",
// "Gradient", "Button", "Toggle", "ToggleGroup", "ScrollRect", "InputField",
// "GridLayoutGroup", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "ContentSizeFitter", "RecyclingList", "RecyclingListCell", "LogView".
#pragma once

#include <string>

#include "engine/core/Vector.h"

namespace engine {

class Canvas;
class ComponentRegistry;
class Engine;
class GameObject;

void RegisterUiComponents(ComponentRegistry& registry);

// An object with a RectTransform of the given size, centred in its parent
// (or at the scene root when parent is null).
GameObject& CreateUiObject(Engine& engine, std::string name, GameObject* parent = nullptr, Vec2 size = {100, 100});
// A root (or nested) canvas that takes hits: RectTransform, Canvas and
// GraphicRaycaster.
Canvas& CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0, GameObject* parent = nullptr);

}  // namespace engine
