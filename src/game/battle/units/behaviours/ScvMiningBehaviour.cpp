/*
 * Runs a mining unit as a repeating trip: BeginMining opens one and may credit gas at once, while
 * Execute closes it, pays minerals, rolls the develop procs and opens the next. What a trip holds
 * (the mining flag, the gas amount and the attached effect) sits on the unit, so one behaviour can
 * serve several units without mixing them. Currency changes go through session commands. Optional
 * services are checked for null here or handed on as pointers.
 */
#include "game/battle/units/behaviours/ScvMiningBehaviour.h"

#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IRngService.h"
#include "framework/services/RngServiceExtensions.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/battle/units/subskills/ScvSubSkillHandlers.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/types/UnitVfxKeys.h"

#include <algorithm>

namespace Quellmark {

using Tavrik::Services::RngServiceExtensions;

ScvMiningBehaviour::ScvMiningBehaviour(IUnitSkillEngine& engine, Services services)
    : _engine(engine)
    , _services(services)
{}

// Without a collection service the level is 0, which still lets the gas roll run but stops the
// develop procs, as those need at least 1.
std::int32_t ScvMiningBehaviour::CollectionLevel(const ActiveUnit& unit) const
{
    return _services.UnitCollection ? _services.UnitCollection->GetUnitLevel(unit.ConfigId) : 0;
}

void ScvMiningBehaviour::BeginMining(ActiveUnit& unit)
{
    // Drops whatever an earlier trip left, so calling this twice neither strands an attached
    // effect nor carries old gas over.
    ClearMiningState(unit);
    if (unit.Facade)
        unit.Facade->PlayAttack(1);
    if (unit.Stats.HasSubSkill(UnitSubSkillIds::ScvLv3GasMining))
        if (const auto row = _engine.TryGetSubSkill(UnitSubSkillIds::ScvLv3GasMining))
            if (const auto gas = ScvGasMiningHandler::TryRollGasMining(*row, &_services.Rng, CollectionLevel(unit)))
            {
                // The gas is credited now, as the trip starts, not at the payout. The amount kept
                // on the unit only picks the effects below and in Execute.
                unit.MiningGasAmount = *gas;
                _services.Commands.ExecuteCommand(AddGasCommand{.Amount = *gas});
                UnitSkillHits::PublishProc(_services.MessageBroker, unit.ConfigId, UnitSubSkillIds::ScvLv3GasMining);
            }
    if (_services.Vfx && unit.Facade)
    {
        // Has to follow the gas roll, since a struck amount above 0 is what selects the gas
        // effect.
        const auto key = unit.MiningGasAmount > 0 ? UnitVfxKeys::ScvGasHit : UnitVfxKeys::ScvMineralHit;
        unit.MiningVfxHandle = _services.Vfx->SpawnAttached(unit.Facade->MiningVfxAnchorHandle(), key, 0, 0, false);
    }
    unit.IsMining = true;
}

// Can be called with no trip open: the handle is checked first and the rest is plain resetting.
void ScvMiningBehaviour::ClearMiningState(ActiveUnit& unit)
{
    if (unit.MiningVfxHandle)
        unit.MiningVfxHandle->Despawn();
    unit.MiningVfxHandle.reset();
    unit.IsMining = false;
    unit.MiningGasAmount = 0;
}

void ScvMiningBehaviour::Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>&)
{
    if (!unit)
        return;
    // Read before the clear, which sets the amount back to 0; the payout effects still need it.
    const auto gas = unit->MiningGasAmount;
    ClearMiningState(*unit);
    // A row whose range is upside down pays its lower end.
    const auto low = unit->Stats.ValueMin;
    const auto high = std::max(unit->Stats.ValueMin, unit->Stats.ValueMax);
    // The floor of 1 means a cast never pays nothing: a row of 0 to 0 still gives 1 mineral.
    const auto minerals = std::max(1, _services.Rng.Range(low, high, true));
    _services.Commands.ExecuteCommand(AddMineralCommand{.Amount = minerals});
    TryScvMiningDevelopProcs(*unit);
    if (_services.Vfx)
    {
        const auto at = _engine.ResolveUnitFiringPosition(*unit) + Engine::Vector2{0, MineralGetVerticalOffset};
        if (gas > 0)
        {
            _services.Vfx->SpawnEffect(at + Engine::Vector2{-DualVfxHorizontalOffset, 0}, UnitVfxKeys::ScvMineralGet);
            _services.Vfx->SpawnEffect(at + Engine::Vector2{DualVfxHorizontalOffset, 0}, UnitVfxKeys::ScvGasGet);
        }
        else
            _services.Vfx->SpawnEffect(at, UnitVfxKeys::ScvMineralGet);
    }
    // The next trip opens only once this one is paid and shown, and it may credit new gas straight
    // away.
    BeginMining(*unit);
}

// The two procs roll separately, so one cast can bring both, either or none. A proc is published
// only when its handler reports success.
void ScvMiningBehaviour::TryScvMiningDevelopProcs(const ActiveUnit& unit)
{
    // Only the rows of the sub-skills the miner has are read: a row is a copy of its texts as well.
    const auto rowIfHeld = [&](std::int32_t id) {
        return unit.Stats.HasSubSkill(id) ? _engine.TryGetSubSkill(id) : std::nullopt;
    };
    const auto develop = rowIfHeld(UnitSubSkillIds::ScvLv6SkillDevelop);
    const auto boost = rowIfHeld(UnitSubSkillIds::ScvLv9SummonProbBoost);
    if ((!develop && !boost) || !_services.UnitCollection)
        return;
    const auto level = CollectionLevel(unit);
    if (level < 1)
        return;
    // With no upgrade service the handlers are given level 1.
    const auto upgradeLevel = _services.UnitUpgrades ? _services.UnitUpgrades->EffectiveLevel() : 1;
    if (develop && ScvSkillDevelopHandler::TryProc(*develop, &_services.Rng, level, upgradeLevel, _services.Gacha,
                                                   &_services.Commands, _engine.ResolveUnitFiringPosition(unit)))
        UnitSkillHits::PublishProc(_services.MessageBroker, unit.ConfigId, UnitSubSkillIds::ScvLv6SkillDevelop);
    if (boost && ScvSummonProbBoostHandler::TryProc(*boost, &_services.Rng, level, upgradeLevel,
                                                    _services.SummonProbability, &_services.Commands))
        UnitSkillHits::PublishProc(_services.MessageBroker, unit.ConfigId, UnitSubSkillIds::ScvLv9SummonProbBoost);
}

} // namespace Quellmark
