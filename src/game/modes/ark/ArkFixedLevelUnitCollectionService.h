#pragma once

#include "game/contracts/GameForward.h"
#include "game/data/contracts/IUnitCollectionService.h"

namespace Quellmark {

// The units as an Ark run sees them: every unit fights at level 1 while the run is on, whatever the
// player has raised it to; unlocks, rewards and enhancements stay the collection's own.
class ArkFixedLevelUnitCollectionService final : public UnitCollectionServiceDecorator
{
public:
    static constexpr std::int32_t NeutralLevel = 1;

    ArkFixedLevelUnitCollectionService(std::shared_ptr<IUnitCollectionService> inner,
                                       const Contracts::IArkSessionState& ark);

    std::int32_t GetUnitLevel(std::int32_t unitConfigId) const override;

private:
    const Contracts::IArkSessionState& _ark;
};

} // namespace Quellmark
