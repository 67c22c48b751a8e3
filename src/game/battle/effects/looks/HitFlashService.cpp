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
    const auto found = std::find_if(_entries.begin(), _entries.end(),
                                    [&](const auto& entry) { return entry.InstanceId == instanceId; });
    if (found != _entries.end())
    {
        found->Renderers = renderers;
        found->Elapsed = 0.0f;
    }
    else
        _entries.push_back({instanceId, renderers, FlashDuration, 0.0f});
    Apply(renderers, 1.0f);
}

void HitFlashService::CancelHitFlash(std::int32_t instanceId)
{
    const auto found = std::find_if(_entries.rbegin(), _entries.rend(),
                                    [&](const auto& entry) { return entry.InstanceId == instanceId; });
    if (found == _entries.rend())
        return;
    Apply(found->Renderers, 0.0f);
    _entries.erase(std::next(found).base());
}

void HitFlashService::ClearAll()
{
    for (const auto& entry : _entries)
        Apply(entry.Renderers, 0.0f);
    _entries.clear();
}

void HitFlashService::Update(float deltaTime)
{
    for (std::size_t i = _entries.size(); i-- > 0;)
    {
        auto& entry = _entries[i];
        entry.Elapsed += deltaTime;
        if (entry.Elapsed < entry.Duration)
        {
            Apply(entry.Renderers, 1.0f - entry.Elapsed / entry.Duration);
            continue;
        }
        Apply(entry.Renderers, 0.0f);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace Quellmark
