#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Handle.h"
#include "game/battle/board/IGameplayCameraOcclusionSink.h"

namespace Engine {
class Camera;
}

namespace Quellmark {

// The battle camera: its zoom, eased zoom changes, its vertical offset and the world rectangle that is
// visible above the HUD. Without a camera it changes nothing and sees everything.
//
// Sizes are those of a 9:16 screen: a taller one shows the same width of board and more of it above
// and below. While a HUD tells it where its bottom stack ends, the camera keeps the point it looks
// at (the bunker, on a normal board) in the middle of the board left open between that edge and the
// bar across the top of the screen, and follows the edge as panels open and close.
class CameraController final : public IGameplayCameraOcclusionSink
{
public:
    static constexpr float DefaultTransitionDuration = 1.0f;
    // The screen shape that the sizes are given for, as height over width.
    static constexpr float DesignAspect = 16.0f / 9.0f;
    // How fast the camera follows the HUD's edge: the time in which it closes about two thirds of
    // the way, on real time, so that it also follows while the game is paused.
    static constexpr float FramingFollowSeconds = 0.06f;

    // A default size of 0 or less takes the camera's own size, or 5 without a camera.
    CameraController(Engine::Handle<Engine::Camera> mainCamera, float defaultOrthographicSize);

    const Engine::Handle<Engine::Camera>& MainCamera() const { return _mainCamera; }
    float DefaultOrthographicSize() const { return _defaultOrthographicSize; }
    float DefaultPositionY() const { return _defaultPositionY; }
    // The size last asked for, before a taller screen widens it.
    float OrthographicSize() const { return _orthographicSize; }
    // The height asked for, before the camera moves the bunker clear of the HUD.
    float PositionY() const { return _positionY; }
    bool IsTransitioning() const { return _isTransitioning; }

    void ApplyPositionY(float y);
    void ResetPositionY();
    // Sets the size at once and stops any eased change; sizes of 0 or less are ignored.
    void ApplyOrthographicSize(float size);
    // Eases toward the size over the duration (3t² - 2t³); a change already heading there goes on.
    void ApplyOrthographicSizeSmooth(float size, float duration = DefaultTransitionDuration);
    void ResetOrthographicSize();
    // The visible world rectangle grown by the margin, its bottom raised to the top of what covers the
    // screen. Without a camera it holds every point.
    Engine::Rect ComputeViewportWorldRect(float margin) const;
    // The board that nothing of the HUD covers: the visible world rectangle between the top of the
    // bottom stack (panel and wave box) and the bottom of the bar across the top, shrunk by the inset
    // on every side and never below a line or a point. Without a camera it holds every point.
    Engine::Rect ComputeOpenBoardWorldRect(float inset) const;
    // The world Y of the bottom of the bar across the top of the screen (its buttons and the boss bar);
    // positive infinity without a camera or a bar.
    float TopHudBottomWorldY() const;
    // The world Y of the top of the HUD's bottom stack (the panel, an open panel and the wave box above
    // them); negative infinity without a camera or a HUD.
    float BottomHudTopWorldY() const;
    void SetBottomOcclusion(IGameplayOcclusion* provider) override;
    // Eases the zoom on game time and follows the HUD on the loop's real time.
    void Update(float deltaTime);
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    Engine::Camera* Camera() const;
    void WriteSize(Engine::Camera& camera) const;
    void WritePositionY(Engine::Camera& camera) const;
    float FramingOffsetTarget(const Engine::Camera& camera) const;

    Engine::Handle<Engine::Camera> _mainCamera;
    float _defaultOrthographicSize;
    float _defaultPositionY;
    float _orthographicSize;
    float _positionY;
    float _framingOffsetY = 0.0f;
    float _transitionStartSize = 0.0f;
    float _transitionTargetSize = 0.0f;
    float _transitionDuration = 0.0f;
    float _transitionElapsed = 0.0f;
    bool _isTransitioning = false;
    IGameplayOcclusion* _bottomOcclusion = nullptr;
};

} // namespace Quellmark
