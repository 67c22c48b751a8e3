#include "game/battle/effects/looks/StealthService.h"

#include "engine/render/SpriteRenderer.h"

namespace Quellmark {

void StealthService::ApplyStealth(std::int32_t instanceId,
                                  const std::vector<Engine::Handle<Engine::SpriteRenderer>>& renderers)
{
    // A second stealth keeps the looks recorded first, so that a reveal restores the real ones.
    if (renderers.empty() || _entries.contains(instanceId))
        return;
    // A field hides and shows its crowd over and over: an entry let go before takes the next one, the
    // one whose lists hold the fewest renderers that still hold these, so that a kind of many sprites
    // finds the room that one of its kind left and a kind of few leaves it to them.
    std::map<std::int32_t, StealthEntry>::node_type node;
    const auto fits = [&](std::size_t i) { return _spare[i].mapped().Renderers.capacity() >= renderers.size(); };
    std::size_t chosen = _spare.size();
    for (std::size_t i = 0; i < _spare.size(); ++i)
        if (fits(i) && (chosen == _spare.size() ||
                        _spare[i].mapped().Renderers.capacity() < _spare[chosen].mapped().Renderers.capacity()))
            chosen = i;
    if (chosen == _spare.size() && !_spare.empty())
        chosen = _spare.size() - 1;
    if (chosen == _spare.size())
    {
        decltype(_entries) fresh;
        node = fresh.extract(fresh.emplace(instanceId, StealthEntry{}).first);
    }
    else
    {
        node = std::move(_spare[chosen]);
        _spare[chosen] = std::move(_spare.back());
        _spare.pop_back();
        node.key() = instanceId;
    }
    StealthEntry& entry = node.mapped();
    entry.Renderers.assign(renderers.begin(), renderers.end());
    entry.Originals.clear();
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
