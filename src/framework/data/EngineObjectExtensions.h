#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <vector>

namespace Engine::Ui {
class RectTransform;
class UiSystem;
struct UiHit;
} // namespace Engine::Ui

namespace Tavrik::DataExtensions {

// Corners of UI rectangles and the UI hits under a screen point.
class EngineObjectExtensions final
{
public:
    // In the rectangle's own space, z = 0: bottom left, top left, top right, bottom right.
    static std::array<Engine::Vector3, 4> GetLocalCornersArray(const Engine::Ui::RectTransform& transform);
    // The same corners placed in the world by the rectangle's object.
    static std::array<Engine::Vector3, 4> GetWorldCornersArray(const Engine::Ui::RectTransform& transform);
    // The graphics under a point of the screen (drawable pixels from the bottom left), topmost first, into
    // `results`, which starts empty; whether there is at least one.
    static bool RaycastPoint(const Engine::Ui::UiSystem& raycaster, Engine::Vector2 screenPoint,
                             std::vector<Engine::Ui::UiHit>* results);
};

} // namespace Tavrik::DataExtensions
