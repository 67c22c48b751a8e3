#include "game/battle/effects/looks/StealthService.h"

#include "engine/render/SpriteRenderer.h"
#include "framework/services/Pooling/PoolGrowth.h"

#include <algorithm>

namespace Quellmark {

void StealthService::ApplyStealth(std::int32_t instanceId,
                                  const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers)
{
    // A second stealth keeps the looks recorded first, so that a reveal restores the real ones.
    if (renderers.empty() || _entries.contains(instanceId))
        return;
    // A field hides and shows its crowd over and over, and the entries let go before are this service's
    // pool: one of them takes the next enemy hidden, the one whose lists hold the fewest renderers that
    // still hold these, so that a kind of many sprites finds the room that one of its kind left and a kind
    // of few leaves it to them.
    const auto room = [&](std::size_t i) {
        const StealthEntry& kept = _spare[i].mapped();
        return std::min(kept.Renderers.capacity(), kept.Originals.capacity());
    };
    std::size_t chosen = _spare.size();
    for (std::size_t i = 0; i < _spare.size(); ++i)
        if (room(i) >= renderers.size() && (chosen == _spare.size() || room(i) < room(chosen)))
            chosen = i;
    if (chosen == _spare.size() && !_spare.empty())
        chosen = _spare.size() - 1;
    std::map<std::int32_t, StealthEntry>::node_type node;
    if (chosen == _spare.size())
    {
        // Every entry is in use: the pool grows past the most it has held at once, and the list of the
        // entries let go keeps room for this one too, so that showing the enemy again allocates nothing.
        Tavrik::Services::Pooling::InstantiationScope growing;
        decltype(_entries) fresh;
        node = fresh.extract(fresh.emplace(instanceId, StealthEntry{}).first);
        const std::size_t made = _entries.size() + 1;
        if (_spare.capacity() < made)
            _spare.reserve(std::max(made, 2 * _spare.capacity()));
    }
    else
    {
        node = std::move(_spare[chosen]);
        _spare[chosen] = std::move(_spare.back());
        _spare.pop_back();
        node.key() = instanceId;
    }
    StealthEntry& entry = node.mapped();
    if (std::min(entry.Renderers.capacity(), entry.Originals.capacity()) < renderers.size())
    {
        // A new entry, or a kept one shorter than this enemy's sprites: the pool's room grows.
        Tavrik::Services::Pooling::InstantiationScope growing;
        entry.Renderers.reserve(renderers.size());
        entry.Originals.reserve(renderers.size());
    }
    entry.Renderers.assign(renderers.begin(), renderers.end());
    entry.Originals.clear();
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
    _entries.insert(std::move(node));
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
    _spare.push_back(_entries.extract(found));
}

void StealthService::ClearAll()
{
    for (const auto& [id, entry] : _entries)
        Restore(entry);
    while (!_entries.empty())
        _spare.push_back(_entries.extract(_entries.begin()));
}

} // namespace Quellmark
