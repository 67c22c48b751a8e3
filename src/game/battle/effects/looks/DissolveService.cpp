/*
 * Swaps a sprite to the dissolve material, raises its dissolve amount from 0 to 1 over the entry's
 * duration, then puts the first material back. Each StartDissolve adds an entry that Update
 * advances and finally reports through CompletedIds. Cancelled and cleared entries are restored as
 * well, but not reported.
 */
#include "game/battle/effects/looks/DissolveService.h"

#include "engine/render/SpriteRenderer.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"

namespace Quellmark {

DissolveService::DissolveService(const Contracts::IEffectQualityPolicy* qualityPolicy)
    : _qualityPolicy(qualityPolicy)
{}

void DissolveService::StartDissolve(std::int32_t instanceId, const Engine::Handle<Engine::SpriteRenderer>& renderer)
{
    const Engine::MaterialKind original = renderer ? renderer->Material() : Engine::MaterialKind::Sprite;
    if (!renderer || (_qualityPolicy && !_qualityPolicy->ShouldSpawnDissolve()))
    {
        // A duration of zero still goes through the list, so the caller gets its completion id the
        // same way as for a visible dissolve.
        _entries.push_back({instanceId, renderer, original, 0.0f, 0.0f});
        return;
    }
    renderer->SetMaterial(Engine::MaterialKind::Dissolve);
    renderer->SetValues({.DissolveAmount = 0.0f});
    _entries.push_back({instanceId, renderer, original, DissolveDuration, 0.0f});
}

void DissolveService::Restore(const DissolveEntry& entry)
{
    if (!entry.Renderer)
        return;
    entry.Renderer->SetMaterial(entry.OriginalMaterial);
    entry.Renderer->ClearValues();
}

void DissolveService::Update(float deltaTime)
{
    // The ids last for one update, so they have to be read before the next call.
    _completedIds.clear();
    for (std::size_t i = _entries.size(); i-- > 0;)
    {
        auto& entry = _entries[i];
        entry.Elapsed += deltaTime;
        // At 0.15 of 0.6 seconds the amount is 0.25. A zero duration fails this test, so it never
        // reaches the division.
        if (entry.Duration > entry.Elapsed)
        {
            if (entry.Renderer)
                entry.Renderer->SetValues({.DissolveAmount = entry.Elapsed / entry.Duration});
            continue;
        }
        Restore(entry);
        _completedIds.push_back(entry.InstanceId);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DissolveService::CancelDissolve(std::int32_t instanceId)
{
    for (std::size_t i = _entries.size(); i-- > 0;)
        if (_entries[i].InstanceId == instanceId)
        {
            Restore(_entries[i]);
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void DissolveService::ClearAll()
{
    for (std::size_t i = _entries.size(); i-- > 0;)
        Restore(_entries[i]);
    _entries.clear();
}

} // namespace Quellmark
