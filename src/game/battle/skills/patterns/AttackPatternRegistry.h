#pragma once

#include "game/data/types/CombatTypes.h"

#include <memory>
#include <tsl/ordered_map.h>
#include <vector>

namespace Quellmark {

class IAttackPattern;
class ILaunchedProjectilePurgeTarget;

// The pattern of each attack pattern value, filled once by the composition root. A pattern may serve
// several values; the purge targets among them are listed once.
class AttackPatternRegistry final
{
public:
    explicit AttackPatternRegistry(std::size_t capacity);

    // A second registration of a value replaces the first.
    void Register(AttackPattern type, std::shared_ptr<IAttackPattern> pattern);
    IAttackPattern* TryGet(AttackPattern type) const;
    // In registration order; a pattern under two values appears twice.
    std::vector<IAttackPattern*> Patterns() const;
    const std::vector<ILaunchedProjectilePurgeTarget*>& LaunchedPurgeTargets() const { return _launchedPurgeTargets; }

private:
    tsl::ordered_map<AttackPattern, std::shared_ptr<IAttackPattern>> _patterns;
    std::vector<ILaunchedProjectilePurgeTarget*> _launchedPurgeTargets;
};

} // namespace Quellmark
