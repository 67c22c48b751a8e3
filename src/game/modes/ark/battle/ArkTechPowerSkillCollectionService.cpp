/*
 * Chooses the total skill level by session state, using the wrapped collection outside an Ark run
 * and the Ark stat service inside one.
 */
#include "game/modes/ark/battle/ArkTechPowerSkillCollectionService.h"

#include "engine/core/Error.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/modes/ark/stats/IArkStatService.h"

namespace Quellmark::Modes {

ArkTechPowerSkillCollectionService::ArkTechPowerSkillCollectionService(std::shared_ptr<ISkillCollectionService> inner,
                                                                       const Contracts::IArkSessionState& session,
                                                                       const IArkStatService* stats)
    : _inner(std::move(inner))
    , _session(session)
    , _stats(stats)
{
    // Checks the member because the parameter has already been moved from.
    if (!_inner)
        throw Engine::ArgumentNullError("inner");
}

std::int32_t ArkTechPowerSkillCollectionService::GetTotalSkillLevel() const
{
    if (!_session.IsActive())
        return _inner->GetTotalSkillLevel();
    if (_stats)
        return _stats->TechPower();
    auto bound = Tavrik::Services::MainInstaller::TryResolve<IArkStatService>();
    // Without a stat service the level is 0, not the inner collection's total.
    return bound && *bound ? (*bound)->TechPower() : 0;
}

} // namespace Quellmark::Modes
