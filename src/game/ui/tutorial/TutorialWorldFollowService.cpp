/*
 * Lets tutorial steps point at world objects as if they were controls. Attaching an object creates
 * a placeholder rect under the canvas and registers it as a target; each late update then projects
 * the object's drawn bounds through the camera and moves and sizes the placeholder to match.
 * SetContext has to come before Attach, which ignores calls made without a canvas. A separate
 * query tells whether an attached object can be seen, from its position and its drawn bounds.
 */
#include "game/ui/tutorial/TutorialWorldFollowService.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/ITickService.h"
#include "game/battle/board/CameraController.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quellmark {
namespace {

// The box around every sprite that the object and those under it draw; none when it draws none.
std::optional<Engine::Rect> DrawnBoundsOf(const Engine::SceneObject& object)
{
    std::optional<Engine::Rect> drawn;
    for (const auto& renderer : object.GetComponentsInChildren<Engine::SpriteRenderer>())
    {
        // Hidden and fully transparent sprites are left out, or the box would grow around
        // something the player can't see.
        if (!renderer->IsActiveAndEnabled() || renderer->Color().A <= 0)
            continue;
        const auto bounds = renderer->WorldBounds(renderer->Owner().Transform().LocalToWorld());
        if (!bounds)
            continue;
        drawn = drawn ? Engine::Rect::FromMinMax(Engine::Vector2::Min(drawn->Min(), bounds->Min()),
                                                 Engine::Vector2::Max(drawn->Max(), bounds->Max()))
                      : *bounds;
    }
    return drawn;
}

bool Encloses(const Engine::Rect& outer, const Engine::Rect& inner)
{
    return outer.X <= inner.X && inner.X + inner.Width <= outer.X + outer.Width && outer.Y <= inner.Y &&
           inner.Y + inner.Height <= outer.Y + outer.Height;
}

} // namespace

TutorialWorldFollowService::TutorialWorldFollowService(Contracts::ITutorialTargetRegistry& targets,
                                                       Tavrik::Services::ITickService& tick,
                                                       const CameraController* battleCamera)
    : _targets(targets)
    , _tick(tick)
    , _battleCamera(battleCamera)
{}

// The tick service holds a callback into this object, so it must be removed here, and the tick
// service must still be alive.
TutorialWorldFollowService::~TutorialWorldFollowService()
{
    _lifetime.End();
    if (_subscribed)
        _tick.UnsubscribeOnLateUpdate({this, &TutorialWorldFollowService::OnLateUpdate});
}

void TutorialWorldFollowService::SetContext(Engine::Handle<Engine::Ui::RectTransform> canvasRoot,
                                            Engine::Camera* worldCamera)
{
    // A later call replaces the canvas and the camera but doesn't subscribe again, so there is one
    // update per frame.
    _canvasRoot = std::move(canvasRoot);
    _worldCamera = worldCamera;
    if (_subscribed)
        return;
    _subscribed = true;
    _tick.SubscribeOnLateUpdate({this, &TutorialWorldFollowService::OnLateUpdate}, 0, false, true);
}

// The subscription stays. Without a canvas the late update returns at once, and a new SetContext
// brings the service back to work.
void TutorialWorldFollowService::Dispose()
{
    DetachAll();
    _everAttached.clear();
    _canvasRoot = {};
    _worldCamera = nullptr;
}

Engine::Camera* TutorialWorldFollowService::CameraOf() const
{
    return _worldCamera ? _worldCamera : Engine::Camera::Main();
}

void TutorialWorldFollowService::Attach(std::string targetId, Engine::Handle<Engine::SceneObject> worldTarget)
{
    if (targetId.empty() || !worldTarget || !_canvasRoot)
        return;
    // Kept through Detach and cleared by Dispose alone, so WasEverAttached still answers yes once
    // the object is gone.
    _everAttached.insert(targetId);
    if (const auto found = _entries.find(targetId); found != _entries.end())
    {
        // The same placeholder follows the new object, so the registered target stays valid; it
        // moves there on the next late update.
        found->second.WorldTarget = std::move(worldTarget);
        return;
    }
    auto object = Engine::SceneObject::Create("TutorialWorldFollow_" + targetId);
    object->SetParent(_canvasRoot->OwnerHandle(), false);
    auto placeholder = object->AddComponent<Engine::Ui::RectTransform>();
    // Anchored to the canvas's middle, which UpdateEntry relies on when it works out the position.
    placeholder->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    placeholder->SetPivot({0.5f, 0.5f});
    placeholder->SetSizeDelta({MinimumPlaceholderSize, MinimumPlaceholderSize});
    Entry entry{placeholder, std::move(worldTarget)};
    // Placed before it is registered, so whoever looks the target up doesn't find it at its
    // starting place.
    UpdateEntry(entry);
    // The id is copied into the map here and moved away on the next line, so this order matters.
    _entries.emplace(targetId, entry);
    _targets.Register(std::move(targetId), placeholder);
}

