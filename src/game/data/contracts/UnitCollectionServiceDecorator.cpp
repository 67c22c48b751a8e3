/*
 * Forwards each collection call unchanged to the wrapped service, so a derived decorator overrides
 * just what it alters. The constructor refuses a null inner service, and the methods rely on that
 * when they use it without a check.
 */
#include "game/data/contracts/IUnitCollectionService.h"

#include "engine/core/Error.h"

namespace Quellmark {

UnitCollectionServiceDecorator::UnitCollectionServiceDecorator(std::shared_ptr<IUnitCollectionService> inner)
    : Inner(std::move(inner))
{
    // The member is tested because the parameter was moved from in the initializer list and is
    // null by now.
    if (!Inner)
        throw Engine::ArgumentNullError("inner");
}

std::int32_t UnitCollectionServiceDecorator::GetUnitLevel(std::int32_t unitConfigId) const
{
    return Inner->GetUnitLevel(unitConfigId);
}

// The total is the inner service's own and not a sum over GetUnitLevel, so a decorator that
// changes single levels has to override this too if the two are to agree.
std::int32_t UnitCollectionServiceDecorator::GetTotalUnitLevel() const
{
    return Inner->GetTotalUnitLevel();
}

bool UnitCollectionServiceDecorator::IsUnitUnlocked(std::int32_t unitConfigId) const
{
    return Inner->IsUnitUnlocked(unitConfigId);
}

std::int32_t UnitCollectionServiceDecorator::GetUnlockedUnitCount() const
{
    return Inner->GetUnlockedUnitCount();
}

bool UnitCollectionServiceDecorator::TryUnlockUnit(std::int32_t unitConfigId)
{
    return Inner->TryUnlockUnit(unitConfigId);
}

void UnitCollectionServiceDecorator::ForceUnlockUnit(std::int32_t unitConfigId)
{
    Inner->ForceUnlockUnit(unitConfigId);
}

// Goes straight to the inner service, not through this object's ForceUnlockUnit, so a decorator's
// change to one does not reach the other.
UnitRewardClaimResult UnitCollectionServiceDecorator::ClaimUnitReward(std::int32_t unitConfigId)
{
    return Inner->ClaimUnitReward(unitConfigId);
}

void UnitCollectionServiceDecorator::MarkUnitAsViewed(std::int32_t unitConfigId)
{
    Inner->MarkUnitAsViewed(unitConfigId);
}

bool UnitCollectionServiceDecorator::CanEnhanceUnit(std::int32_t unitConfigId) const
{
    return Inner->CanEnhanceUnit(unitConfigId);
}

// Does not ask this object's CanEnhanceUnit first; overriding that answer alone leaves the
// enhancing itself as it was.
bool UnitCollectionServiceDecorator::TryEnhanceUnit(std::int32_t unitConfigId)
{
    return Inner->TryEnhanceUnit(unitConfigId);
}

std::int32_t UnitCollectionServiceDecorator::GetMaxUnitLevel() const
{
    return Inner->GetMaxUnitLevel();
}

std::optional<UnitLevelConfig> UnitCollectionServiceDecorator::GetLevelConfig(std::int32_t level) const
{
    return Inner->GetLevelConfig(level);
}

const std::vector<UnitConfig>& UnitCollectionServiceDecorator::GetAllUnitConfigs() const
{
    return Inner->GetAllUnitConfigs();
}

} // namespace Quellmark
