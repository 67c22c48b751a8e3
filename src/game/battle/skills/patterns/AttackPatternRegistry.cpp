/*
 * Keeps the pattern objects under their attack pattern values and, beside the map, a list of those
 * that can purge launched projectiles, so that a purge need not search or cast every pattern.
 */
#include "game/battle/skills/patterns/AttackPatternRegistry.h"

#include "game/battle/skills/patterns/IAttackPattern.h"

#include <algorithm>

namespace Quellmark {

AttackPatternRegistry::AttackPatternRegistry(std::size_t capacity)
{
    _patterns.reserve(capacity);
    _launchedPurgeTargets.reserve(2);
}

void AttackPatternRegistry::Register(AttackPattern type, std::shared_ptr<IAttackPattern> pattern)
{
    // Must come before the move below, which leaves `pattern` empty; the cast gives null for a
    // pattern that is no purge target.
    auto* purgeTarget = dynamic_cast<ILaunchedProjectilePurgeTarget*>(pattern.get());
    _patterns.insert_or_assign(type, std::move(pattern));
    if (purgeTarget && std::ranges::find(_launchedPurgeTargets, purgeTarget) == _launchedPurgeTargets.end())
        _launchedPurgeTargets.push_back(purgeTarget);
}

IAttackPattern* AttackPatternRegistry::TryGet(AttackPattern type) const
{
    const auto found = _patterns.find(type);
    return found == _patterns.end() ? nullptr : found->second.get();
}

std::vector<IAttackPattern*> AttackPatternRegistry::Patterns() const
{
    std::vector<IAttackPattern*> patterns;
    patterns.reserve(_patterns.size());
    for (const auto& [type, pattern] : _patterns)
        patterns.push_back(pattern.get());
    return patterns;
}

} // namespace Quellmark
