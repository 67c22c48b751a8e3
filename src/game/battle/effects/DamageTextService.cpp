/*
 * Keeps pooled text views in two sets: _activeTexts for texts that simply run out, and
 * _trackedSlots for rolling totals that a caller still adds to. The Show methods reach the first
 * set through Spawn. OpenAccumulatedText fills a slot and returns a handle, which AccumulateDamage
 * and CloseAccumulatedText resolve through FindTracked; closing hands the view over to the first
 * set. Update animates both sets and returns finished views to the pool, so it has to be called
 * regularly.
 */
#include "game/battle/effects/DamageTextService.h"

#include "game/battle/effects/DamageTextView.h"
#include "game/platform/pools/IPrefabPool.h"

#include <limits>

namespace Quellmark {

namespace {

Engine::Vector3 OnPlane(Engine::Vector2 position)
{
    return {position.X, position.Y, 0.0f};
}

} // namespace

DamageTextService::DamageTextService(IPrefabPool<DamageTextView>& pool)
    : _pool(pool)
{
    _activeTexts.reserve(InitialActiveCapacity);
    _trackedSlots.reserve(InitialTrackedCapacity);
    _freeSlots.reserve(InitialTrackedCapacity);
}

Engine::Color DamageTextService::ColorOf(FloatingTextStyle style)
{
    switch (style)
    {
    case FloatingTextStyle::Immune: return ImmuneColor;
    case FloatingTextStyle::CriticalDamage: return CriticalDamageColor;
    case FloatingTextStyle::FireDamage: return FireDamageColor;
    case FloatingTextStyle::IceDamage: return IceDamageColor;
    case FloatingTextStyle::ThunderDamage: return ThunderDamageColor;
    case FloatingTextStyle::VoidDamage: return VoidDamageColor;
    case FloatingTextStyle::AllyDamage: return AllyDamageColor;
    default: return DamageColor;
    }
}

void DamageTextService::SetEnabled(bool enabled)
{
    if (enabled == _isEnabled)
        return;
    _isEnabled = enabled;
    // Texts already up are removed at once, and handles to open totals turn stale with them.
    if (!enabled)
        DespawnAll();
}

void DamageTextService::ShowDamageText(std::int32_t damage, Engine::Vector2 position, FloatingTextStyle style)
{
    if (!_isEnabled)
        return;
    Spawn(DamageTextSpawnData(damage, OnPlane(position), ColorOf(style), style));
}

void DamageTextService::ShowDamageText(std::int32_t damage, Engine::Vector2 position, Engine::Color color,
                                       FloatingTextStyle style)
{
    if (!_isEnabled)
        return;
    Spawn(DamageTextSpawnData(damage, OnPlane(position), color, style));
}

void DamageTextService::ShowLabel(const std::string& text, Engine::Vector2 position, FloatingTextStyle style)
{
    if (!_isEnabled || text.empty())
        return;
    Spawn(DamageTextSpawnData(text, OnPlane(position), ColorOf(style), style));
}

float DamageTextService::Ceiling() const
{
    // Without a source the limit is infinite, which stands for no limit at all.
    return _ceiling ? _ceiling() : std::numeric_limits<float>::infinity();
}

float DamageTextService::Floor() const
{
    return _floor ? _floor() : -std::numeric_limits<float>::infinity();
}

void DamageTextService::Spawn(const DamageTextSpawnData& data)
{
    // The bounds are filled into a copy at the moment of spawning, since the caller's data is
    // const and the sources may answer differently from one text to the next.
    DamageTextSpawnData placed = data;
    placed.CeilingWorldY = Ceiling();
    placed.FloorWorldY = Floor();
    auto view = _pool.Spawn(PrefabKey, placed);
    if (view)
        _activeTexts.push_back(std::move(view));
}

Contracts::DamageTextHandle DamageTextService::OpenAccumulatedText(Engine::Vector2 position, FloatingTextStyle style)
{
    if (!_isEnabled)
        return Contracts::DamageTextHandle::None();
    DamageTextSpawnData data(0, OnPlane(position), ColorOf(style), style);
    data.CeilingWorldY = Ceiling();
    data.FloorWorldY = Floor();
    auto view = _pool.Spawn(PrefabKey, data);
    if (!view)
        return Contracts::DamageTextHandle::None();
    view->RestartLifetime(OnPlane(position), data.CeilingWorldY, data.FloorWorldY);
    // The slot is taken only once a view exists, so a failed spawn uses up no slot.
    const std::int32_t slot = TakeSlot();
    auto& tracked = _trackedSlots[static_cast<std::size_t>(slot)];
    tracked.View = std::move(view);
    tracked.Accumulated = 0;
    return {slot, tracked.Generation};
}

bool DamageTextService::AccumulateDamage(Contracts::DamageTextHandle handle, std::int32_t addedDamage,
                                         Engine::Vector2 position)
{
    auto* tracked = FindTracked(handle);
    if (!tracked)
        return false;
    // The sum is made in unsigned arithmetic because signed overflow is undefined. Past the top it
    // wraps: 2147483647 plus 1 becomes -2147483648.
    tracked->Accumulated = static_cast<std::int32_t>(static_cast<std::uint32_t>(tracked->Accumulated) +
                                                     static_cast<std::uint32_t>(addedDamage));
    tracked->View->SetAccumulatedDamage(tracked->Accumulated);
    // Each addition restarts the text at the new position with fresh bounds, so a total that keeps
    // being hit does not run out between hits that come quickly enough.
    tracked->View->RestartLifetime(OnPlane(position), Ceiling(), Floor());
    return true;
}

void DamageTextService::CloseAccumulatedText(Contracts::DamageTextHandle handle)
{
    auto* tracked = FindTracked(handle);
    if (!tracked)
        return;
    // The view is copied to the active list before ReleaseSlot clears the slot's handle. The text
    // then plays out its animation there, with no more additions possible.
    _activeTexts.push_back(tracked->View);
    ReleaseSlot(handle.Slot);
}

void DamageTextService::Update(float deltaTime)
{
    // With both lists empty the bound sources are not called; neither loop runs then, so the zeros
    // are never used.
    const bool none = _activeTexts.empty() && _trackedSlots.empty();
    const float ceiling = none ? 0.0f : Ceiling();
    const float floor = none ? 0.0f : Floor();
    // Going backwards allows removal by swapping: the last element, which fills the gap, has
    // already been handled in this pass.
    for (std::size_t index = _activeTexts.size(); index-- > 0;)
    {
        auto& view = _activeTexts[index];
        if (view)
        {
            view->FollowBounds(ceiling, floor);
            view->UpdateAnimation(deltaTime);
        }
        if (view && !view->IsFinished())
            continue;
        // The handle is moved out first because view refers to the very element that the next line
        // overwrites.
        auto finished = std::move(view);
        _activeTexts[index] = std::move(_activeTexts.back());
        _activeTexts.pop_back();
        if (finished)
            _pool.Despawn(finished);
    }
    for (std::size_t index = _trackedSlots.size(); index-- > 0;)
    {
        auto& tracked = _trackedSlots[index];
        if (!tracked.View)
            continue;
        tracked.View->FollowBounds(ceiling, floor);
        tracked.View->UpdateAnimation(deltaTime);
        if (!tracked.View->IsFinished())
            continue;
        // The pool gets the view before ReleaseSlot empties the handle. A caller still holding
        // this total learns of its end when AccumulateDamage returns false.
        _pool.Despawn(tracked.View);
        ReleaseSlot(static_cast<std::int32_t>(index));
    }
}

void DamageTextService::DespawnAll()
{
    for (std::size_t index = _activeTexts.size(); index-- > 0;)
        if (_activeTexts[index])
            _pool.Despawn(_activeTexts[index]);
    _activeTexts.clear();
    // The slots themselves stay in the vector. Removing them would shift indices and lose the
    // generations that tell old handles from new ones.
    for (std::size_t index = 0; index < _trackedSlots.size(); ++index)
    {
        if (!_trackedSlots[index].View)
            continue;
        _pool.Despawn(_trackedSlots[index].View);
        ReleaseSlot(static_cast<std::int32_t>(index));
    }
}

void DamageTextService::CleanupSession()
{
    DespawnAll();
}

std::size_t DamageTextService::TrackedCount() const
{
    std::size_t count = 0;
    for (const auto& tracked : _trackedSlots)
        if (tracked.View)
            ++count;
    return count;
}

std::int32_t DamageTextService::TakeSlot()
{
    // The slot freed last is reused first, and the vector grows only when none is free.
    if (!_freeSlots.empty())
    {
        const std::int32_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        return slot;
    }
    // Growing may move the slots in memory, so a pointer from FindTracked must not be kept across
    // this call.
    _trackedSlots.push_back({});
    return static_cast<std::int32_t>(_trackedSlots.size() - 1);
}

void DamageTextService::ReleaseSlot(std::int32_t slot)
{
    auto& tracked = _trackedSlots[static_cast<std::size_t>(slot)];
    tracked.View = {};
    tracked.Accumulated = 0;
    // A new generation makes old handles stale: a total opened as slot 0, generation 1 leaves the
    // slot at generation 2, so its handle no longer matches. The count wraps through unsigned
    // arithmetic and skips 0, so -1 is followed by 1.
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(tracked.Generation) + 1u);
    tracked.Generation = next == 0 ? 1 : next;
    // Each release must happen once per use; a slot listed twice here would be given to two
    // totals. The callers ensure this by releasing only slots that hold a view.
    _freeSlots.push_back(slot);
}

DamageTextService::TrackedSlot* DamageTextService::FindTracked(Contracts::DamageTextHandle handle)
{
    // The range is checked before indexing, as the handle comes from the caller.
    if (!handle.IsValid() || handle.Slot < 0 || static_cast<std::size_t>(handle.Slot) >= _trackedSlots.size())
        return nullptr;
    auto& tracked = _trackedSlots[static_cast<std::size_t>(handle.Slot)];
    // The generation rejects a handle whose slot was released or reused, and the view check
    // rejects a slot that shows nothing now. Callers can therefore use View without a test of
    // their own.
    if (tracked.Generation != handle.Generation || !tracked.View)
        return nullptr;
    return &tracked;
}

} // namespace Quellmark
