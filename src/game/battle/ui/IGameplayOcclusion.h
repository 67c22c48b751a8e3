#pragma once

namespace Engine {
class Camera;
}

namespace Quellmark {

// Tells the battle camera how much of the board the bottom of the UI covers, so that the visible
// battle rectangle ends where the bottom panel begins.
class IGameplayOcclusion
{
public:
    virtual ~IGameplayOcclusion() = default;

    // The world Y of the top edge of the UI that covers the bottom of the board, seen through the battle
    // camera; negative infinity when nothing covers it.
    virtual float GetBottomOcclusionTopWorldY(const Engine::Camera* worldCamera) const = 0;
};

} // namespace Quellmark
