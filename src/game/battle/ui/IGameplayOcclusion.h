#pragma once

namespace Engine {
class Camera;
}

namespace Quellmark {

// Tells the battle camera how much of the board the bottom of the UI covers, so that the visible
// battle rectangle ends where the bottom panel begins and the bunker stands clear of the HUD.
class IGameplayOcclusion
{
public:
    virtual ~IGameplayOcclusion() = default;

    // The world Y of the top edge of the UI that covers the bottom of the board, seen through the battle
    // camera; negative infinity when nothing covers it.
    virtual float GetBottomOcclusionTopWorldY(const Engine::Camera* worldCamera) const = 0;
    // The world Y of the top of everything the HUD stacks at the bottom of the screen: the panel, an open
    // action-bar panel and the wave box that rides above them. Negative infinity when none is shown.
    virtual float GetBottomHudTopWorldY(const Engine::Camera* worldCamera) const = 0;
    // The world Y of the bottom edge of the bar across the top of the screen (the speed and pause
    // buttons and the boss bar). Positive infinity when none is shown.
    virtual float GetTopHudBottomWorldY(const Engine::Camera* worldCamera) const = 0;
};

} // namespace Quellmark
