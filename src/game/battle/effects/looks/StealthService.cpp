#include "game/battle/effects/looks/StealthService.h"

#include "engine/render/SpriteRenderer.h"

namespace Quellmark {

void StealthService::ApplyStealth(std::int32_t instanceId,
                                  const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers)
{
    // A second stealth keeps the looks recorded first, so that a reveal restores the real ones.
    if (renderers.empty() || _entries.contains(instanceId))
        return;
    StealthEntry entry{renderers, {}};
    entry.Originals.reserve(renderers.size());
    for (const auto& renderer : renderers)
    {
        if (!renderer)
        {
            entry.Originals.emplace_back();
            continue;
        }
        entry.Originals.emplace_back(renderer->Material());
        renderer->SetMaterial(Engine::MaterialKind::Stealth);
        renderer->ClearValues();
    }
    _entries.emplace(instanceId, std::move(entry));
}

void StealthService::Restore(const StealthEntry& entry)
{
    for (std::size_t i = 0; i < entry.Renderers.size(); ++i)
    {
        const auto& renderer = entry.Renderers[i];
        if (!renderer || !entry.Originals[i])
            continue;
        renderer->SetMaterial(*entry.Originals[i]);
        renderer->ClearValues();
    }
}

void StealthService::RemoveStealth(std::int32_t instanceId)
{
    const auto found = _entries.find(instanceId);
    if (found == _entries.end())
        return;
    Restore(found->second);
    _entries.erase(found);
}

void StealthService::ClearAll()
{
    for (const auto& [id, entry] : _entries)
        Restore(entry);
    _entries.clear();
}

} // namespace Quellmark
