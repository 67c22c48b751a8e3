/*
 * Wraps another stats resolver and adds the run's card effects to its answer. The inner result
 * comes first, since the scaling and the extra sub-skills build on it, and it is returned as it is
 * while the session is inactive.
 */
#include "game/modes/ark/battle/ArkUnitStatsResolver.h"

#include "engine/core/Error.h"
#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

ArkUnitStatsResolver::ArkUnitStatsResolver(std::shared_ptr<IUnitStatsResolver> inner,
                                           const Contracts::IArkSessionState& session,
                                           const Contracts::IArkCardEffectContext& cards)
    : UnitStatsResolverDecorator(std::move(inner))
    , _session(session)
    , _cards(cards)
{}

EffectiveUnitStats ArkUnitStatsResolver::Resolve(std::int32_t unitConfigId)
{
    auto stats = Inner->Resolve(unitConfigId);
    if (!_session.IsActive())
        return stats;
    const auto& granted = _cards.GetGrantedSubSkills(unitConfigId);
    const bool medic = unitConfigId == MedicUnitConfigId;
    std::shared_ptr<const EffectiveUnitStats::SubSkillSet> subSkills;
    // The pointer stays null when there is nothing to add, which spares a copy of the set for
    // units without grants.
    if (!granted.empty() || medic)
    {
        // The additions go into a copy, so the set held by the inner stats stays as it was. This
        // path needs UnlockedSubSkills to be non-null.
        auto set = std::make_shared<EffectiveUnitStats::SubSkillSet>(*stats.UnlockedSubSkills);
        if (medic)
            set->insert(MedicArkSubSkillId);
        set->insert(granted.begin(), granted.end());
        subSkills = std::move(set);
    }
    return stats.WithArkScaling(_cards.GetUnitCommon(unitConfigId), std::move(subSkills));
}

} // namespace Quellmark
