#include "game/battle/board/CameraController.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/ui/IGameplayOcclusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {
namespace {

bool ApproximatelyEqual(float a, float b)
{
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

float CameraY(const Engine::Camera& camera)
{
    return camera.Owner().Transform().Position().Y;
}

} // namespace

CameraController::CameraController(Engine::Handle<Engine::Camera> mainCamera, float defaultOrthographicSize)
    : _mainCamera(std::move(mainCamera))
{
    const Engine::Camera* camera = Camera();
    if (defaultOrthographicSize <= 0.0f)
        defaultOrthographicSize = camera ? camera->OrthographicSize() : 5.0f;
    _defaultOrthographicSize = defaultOrthographicSize;
    _defaultPositionY = camera ? CameraY(*camera) : 0.0f;
}

Engine::Camera* CameraController::Camera() const
{
    return _mainCamera.TryGet();
}

void CameraController::ApplyPositionY(float y)
{
    Engine::Camera* camera = Camera();
    if (!camera || ApproximatelyEqual(CameraY(*camera), y))
        return;
    Engine::Transform& transform = camera->Owner().Transform();
    Engine::Vector3 position = transform.Position();
    position.Y = y;
    transform.SetPosition(position);
}

void CameraController::ResetPositionY()
{
    ApplyPositionY(_defaultPositionY);
}

void CameraController::ApplyOrthographicSize(float size)
{
    Engine::Camera* camera = Camera();
    if (size <= 0.0f || !camera)
        return;
    _isTransitioning = false;
    camera->SetOrthographicSize(size);
}

void CameraController::ApplyOrthographicSizeSmooth(float size, float duration)
{
    Engine::Camera* camera = Camera();
    if (size <= 0.0f || !camera)
        return;
    if (duration <= 0.0f)
    {
        ApplyOrthographicSize(size);
        return;
    }
    if (_isTransitioning && ApproximatelyEqual(_transitionTargetSize, size))
        return;
    if (ApproximatelyEqual(camera->OrthographicSize(), size))
    {
        _isTransitioning = false;
        return;
    }
    _transitionStartSize = camera->OrthographicSize();
    _transitionTargetSize = size;
    _transitionDuration = duration;
    _transitionElapsed = 0.0f;
    _isTransitioning = true;
}

void CameraController::ResetOrthographicSize()
{
    _isTransitioning = false;
    if (Engine::Camera* camera = Camera())
        camera->SetOrthographicSize(_defaultOrthographicSize);
}

void CameraController::SetBottomOcclusion(IGameplayOcclusion* provider)
{
    _bottomOcclusion = provider;
}

void CameraController::Update(float deltaTime)
{
    Engine::Camera* camera = Camera();
    if (!_isTransitioning || !camera)
        return;
    _transitionElapsed += deltaTime;
    const float t =
        _transitionDuration > 0.0f ? std::clamp(_transitionElapsed / _transitionDuration, 0.0f, 1.0f) : 1.0f;
    if (t >= 1.0f)
    {
        camera->SetOrthographicSize(_transitionTargetSize);
        _isTransitioning = false;
        return;
    }
    const float eased = 3.0f * t * t - 2.0f * t * t * t;
    camera->SetOrthographicSize(_transitionStartSize + eased * (_transitionTargetSize - _transitionStartSize));
}

Engine::Rect CameraController::ComputeViewportWorldRect(float margin) const
{
    const Engine::Camera* camera = Camera();
    if (!camera)
    {
        // Finite halves, so that the far edges stay numbers and every point lies inside.
        constexpr float half = std::numeric_limits<float>::max() / 2.0f;
        return Engine::Rect{-half, -half, 2.0f * half, 2.0f * half};
    }
    const float halfHeight = camera->OrthographicSize() + margin;
    const Engine::Vector3 position = camera->Owner().Transform().Position();
    float bottom = position.Y - halfHeight;
    const float top = position.Y + halfHeight;
    if (_bottomOcclusion)
    {
        const float coverTop = _bottomOcclusion->GetBottomOcclusionTopWorldY(camera);
        if (coverTop != -std::numeric_limits<float>::infinity())
        {
            const float raised = coverTop + margin;
            if (bottom < raised && raised < top)
                bottom = raised;
        }
    }
    const Engine::Rect visible = camera->VisibleWorldRect();
    const float aspect = visible.Height > 0.0f ? visible.Width / visible.Height : 1.0f;
    const float halfWidth = halfHeight * aspect;
    return Engine::Rect{position.X - halfWidth, bottom, 2.0f * halfWidth, top - bottom};
}

} // namespace Quellmark
