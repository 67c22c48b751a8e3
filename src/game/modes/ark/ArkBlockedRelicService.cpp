/*
 * Stands in front of the relic service and blocks the two reads that feed battle strength, the
 * effect value and the damage multiplier, while an Ark session is active. Everything else goes
 * straight to the inner service, writes included. The session is asked at each blocked read, so
 * there is no state here to reset between runs.
 */
#include "game/modes/ark/ArkBlockedRelicService.h"

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

// Both arguments are kept as references, so they must outlive this wrapper.
ArkBlockedRelicService::ArkBlockedRelicService(Contracts::IRelicService& inner, const Contracts::IArkSessionState& ark)
    : _inner(inner)
    , _ark(ark)
{}

std::int32_t ArkBlockedRelicService::GetRelicLevel(std::int32_t relicId) const
{
    return _inner.GetRelicLevel(relicId);
}

std::int32_t ArkBlockedRelicService::GetRelicCopies(std::int32_t relicId) const
{
    return _inner.GetRelicCopies(relicId);
}

std::int32_t ArkBlockedRelicService::GetTotalRelicLevel() const
{
    return _inner.GetTotalRelicLevel();
}

float ArkBlockedRelicService::GetEffectValue(std::int32_t relicId) const
{
    return _ark.IsActive() ? 0.0f : _inner.GetEffectValue(relicId);
}

// The cap is not blocked, so during a run a relic can report its usual cap beside an effect value
// of 0.
std::int32_t ArkBlockedRelicService::GetEffectCap(std::int32_t relicId) const
{
    return _inner.GetEffectCap(relicId);
}

float ArkBlockedRelicService::GetDamageMultiplier(ElementType element) const
{
    // The neutral factor is 1, not 0: damage of 200 times 1 stays 200, while 0 would wipe it out.
    return _ark.IsActive() ? 1.0f : _inner.GetDamageMultiplier(element);
}

bool ArkBlockedRelicService::CanUpgrade(std::int32_t relicId) const
{
    return _inner.CanUpgrade(relicId);
}

// An upgrade made during a run still reaches the real relics; its effect value just reads as 0
// until the run ends.
bool ArkBlockedRelicService::TryUpgrade(std::int32_t relicId)
{
    return _inner.TryUpgrade(relicId);
}

void ArkBlockedRelicService::AddCopies(std::int32_t relicId, std::int32_t count)
{
    _inner.AddCopies(relicId, count);
}

void ArkBlockedRelicService::MarkRelicAsViewed(std::int32_t relicId)
{
    _inner.MarkRelicAsViewed(relicId);
}

void ArkBlockedRelicService::ResetAll()
{
    _inner.ResetAll();
}

const std::vector<RelicConfig>& ArkBlockedRelicService::GetAllRelicConfigs() const
{
    return _inner.GetAllRelicConfigs();
}

std::optional<RelicUpgradeConfig> ArkBlockedRelicService::GetUpgradeConfig(std::int32_t level) const
{
    return _inner.GetUpgradeConfig(level);
}

} // namespace Quellmark