void TutorialWorldFollowService::Detach(std::string_view targetId)
{
    const auto found = _entries.find(targetId);
    if (found == _entries.end())
        return;
    // Copied out, because the erase destroys the entry while its placeholder is still needed.
    auto entry = found->second;
    _entries.erase(found);
    _targets.Unregister(targetId, entry.Placeholder);
    if (entry.Placeholder)
        entry.Placeholder->Owner().Destroy();
}

void TutorialWorldFollowService::DetachAll()
{
    // The id is copied to a string because Detach reads it after erasing the entry, and a view of
    // the map's own key would then dangle.
    while (!_entries.empty())
        Detach(std::string(_entries.begin()->first));
}

Engine::Rect TutorialWorldFollowService::OnScreenRectOf(const Engine::Camera& camera) const
{
    // The battle camera knows the HUD only for the camera it moves.
    if (_battleCamera && _battleCamera->MainCamera().TryGet() == &camera)
        return _battleCamera->ComputeOpenBoardWorldRect(0.0f);
    return camera.VisibleWorldRect();
}

bool TutorialWorldFollowService::IsTargetVisibleInCamera(std::string_view targetId, float margin) const
{
    const auto found = _entries.find(targetId);
    const auto* camera = CameraOf();
    if (targetId.empty() || found == _entries.end() || !found->second.WorldTarget || !camera)
        return false;
    const auto& target = *found->second.WorldTarget;
    const auto position = target.Transform().Position();
    const auto visible = OnScreenRectOf(*camera);
    if (visible.Width <= 0 || visible.Height <= 0)
        return false;
    // The position becomes a fraction of the visible rect: with X = -5 and width 10, a target at 3
    // gives 0.8, which passes a margin of 0.1 because it lies between 0.1 and 0.9. A margin above
    // 0.5 leaves no room, so nothing passes.
    const float x = (position.X - visible.X) / visible.Width;
    const float y = (position.Y - visible.Y) / visible.Height;
    const float m = std::clamp(margin, 0.0f, 1.0f);
    if (!(m <= x && x <= 1 - m && m <= y && y <= 1 - m))
        return false;
    const auto drawn = DrawnBoundsOf(target);
    // The margin applies to the position only; the drawn box just has to fit within the visible
    // rect. An object that draws nothing is judged by its position alone.
    return !drawn || Encloses(visible, *drawn);
}

bool TutorialWorldFollowService::WasEverAttached(std::string_view targetId) const
{
    return !targetId.empty() && _everAttached.contains(targetId);
}

void TutorialWorldFollowService::UpdateEntry(const Entry& entry) const
{
    const auto* camera = CameraOf();
    // When something is absent the placeholder keeps its last place and size.
    if (!entry.WorldTarget || !entry.Placeholder || !camera || !_canvasRoot)
        return;
    const auto toLocal = [&](Engine::Vector2 world) {
        return _canvasRoot->ScreenToLocal(camera->WorldToScreen(world));
    };
    auto centre = toLocal(entry.WorldTarget->Transform().Position().XY());
    Engine::Vector2 size{MinimumPlaceholderSize, MinimumPlaceholderSize};
    if (const auto drawn = DrawnBoundsOf(*entry.WorldTarget))
    {
        const auto low = toLocal(drawn->Min());
        const auto high = toLocal(drawn->Max());
        // With corners at (-40, 10) and (60, 50) the centre is (10, 30) and the extent 100 x 40,
        // which the minimum raises to 120 x 120. The absolute values keep the size positive if the
        // projection flips an axis.
        centre = (low + high) * 0.5f;
        size = Engine::Vector2::Max(size, {std::abs(high.X - low.X), std::abs(high.Y - low.Y)});
    }
    // The centre is in the canvas's local space, so the canvas's middle is taken off to get the
    // distance from the anchor.
    const auto rect = _canvasRoot->LocalRect();
    entry.Placeholder->SetAnchoredPosition(
        {centre.X - (rect.X + rect.Width / 2), centre.Y - (rect.Y + rect.Height / 2)});
    entry.Placeholder->SetSizeDelta(size);
}

void TutorialWorldFollowService::OnLateUpdate(float)
{
    if (!_canvasRoot)
        return;
    for (const auto& [id, entry] : _entries)
        UpdateEntry(entry);
}

} // namespace Quellmark
