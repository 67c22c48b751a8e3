/*
 * Keeps an asked-for size and height apart from what the camera really gets: on writing, the size
 * is stretched for tall screens and the height shifted by an eased framing offset. Apply and Reset
 * calls write at once, while a smooth size change is only recorded for Update to carry out. Update
 * belongs in every frame, since it also picks up window changes and follows the HUD through the
 * registered provider. The rectangle queries read the live camera, so they reflect what was last
 * written.
 */
#include "game/battle/board/CameraController.h"

#include "engine/async/Loop.h"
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
    // The tolerance is a millionth of the larger value, so 0.000005 around 5. The tiny floor
    // matters when both are 0: a purely relative tolerance would be 0 too, and the strict
    // comparison would call them different.
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

float CameraY(const Engine::Camera& camera)
{
    return camera.Owner().Transform().Position().Y;
}

// How much taller than the design shape the camera's viewport is, never below 1: the factor that keeps
// the board's width on a taller screen.
float TallScreenStretch(const Engine::Camera& camera)
{
    const Engine::PixelRect viewport = camera.View().Viewport;
    if (viewport.Width <= 0 || viewport.Height <= 0)
        return 1.0f;
    const float aspect = static_cast<float>(viewport.Height) / static_cast<float>(viewport.Width);
    // A 1080 by 2400 viewport has an aspect of 2.22, which over 1.78 gives 1.25; a wider screen
    // would fall below 1 and is held there.
    return std::max(1.0f, aspect / CameraController::DesignAspect);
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
    // The current size starts at the camera's own, not at the default, so a later reset can change
    // the zoom.
    _orthographicSize = camera ? camera->OrthographicSize() : defaultOrthographicSize;
    _positionY = _defaultPositionY;
}

Engine::Camera* CameraController::Camera() const
{
    return _mainCamera.TryGet();
}

void CameraController::WriteSize(Engine::Camera& camera) const
{
    // The stretch is applied only on writing; stored back into _orthographicSize, it would
    // multiply again with each write.
    camera.SetOrthographicSize(_orthographicSize * TallScreenStretch(camera));
}

void CameraController::WritePositionY(Engine::Camera& camera) const
{
    const float y = _positionY + _framingOffsetY;
    Engine::Transform& transform = camera.Owner().Transform();
    Engine::Vector3 position = transform.Position();
    if (position.Y == y)
        return;
    position.Y = y;
    transform.SetPosition(position);
}

void CameraController::ApplyPositionY(float y)
{
    Engine::Camera* camera = Camera();
    // Compares with the asked-for height, because the camera's real one also holds the framing
    // offset.
    if (!camera || ApproximatelyEqual(_positionY, y))
        return;
    _positionY = y;
    WritePositionY(*camera);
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
    // Otherwise the next Update would overwrite this size with the eased one.
    _isTransitioning = false;
    _orthographicSize = size;
    WriteSize(*camera);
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
    // Repeating a request must not restart the clock; the new duration is ignored.
    if (_isTransitioning && ApproximatelyEqual(_transitionTargetSize, size))
        return;
    if (ApproximatelyEqual(_orthographicSize, size))
    {
        _isTransitioning = false;
        return;
    }
    // Starting from the current size, even halfway through another transition, avoids a jump.
    _transitionStartSize = _orthographicSize;
    _transitionTargetSize = size;
    _transitionDuration = duration;
    _transitionElapsed = 0.0f;
    _isTransitioning = true;
}

void CameraController::ResetOrthographicSize()
{
    _isTransitioning = false;
    if (Engine::Camera* camera = Camera())
    {
        _orthographicSize = _defaultOrthographicSize;
        WriteSize(*camera);
    }
}

void CameraController::SetBottomOcclusion(IGameplayOcclusion* provider)
{
    // Held as a raw pointer and not owned, so the provider must stay alive until it is replaced or
    // cleared.
    _bottomOcclusion = provider;
}

void CameraController::Update(float deltaTime)
{
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    Update(deltaTime, loop ? loop->UnscaledDeltaTime() : deltaTime);
}

