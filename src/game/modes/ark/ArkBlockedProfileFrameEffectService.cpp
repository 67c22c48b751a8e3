/*
 * Stands in front of the profile frame effect service and reports no bonus while the Ark session
 * is active. The session is asked on each call and nothing is cached, so a run's start or end
 * shows in the next answer.
 */
#include "game/modes/ark/ArkBlockedProfileFrameEffectService.h"

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

namespace {

// GetContributions returns a reference, so the empty list must outlive the call; a local one would
// dangle.
const std::vector<Contracts::ProfileFrameEffectContribution> NoContributions;

} // namespace

ArkBlockedProfileFrameEffectService::ArkBlockedProfileFrameEffectService(Contracts::IProfileFrameEffectService& inner,
                                                                         const Contracts::IArkSessionState& ark)
    : _inner(inner)
    , _ark(ark)
{}

float ArkBlockedProfileFrameEffectService::GetDamageMultiplier()
{
    return _ark.IsActive() ? 0.0f : _inner.GetDamageMultiplier();
}

float ArkBlockedProfileFrameEffectService::GetBunkerHpPercent()
{
    return _ark.IsActive() ? 0.0f : _inner.GetBunkerHpPercent();
}

const std::vector<Contracts::ProfileFrameEffectContribution>&
ArkBlockedProfileFrameEffectService::GetContributions(ProfileFrameEffectTarget target)
{
    // Both branches are const vectors of the same type, so the choice yields a reference and
    // copies nothing.
    return _ark.IsActive() ? NoContributions : _inner.GetContributions(target);
}

bool ArkBlockedProfileFrameEffectService::IsEffectActive(std::int32_t frameId)
{
    return !_ark.IsActive() && _inner.IsEffectActive(frameId);
}

} // namespace Quellmark
