/*
 * Cuts up to two holes in a dim overlay around UI targets and animates them. Show calls measure
 * the targets, send their holes to the view, start tracking and fade the dim in; a move blends the
 * first hole to a new target, and a hide fades out and switches the canvas off. Each of these
 * takes a new animation number, and a running one that finds the number changed after a frame ends
 * with a cancellation. While tracking is on, a late update measures the targets again and sends
 * only changed holes.
 */
#include "game/ui/tutorial/TutorialHighlightService.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "framework/services/ITickService.h"

#include <algorithm>

namespace Quellmark {

namespace {

// Compares only the holes in use, so stale entries past the count do not matter. Centres and
// extents may differ by less than 0.00001 in length, while shape and radius must be equal.
bool SameHoles(const std::array<TutorialHighlightHoleParams, 2>& a, std::int32_t countA,
               const std::array<TutorialHighlightHoleParams, 2>& b, std::int32_t countB)
{
    if (countA != countB)
        return false;
    const auto near = [](Engine::Vector2 x, Engine::Vector2 y) {
        const float dx = x.X - y.X;
        const float dy = x.Y - y.Y;
        return dx * dx + dy * dy < 1e-10f;
    };
    for (std::int32_t i = 0; i < countA; ++i)
    {
        const auto& x = a[static_cast<std::size_t>(i)];
        const auto& y = b[static_cast<std::size_t>(i)];
        if (!near(x.CenterLocal, y.CenterLocal) || !near(x.HalfExtentsLocal, y.HalfExtentsLocal) ||
            x.Shape != y.Shape || x.CornerRadius != y.CornerRadius)
            return false;
    }
    return true;
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

TutorialHighlightService::TutorialHighlightService(Tavrik::Services::ITickService& tick)
    : _tick(tick)
{}

TutorialHighlightService::~TutorialHighlightService()
{
    _lifetime.End();
    Dispose();
}

void TutorialHighlightService::Dispose()
{
    // An animation still waiting for a frame finds its number outdated and stops with a
    // cancellation.
    ++_animation;
    StopTracking();
}

TutorialHighlightHoleParams TutorialHighlightService::HoleOf(const TutorialHighlightView& view,
                                                             const Engine::Ui::RectTransform& target,
                                                             HighlightShape shape, float padding)
{
    // Both lie on screen-space canvases, whose world is the canvas itself.
    const auto& viewRect = view.ElementRect();
    // Starts beyond any real coordinate, so the first corner sets both bounds.
    Engine::Vector2 min{1e30f, 1e30f};
    Engine::Vector2 max{-1e30f, -1e30f};
    for (const auto& corner : target.WorldCorners())
    {
        // Each corner is converted on its own, so a rotated or scaled target still gets an upright
        // box in the view's space that encloses it.
        const auto local = viewRect.WorldToLocal({corner.X, corner.Y});
        min = {std::min(min.X, local.X), std::min(min.Y, local.Y)};
        max = {std::max(max.X, local.X), std::max(max.Y, local.Y)};
    }
    TutorialHighlightHoleParams hole;
    hole.CenterLocal = {(min.X + max.X) / 2, (min.Y + max.Y) / 2};
    // Padding is added on every side: corners from (100, 40) to (300, 100) with padding 10 give
    // centre (200, 70) and half extents (110, 40).
    hole.HalfExtentsLocal = {(max.X - min.X) / 2 + padding, (max.Y - min.Y) / 2 + padding};
    hole.Shape = static_cast<float>(Engine::EnumNumber(shape));
    hole.CornerRadius = shape == HighlightShape::RoundedRectangle ? DefaultCornerRadius : 0.0f;
    return hole;
}

// Must run before HoleOf: the view's rect is what targets are converted into, so its layout has to
// be up to date when they are measured.
void TutorialHighlightService::Activate()
{
    _view->CanvasObject().SetActive(true);
    _view->Owner().SetActive(true);
    if (const auto rect = _view->CanvasObject().GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

Engine::Task<> TutorialHighlightService::ShowAsync(Engine::Handle<Engine::Ui::RectTransform> target,
                                                   HighlightShape shape, float padding)
{
    // Returns before taking a number, so a missing target does not disturb an animation that is
    // already running.
    if (!_view || !target)
        co_return;
    const auto animation = ++_animation;
    Activate();
    _holes[0] = HoleOf(*_view, *target, shape, padding);
    _view->SetHoles(_holes, 1);
    StartTracking({target}, shape, padding);
    co_await FadeInAsync(animation);
}

Engine::Task<> TutorialHighlightService::ShowMultiAsync(std::vector<Engine::Handle<Engine::Ui::RectTransform>> targets,
                                                        HighlightShape shape, float padding)
{
    if (targets.empty() || !_view)
        co_return;
    const auto animation = ++_animation;
    Activate();
    std::vector<Engine::Handle<Engine::Ui::RectTransform>> valid;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, targets.size()); ++i)
        if (targets[i])
        {
            // Indexing by the number of valid targets packs the holes: if the first target is gone
            // and the second is alive, the second fills hole 0 and the count is 1.
            _holes[valid.size()] = HoleOf(*_view, *targets[i], shape, padding);
            valid.push_back(targets[i]);
        }
    if (valid.empty())
        co_return;
    _view->SetHoles(_holes, static_cast<std::int32_t>(valid.size()));
    StartTracking(valid, shape, padding);
    co_await FadeInAsync(animation);
}

bool TutorialHighlightService::StillRunning(std::uint32_t animation) const
{
    // A newer show, move or hide took over: the caller learns that this one did not finish.
    if (animation != _animation)
        throw Engine::CancelledError();
    // A view destroyed during the wait ends the animation without an error, unlike a newer
    // animation, which throws.
    return static_cast<bool>(_view);
}

Engine::Task<> TutorialHighlightService::FadeInAsync(std::uint32_t animation)
{
    _view->SetOverlayAlpha(0);
    float elapsed = 0;
    while (elapsed < FadeInDuration)
    {
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        // The dim grows evenly with time: after 0.1 of 0.25 seconds it is 0.4 * 0.7 = 0.28.
        _view->SetOverlayAlpha(std::clamp(elapsed / FadeInDuration, 0.0f, 1.0f) * DefaultOverlayAlpha);
        co_await Engine::NextFrame();
        // Checked after each wait and before the view is used again, as the view may be gone or a
        // newer animation may own it.
        if (!StillRunning(animation))
            co_return;
    }
    _view->SetOverlayAlpha(DefaultOverlayAlpha);
    // Set only when the fade completes, so a show that is interrupted does not report itself as
    // showing.
    _isShowing = true;
}

Engine::Task<> TutorialHighlightService::MoveToAsync(Engine::Handle<Engine::Ui::RectTransform> target,
                                                     HighlightShape shape, float padding)
{
    if (!_view || !target)
        co_return;
    const auto animation = ++_animation;
    // Otherwise the late update could put the hole back on the old target in the middle of the
    // move.
    StopTracking();
    const auto from = _view->Hole(0);
    // The end hole is measured once, so the blend runs towards a fixed place.
    const auto to = HoleOf(*_view, *target, shape, padding);
    float elapsed = 0;
    while (elapsed < MoveDuration)
    {
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        const float t = std::clamp(elapsed / MoveDuration, 0.0f, 1.0f);
        // Eases out, fast at first and slow at the end: halfway through the time, e is 1 - 0.5 *
        // 0.5 = 0.75.
        const float e = 1 - (1 - t) * (1 - t);
        // The shape is a kind and cannot be blended, so it changes on the first frame while the
        // centre, extents and radius glide.
        _view->SetHole({Lerp(from.CenterLocal.X, to.CenterLocal.X, e), Lerp(from.CenterLocal.Y, to.CenterLocal.Y, e)},
                       {Lerp(from.HalfExtentsLocal.X, to.HalfExtentsLocal.X, e),
                        Lerp(from.HalfExtentsLocal.Y, to.HalfExtentsLocal.Y, e)},
                       to.Shape, Lerp(from.CornerRadius, to.CornerRadius, e));
        co_await Engine::NextFrame();
        if (!StillRunning(animation))
            co_return;
    }
    _view->SetHole(to.CenterLocal, to.HalfExtentsLocal, to.Shape, to.CornerRadius);
}

Engine::Task<> TutorialHighlightService::HideAsync()
{
    if (!_view)
        co_return;
    const auto animation = ++_animation;
    // Starts from the current alpha, so hiding in the middle of a fade-in does not jump: from
    // 0.28, half the time leaves 0.14.
    const float start = _view->OverlayAlpha();
    float elapsed = 0;
    while (elapsed < FadeOutDuration)
    {
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        _view->SetOverlayAlpha((1 - std::clamp(elapsed / FadeOutDuration, 0.0f, 1.0f)) * start);
        co_await Engine::NextFrame();
        if (!StillRunning(animation))
            co_return;
    }
    _view->SetOverlayAlpha(0);
    _view->CanvasObject().SetActive(false);
    _isShowing = false;
    // Tracking lasts until the fade is over, so the holes stay on moving targets while the dim is
    // still visible.
    StopTracking();
}

void TutorialHighlightService::StartTracking(const std::vector<Engine::Handle<Engine::Ui::RectTransform>>& targets,
                                             HighlightShape shape, float padding)
{
    // Clears the old targets and the record of the last sent holes, so the next late update sends
    // the new ones without comparing.
    StopTracking();
    for (std::size_t i = 0; i < std::min<std::size_t>(2, targets.size()); ++i)
        _tracked[i] = targets[i];
    _trackedCount = static_cast<std::int32_t>(std::min<std::size_t>(2, targets.size()));
    _trackedShape = shape;
    _trackedPadding = padding;
    // The flag pairs each subscription with one removal in StopTracking.
    if (!_subscribed)
    {
        _subscribed = true;
        _tick.SubscribeOnLateUpdate({this, &TutorialHighlightService::OnLateUpdate}, 0, false, true);
    }
}

void TutorialHighlightService::StopTracking()
{
    _tracked = {};
    _trackedCount = 0;
    // No real count is -1, so SameHoles cannot match until holes have been sent again.
    _lastSentCount = -1;
    if (_subscribed)
    {
        _subscribed = false;
        _tick.UnsubscribeOnLateUpdate({this, &TutorialHighlightService::OnLateUpdate});
    }
}

void TutorialHighlightService::OnLateUpdate(float)
{
    if (!_view || _trackedCount == 0)
        return;
    std::array<TutorialHighlightHoleParams, 2> holes{};
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < _trackedCount; ++i)
        if (const auto& target = _tracked[static_cast<std::size_t>(i)])
            holes[static_cast<std::size_t>(count++)] = HoleOf(*_view, *target, _trackedShape, _trackedPadding);
    // With every target gone the view keeps its last holes.
    if (count == 0 || SameHoles(holes, count, _lastSent, _lastSentCount))
        return;
    _lastSent = holes;
    _lastSentCount = count;
    _view->SetHoles(holes, count);
}

} // namespace Quellmark