void CameraController::Update(float deltaTime, float unscaledDeltaTime)
{
    Engine::Camera* camera = Camera();
    if (!camera)
        return;
    if (_isTransitioning)
    {
        _transitionElapsed += deltaTime;
        const float t =
            _transitionDuration > 0.0f ? std::clamp(_transitionElapsed / _transitionDuration, 0.0f, 1.0f) : 1.0f;
        if (t >= 1.0f)
        {
            _orthographicSize = _transitionTargetSize;
            _isTransitioning = false;
        }
        else
        {
            // Going from 5 to 9, t = 0.25 gives an eased share of 0.15625 and a size of 5.625.
            const float eased = 3.0f * t * t - 2.0f * t * t * t;
            _orthographicSize = _transitionStartSize + eased * (_transitionTargetSize - _transitionStartSize);
        }
    }
    // The window may have changed its shape since the last frame.
    WriteSize(*camera);

    // Comes after WriteSize because the target depends on the camera's current half height.
    const float target = FramingOffsetTarget(*camera);
    // The share of the gap that closes depends on the time passed, not on the frame rate: 0.06
    // seconds close about 63 percent in one frame or in two. Negative time counts as 0.
    const float step = 1.0f - std::exp(-std::max(unscaledDeltaTime, 0.0f) / FramingFollowSeconds);
    _framingOffsetY += (target - _framingOffsetY) * step;
    // The exponential approach only creeps nearer, so the last bit is snapped.
    if (std::fabs(target - _framingOffsetY) < 0.001f)
        _framingOffsetY = target;
    WritePositionY(*camera);
}

float CameraController::FramingOffsetTarget(const Engine::Camera& camera) const
{
    if (!_bottomOcclusion)
        return 0.0f;
    const float hudTop = _bottomOcclusion->GetBottomHudTopWorldY(&camera);
    if (!std::isfinite(hudTop))
        return 0.0f;
    // The HUD's edges move with the camera, so their distances from the camera's middle hold for any
    // camera height; the open band reaches from the bottom stack to the bar across the top, or to the
    // top of the screen without one.
    const float size = camera.OrthographicSize();
    const float below = std::clamp(hudTop - CameraY(camera), -size, size);
    const float barBottom = _bottomOcclusion->GetTopHudBottomWorldY(&camera);
    const float above = std::isfinite(barBottom) ? std::clamp(barBottom - CameraY(camera), below, size) : size;
    // With size 10, the stack's top 4 below the middle and no bar, the open band runs from -4 to
    // 10 around 3, so the camera moves down by 3 to show its point there.
    return -(below + above) / 2.0f;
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
            // A cover that reaches the top edge or beyond is ignored, as it would leave no height.
            if (bottom < raised && raised < top)
                bottom = raised;
        }
    }
    const Engine::Rect visible = camera->VisibleWorldRect();
    const float aspect = visible.Height > 0.0f ? visible.Width / visible.Height : 1.0f;
    // The width follows the grown height, so at 9:16 a margin of 1 adds 0.5625 on each side.
    const float halfWidth = halfHeight * aspect;
    return Engine::Rect{position.X - halfWidth, bottom, 2.0f * halfWidth, top - bottom};
}

float CameraController::TopHudBottomWorldY() const
{
    const Engine::Camera* camera = Camera();
    if (!camera || !_bottomOcclusion)
        return std::numeric_limits<float>::infinity();
    return _bottomOcclusion->GetTopHudBottomWorldY(camera);
}

float CameraController::BottomHudTopWorldY() const
{
    const Engine::Camera* camera = Camera();
    if (!camera || !_bottomOcclusion)
        return -std::numeric_limits<float>::infinity();
    return _bottomOcclusion->GetBottomHudTopWorldY(camera);
}

Engine::Rect CameraController::ComputeOpenBoardWorldRect(float inset) const
{
    Engine::Rect board = ComputeViewportWorldRect(0.0f);
    const Engine::Camera* camera = Camera();
    if (!camera)
        return board;
    float bottom = board.Y;
    float top = board.Y + board.Height;
    if (_bottomOcclusion)
    {
        const float hudTop = _bottomOcclusion->GetBottomHudTopWorldY(camera);
        if (std::isfinite(hudTop) && bottom < hudTop && hudTop < top)
            bottom = hudTop;
        const float barBottom = _bottomOcclusion->GetTopHudBottomWorldY(camera);
        // Tested against the bottom as raised above, so the two edges cannot cross; the stack has
        // to be handled first.
        if (std::isfinite(barBottom) && bottom < barBottom && barBottom < top)
            top = barBottom;
    }
    // Too large an inset collapses the side onto the centre: a width of 4 with an inset of 3
    // becomes 0 at centerX.
    const float width = std::max(0.0f, board.Width - 2.0f * inset);
    const float height = std::max(0.0f, top - bottom - 2.0f * inset);
    const float centerX = board.X + board.Width / 2.0f;
    const float centerY = (bottom + top) / 2.0f;
    return Engine::Rect{centerX - width / 2.0f, centerY - height / 2.0f, width, height};
}

} // namespace Quellmark
