/*
 * Turns three berserker sub-skills into multipliers that the unit service applies. Ragnarok rolls
 * for a timed berserk on a cast, bunker empower recomputes its factor from the player's health on
 * each tick, and tap dancer uses both: casts build a stack per unit config id and ticks age it and
 * send out the bonus. Only the tap dancer holds state of its own, which ResetSession clears.
 */
#include "game/battle/units/subskills/BerserkerSubSkillHandlers.h"

#include "framework/services/RngServiceExtensions.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/IUnitSubSkillContext.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/PlayerModel.h"

#include <algorithm>

namespace Quellmark {

using SubSkillSupport::Required;

BerserkerRagnarokHandler::BerserkerRagnarokHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                                                   const IInGameUnitUpgradeService* upgradeService)
    : _rngService(Required(rngService, "rngService"))
    , _unitService(Required(unitService, "unitService"))
    , _upgradeService(upgradeService)
{}

std::int32_t BerserkerRagnarokHandler::SubSkillId() const
{
    return UnitSubSkillIds::BerserkerLv9Berserk;
}

bool BerserkerRagnarokHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    if (_unitService.IsBerserkActive(ctx.UnitConfigId()))
        return false;
    if (!Tavrik::Services::RngServiceExtensions::CheckChance(_rngService, config.Probability))
        return false;
    // Without an upgrade service the level is 1, and a lower level is raised to 1, so the row's
    // bonus counts at least once.
    const auto level = static_cast<float>(std::max(_upgradeService ? _upgradeService->CurrentLevel() : 1, 1));
    // The parameters are percent per level: 10 at level 3 gives 10 * 3 / 100 + 1 = 1.3. The floor
    // of 1 keeps a negative value from slowing the unit.
    const float moveMul = std::max(1.0f, config.FloatParam1 * level / 100 + 1);
    const float manaMul = std::max(1.0f, config.FloatParam2 * level / 100 + 1);
    _unitService.TryStartBerserk(ctx.UnitConfigId(), config.Duration, moveMul, manaMul);
    return true;
}

BerserkerBunkerEmpowerHandler::BerserkerBunkerEmpowerHandler(IUnitService* unitService, IGameSessionModel* gameSession)
    : _unitService(Required(unitService, "unitService"))
    , _gameSession(Required(gameSession, "gameSession"))
{}

std::int32_t BerserkerBunkerEmpowerHandler::SubSkillId() const
{
    return UnitSubSkillIds::BerserkerBunkerEmpower;
}

float BerserkerBunkerEmpowerHandler::ResolveMultiplier(const PlayerModel& player, const UnitSubSkillConfig& config)
{
    const auto maxHp = player.MaxHp();
    // Guards the division below; without maximum health there is no bonus.
    if (maxHp <= 0)
        return 1;
    const float lost =
        std::clamp(static_cast<float>(maxHp - player.CurrentHp.Value()) / static_cast<float>(maxHp), 0.0f, 1.0f);
    // With FloatParam1 at 1 and 30 of 100 health left, lost is 0.7 and the multiplier 1.7. A
    // FloatParam2 of 1.5 then cuts it to 1.5, while 0 or less means no cap.
    float multiplier = std::max(1.0f, config.FloatParam1 * lost + 1);
    if (config.FloatParam2 > 0)
        multiplier = std::min(multiplier, config.FloatParam2);
    return multiplier;
}

void BerserkerBunkerEmpowerHandler::OnTick(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config, float)
{
    // Sent at full health too, so that the bonus goes away again once the bunker is healed.
    _unitService.ApplyBunkerEmpower(ctx.UnitConfigId(), ResolveMultiplier(_gameSession.Player(), config));
}

BerserkerTapDancerHandler::BerserkerTapDancerHandler(IUnitService* unitService)
    : _unitService(Required(unitService, "unitService"))
{}

std::int32_t BerserkerTapDancerHandler::SubSkillId() const
{
    return UnitSubSkillIds::BerserkerLv12TapDancer;
}

bool BerserkerTapDancerHandler::OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config)
{
    auto& state = _stateByUnitConfigId[ctx.UnitConfigId()];
    // No stack means no running series, so this cast opens one and its total time starts at zero.
    if (state.Stack < 1)
        state.SessionElapsed = 0;
    state.Stack += 1;
    // A cast refills the window but leaves SessionElapsed alone, so Period still ends the series
    // however quickly the casts follow.
    state.WindowRemaining = config.Duration;
    return false;
}

void BerserkerTapDancerHandler::OnTick(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config, float deltaTime)
{
    // A copy, written back only while a series runs; a unit without an entry keeps the default
    // state and gets none here.
    TapDancerState state;
    if (const auto found = _stateByUnitConfigId.find(ctx.UnitConfigId()); found != _stateByUnitConfigId.end())
        state = found->second;
    if (state.Stack > 0)
    {
        state.WindowRemaining -= deltaTime;
        state.SessionElapsed += deltaTime;
        // The whole stack drops at once. With Duration 3 and Period 10, a cast at second 9 refills
        // the window, yet the series ends at 10. A Period of 0 or less sets no limit.
        if (state.WindowRemaining <= 0 || (config.Period > 0 && state.SessionElapsed >= config.Period))
            state = {};
        _stateByUnitConfigId[ctx.UnitConfigId()] = state;
    }
    const auto stack = static_cast<float>(state.Stack);
    // Also called with an empty stack, where both factors are 1: that is how a lapsed bonus is
    // taken off.
    _unitService.ApplyTapDancer(ctx.UnitConfigId(), config.FloatParam1 * stack + 1, config.FloatParam2 * stack + 1,
                                ComputeDurationRemainingRate(state, config));
}

void BerserkerTapDancerHandler::ResetSession()
{
    _stateByUnitConfigId.clear();
}

std::int32_t BerserkerTapDancerHandler::GetStack(std::int32_t unitConfigId) const
{
    const auto found = _stateByUnitConfigId.find(unitConfigId);
    return found == _stateByUnitConfigId.end() ? 0 : found->second.Stack;
}

float BerserkerTapDancerHandler::ComputeDurationRemainingRate(const TapDancerState& state,
                                                              const UnitSubSkillConfig& config)
{
    if (state.Stack <= 0 || config.Duration <= 0)
        return 0;
    float remaining = state.WindowRemaining;
    // Whichever end comes first counts: with 2 seconds of window left, but 9 of a Period of 10
    // gone, 1 second remains, a third of a Duration of 3.
    if (config.Period > 0)
        remaining = std::min(remaining, config.Period - state.SessionElapsed);
    return std::clamp(remaining / config.Duration, 0.0f, 1.0f);
}

} // namespace Quellmark
