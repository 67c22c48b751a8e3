/*
 * Sends copies of a sprite from a point to a target, with one sequence for each copy: wait its
 * turn, scatter, then gather, a scale tween running beside both moves. The sequences are all built
 * in a single loop, and the stagger comes from the interval at their head. Icons are rented from
 * the layer's pool and handed back when their flight completes. The caller awaits the task of the
 * sequence built last.
 */
#include "game/ui/kit/fly/UiFlyEffect.h"

#include "engine/animation/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/PrivateSeeds.h"
#include "game/ui/kit/fly/UiFlyPool.h"

#include <cmath>
#include <numbers>
#include <random>

namespace Quellmark {

namespace {

using Engine::Ease;
using Engine::Tween;

// A point drawn evenly from the unit disc. The flight's scatter is decoration and draws on a source of
// its own, so that it never moves the game's seeded draws; every flight shares it, seeded from the
// game's seed when the first one starts.
Engine::Vector3 InsideUnitCircle()
{
    static std::mt19937 source(Tavrik::Services::PrivateSeeds::For("UiFlyEffect"));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The root keeps the points even over the area. A draw of 0.25 gives radius 0.5, and the disc
    // within that radius holds just a quarter of the area; without the root the points would crowd
    // the centre.
    const float radius = std::sqrt(unit(source));
    const float angle = unit(source) * 2.0f * std::numbers::pi_v<float>;
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

// Moves through Position, the same space the start and the target are read in, so the icon and the
// target may have different parents. The lambdas hold their own copy of the handle, which outlives
// this call.
Tween MoveTo(const Engine::Handle<Engine::SceneObject>& object, Engine::Vector3 end, float duration)
{
    return Engine::Tweens::To(
        object, [object] { return object->Transform().Position(); },
        [object](Engine::Vector3 position) { object->Transform().SetPosition(position); }, end, duration);
}

Tween ScaleTo(const Engine::Handle<Engine::SceneObject>& object, float scale, float duration)
{
    return Engine::Tweens::Scale(object, {scale, scale}, duration);
}

Engine::Task<> Completed()
{
    co_return;
}

} // namespace

Engine::Task<> UiFlyEffect::PlayAsync(Engine::Handle<Engine::Ui::RectTransform> flyLayer,
                                      Engine::Handle<Engine::Ui::Image> sprite, Engine::Vector3 startWorldPosition,
                                      Engine::Handle<Engine::Ui::RectTransform> target, int count, float size,
                                      float startScale, float arriveScale)
{
    if (!flyLayer || !sprite || !target || count <= 0 || size <= 0)
        return Completed();
    auto pool = UiFlyPool::GetOrCreate(flyLayer);
    const Engine::Vector3 end = target->Owner().Transform().Position();
    Engine::Task<> last;
    for (int i = 0; i < count; ++i)
    {
        auto item = pool->Rent(sprite->Sprite(), size);
        auto object = item.Rect->OwnerHandle();
        // A rented icon may come from an earlier flight that left it at a target in its arrival
        // scale, so both are set anew.
        object->Transform().SetPosition(startWorldPosition);
        object->Transform().SetLocalScale({startScale, startScale});
        const Engine::Vector3 offset = InsideUnitCircle();
        // The disc has radius 1, so a copy lands at most 55 units from the start; Z stays as it
        // was.
        const Engine::Vector3 scatter{startWorldPosition.X + ScatterRadius * offset.X,
                                      startWorldPosition.Y + ScatterRadius * offset.Y, startWorldPosition.Z};

        Engine::Sequence flight;
        // The first copy leaves at once, the eighth waits 7 * 0.04 = 0.28 seconds.
        flight.AppendInterval(static_cast<float>(i) * PerItemStagger);
        flight.Append(MoveTo(object, scatter, ScatterDuration).SetEase(Ease::OutQuad));
        flight.Join(ScaleTo(object, PeakScale, ScatterDuration).SetEase(Ease::OutBack));
        flight.Append(MoveTo(object, end, GatherDuration).SetEase(Ease::InQuad));
        flight.Join(ScaleTo(object, arriveScale, GatherDuration).SetEase(Ease::InQuad));
        flight.SetUnscaled();
        // A flight ends with its icon: destroying the object kills the tweens inside.
        flight.SetOwner(object);
        // Bound to the pool and checked again inside, so a flight that outlasts its pool does not
        // hand its icon back.
        flight.OnComplete(Engine::Callback<void()>(pool, [pool, item] {
            if (pool)
                pool->Return(item);
        }));
        // Overwritten on each pass. Flights differ only in their wait, so the one built last also
        // lands last: for eight copies after 0.28 + 0.22 + 0.45 = 0.95 seconds.
        last = flight.Done();
    }
    return last;
}

} // namespace Quellmark
