#include "framework/data/EngineObjectExtensions.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Tavrik::DataExtensions {

std::array<Engine::Vector3, 4> EngineObjectExtensions::GetLocalCornersArray(const Engine::Ui::RectTransform& transform)
{
    const Engine::Rect rect = transform.LocalRect();
    return {Engine::Vector3{rect.X, rect.Y, 0.0f}, Engine::Vector3{rect.X, rect.Y + rect.Height, 0.0f},
            Engine::Vector3{rect.X + rect.Width, rect.Y + rect.Height, 0.0f},
            Engine::Vector3{rect.X + rect.Width, rect.Y, 0.0f}};
}

std::array<Engine::Vector3, 4> EngineObjectExtensions::GetWorldCornersArray(const Engine::Ui::RectTransform& transform)
{
    return transform.WorldCorners();
}

bool EngineObjectExtensions::RaycastPoint(const Engine::Ui::UiSystem& raycaster, Engine::Vector2 screenPoint,
                                          std::vector<Engine::Ui::UiHit>* results)
{
    *results = raycaster.RaycastAll(raycaster.Frame().ScreenToCanvas(screenPoint));
    return !results->empty();
}

} // namespace Tavrik::DataExtensions
