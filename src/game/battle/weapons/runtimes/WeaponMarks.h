#pragma once

#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <tsl/ordered_map.h>
#include <vector>

namespace Quellmark {

class EnemyFacade;

// The enemies a weapon has marked for a while, by instance id (a killed enemy's view comes back from its
// pool as another), each wearing an effect while it is marked.
class WeaponMarks final
{
public:
    struct MarkEntry
    {
        float Remaining = 0;
        std::shared_ptr<Contracts::IAttachedEffect> Vfx;
    };

    // Marks the enemy for `seconds` from now; it wears the effect of `effectKey` unless it still wears one.
    void Mark(Contracts::IVfxService* vfx, const Engine::Handle<EnemyFacade>& enemy, float seconds,
              std::string_view effectKey);
    // Counts every mark down; one that runs out ends with its effect. Ending an effect may reach back
    // here, so the ids are walked from `keyBuffer`, a list the weapon keeps for it.
    void Age(float deltaTime, std::vector<std::int32_t>& keyBuffer);
    // Ends the enemy's mark and its effect; false where it had none.
    bool Remove(std::int32_t instanceId);
    void Clear();

    bool Contains(std::int32_t instanceId) const { return _marks.contains(instanceId); }
    // None for an enemy without a mark.
    const MarkEntry* Find(std::int32_t instanceId) const;

private:
    tsl::ordered_map<std::int32_t, MarkEntry> _marks;
};

} // namespace Quellmark
