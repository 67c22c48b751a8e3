/*
 * Counts down a time per enemy id; an id without an entry is free to be hit.
 */
#include "game/battle/skills/patterns/HitCooldownTracker.h"

namespace Quellmark {

bool HitCooldownTracker::IsOnCooldown(std::int32_t instanceId) const
{
    const auto found = _cooldowns.find(instanceId);
    return found != _cooldowns.end() && found->second > 0;
}

void HitCooldownTracker::SetCooldown(std::int32_t instanceId, float duration)
{
    _cooldowns[instanceId] = duration;
}

void HitCooldownTracker::Tick(float deltaTime)
{
    // The ids are copied first because erasing an entry inside a range-based loop over the map
    // would invalidate the loop's iterator.
    _keysBuffer.clear();
    for (const auto& [id, remaining] : _cooldowns)
        _keysBuffer.push_back(id);
    for (auto i = _keysBuffer.size(); i-- > 0;)
    {
        auto& remaining = _cooldowns[_keysBuffer[i]];
        remaining -= deltaTime;
        if (remaining <= 0)
            _cooldowns.erase(_keysBuffer[i]);
    }
}

void HitCooldownTracker::Clear()
{
    _cooldowns.clear();
    _keysBuffer.clear();
}

} // namespace Quellmark
