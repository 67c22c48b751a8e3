/*
 * Keeps one running flash per instance id and writes its strength to the sprites, from 1 at the
 * hit down to 0, where their values are cleared. StartHitFlash adds or restarts an entry, Update
 * fades it, and finished or cancelled entries pass through Remove into the reusable tail of the
 * list.
 */
#include "game/battle/effects/looks/HitFlashService.h"

#include "engine/render/SpriteRenderer.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"

#include <algorithm>

namespace Quellmark {

HitFlashService::HitFlashService(const Contracts::IEffectQualityPolicy* qualityPolicy)
    : _qualityPolicy(qualityPolicy)
{}

void HitFlashService::Apply(const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers, float amount)
{
    // Writing the amount replaces every value the renderer had, the warning's pulse included.
    for (const auto& renderer : renderers)
    {
        if (!renderer)
            continue;
        if (amount <= 0.0f)
            renderer->ClearValues();
        else
            renderer->SetValues({.FlashAmount = amount});
    }
}

void HitFlashService::StartHitFlash(std::int32_t instanceId,
                                    const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers)
{
    if (renderers.empty() || (_qualityPolicy && !_qualityPolicy->ShouldSpawnHitFlash()))
        return;
    const auto live = _entries.begin() + static_cast<std::ptrdiff_t>(_live);
    auto found =
        std::find_if(_entries.begin(), live, [&](const auto& entry) { return entry.InstanceId == instanceId; });
    if (found == live)
    {
        // The list grows when no ended entry is left to reuse.
        if (_live == _entries.size())
            _entries.emplace_back();
        // The iterator is worked out afresh because growing the list may have invalidated the
        // earlier ones.
        found = _entries.begin() + static_cast<std::ptrdiff_t>(_live++);
        found->InstanceId = instanceId;
        found->Duration = FlashDuration;
    }
    found->Renderers.assign(renderers.begin(), renderers.end());
    found->Elapsed = 0.0f;
    Apply(renderers, 1.0f);
}

void HitFlashService::CancelHitFlash(std::int32_t instanceId)
{
    for (std::size_t i = _live; i-- > 0;)
        if (_entries[i].InstanceId == instanceId)
        {
            Apply(_entries[i].Renderers, 0.0f);
            Remove(i);
            return;
        }
}

void HitFlashService::Remove(std::size_t index)
{
    // Moved behind the flashes under way, which keep their order.
    const auto at = _entries.begin() + static_cast<std::ptrdiff_t>(index);
    // Removing index 0 from A, B, C gives B, C, A with two live; A keeps its list's storage behind
    // them.
    std::rotate(at, at + 1, _entries.begin() + static_cast<std::ptrdiff_t>(_live));
    --_live;
}

void HitFlashService::ClearAll()
{
    for (std::size_t i = 0; i < _live; ++i)
        Apply(_entries[i].Renderers, 0.0f);
    // The entries themselves stay, ready for reuse.
    _live = 0;
}

void HitFlashService::Update(float deltaTime)
{
    // Going backwards, a removal shifts just the entries already updated, so none is skipped or
    // aged twice.
    for (std::size_t i = _live; i-- > 0;)
    {
        auto& entry = _entries[i];
        entry.Elapsed += deltaTime;
        if (entry.Elapsed < entry.Duration)
        {
            // After 0.02 of 0.08 seconds the strength is 0.75.
            Apply(entry.Renderers, 1.0f - entry.Elapsed / entry.Duration);
            continue;
        }
        Apply(entry.Renderers, 0.0f);
        Remove(i);
    }
}

} // namespace Quellmark
