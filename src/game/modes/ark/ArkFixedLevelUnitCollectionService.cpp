/*
 * Overrides one method of the unit collection decorator, so that a unit's level reads as fixed
 * during an Ark run.
 */
#include "game/modes/ark/ArkFixedLevelUnitCollectionService.h"

#include "game/contracts/modes/IArkSessionState.h"

namespace Quellmark {

ArkFixedLevelUnitCollectionService::ArkFixedLevelUnitCollectionService(std::shared_ptr<IUnitCollectionService> inner,
                                                                       const Contracts::IArkSessionState& ark)
    : UnitCollectionServiceDecorator(std::move(inner))
    , _ark(ark)
{}

std::int32_t ArkFixedLevelUnitCollectionService::GetUnitLevel(std::int32_t unitConfigId) const
{
    // A unit raised to 12 reads as 1 during a run and as 12 again afterwards; the stored level is
    // not touched.
    return _ark.IsActive() ? NeutralLevel : Inner->GetUnitLevel(unitConfigId);
}

} // namespace Quellmark
