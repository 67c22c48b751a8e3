/*
 * Keeps timed marks on enemies by instance id, each with an optional attached effect that is
 * despawned along with its mark.
 */
#include "game/battle/weapons/runtimes/WeaponMarks.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/weapons/runtimes/WeaponTargets.h"
#include "game/contracts/battle/IVfxService.h"

#include <string>

namespace Quellmark {

void WeaponMarks::Mark(Contracts::IVfxService* vfx, const Engine::Handle<EnemyFacade>& enemy, float seconds,
                       std::string_view effectKey)
{
    // Marking again replaces the remaining time instead of adding to it, and a still active effect
    // is reused. The enemy handle must be valid.
    auto& entry = _marks[enemy->InstanceId()];
    entry.Remaining = seconds;
    if (entry.Vfx && entry.Vfx->IsActive())
        return;
    entry.Vfx = vfx ? vfx->SpawnAttached(WeaponTargets::TransformOf(enemy), effectKey, 0, 0, false) : nullptr;
}

void WeaponMarks::Age(float deltaTime, std::vector<std::int32_t>& keyBuffer)
{
    // The ids are copied first because Remove erases from the map, which would upset a direct loop
    // over it.
    keyBuffer.clear();
    for (const auto& [id, entry] : _marks)
        keyBuffer.push_back(id);
    for (const auto id : keyBuffer)
    {
        auto found = _marks.find(id);
        if (found == _marks.end())
            continue;
        if (found->second.Remaining - deltaTime > 0)
        {
            found.value().Remaining -= deltaTime;
            continue;
        }
        Remove(id);
    }
}

bool WeaponMarks::Remove(std::int32_t instanceId)
{
    const auto found = _marks.find(instanceId);
    if (found == _marks.end())
        return false;
    // Copied out before the erase, which invalidates the iterator.
    auto vfx = found->second.Vfx;
    _marks.erase(found);
    if (vfx)
        vfx->Despawn();
    return true;
}

void WeaponMarks::Clear()
{
    for (const auto& [id, entry] : _marks)
        if (entry.Vfx)
            entry.Vfx->Despawn();
    _marks.clear();
}

// The pointer is good only until the marks next change.
const WeaponMarks::MarkEntry* WeaponMarks::Find(std::int32_t instanceId) const
{
    const auto found = _marks.find(instanceId);
    return found == _marks.end() ? nullptr : &found->second;
}

} // namespace Quellmark
