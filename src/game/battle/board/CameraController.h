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
class CameraController final : public IGameplayCameraOcclusionSink
{
public:
    static constexpr float DefaultTransitionDuration = 1.0f;

    // A default size of 0 or less takes the camera's own size, or 5 without a camera.
    CameraController(Engine::Handle<Engine::Camera> mainCamera, float defaultOrthographicSize);

    const Engine::Handle<Engine::Camera>& MainCamera() const { return _mainCamera; }
    float DefaultOrthographicSize() const { return _defaultOrthographicSize; }
    float DefaultPositionY() const { return _defaultPositionY; }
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
    void SetBottomOcclusion(IGameplayOcclusion* provider) override;
    void Update(float deltaTime);

private:
    Engine::Camera* Camera() const;

    Engine::Handle<Engine::Camera> _mainCamera;
    float _defaultOrthographicSize;
    float _defaultPositionY;
    float _transitionStartSize = 0.0f;
    float _transitionTargetSize = 0.0f;
    float _transitionDuration = 0.0f;
    float _transitionElapsed = 0.0f;
    bool _isTransitioning = false;
    IGameplayOcclusion* _bottomOcclusion = nullptr;
};

} // namespace Quellmark
