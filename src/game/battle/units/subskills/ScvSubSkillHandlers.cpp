/*
 * Decides by chance whether an SCV sub-skill triggers and what it pays. The sub-skills share the
 * chance formula and the roll kept in the gas mining handler. Gas mining only reports the amount
 * and leaves the payment to its caller, while the other two ask for a free skill or level
 * themselves and turn to minerals when that fails. No state is kept here between calls.
 */
#include "game/battle/units/subskills/ScvSubSkillHandlers.h"

#include "engine/core/Numbers.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IRngService.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/units/subskills/SubSkillSupport.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/GameSessionModel.h"

#include <algorithm>

namespace Quellmark {

using SubSkillSupport::Required;

// Checks both services but stores neither: the roll functions take what they need as arguments.
ScvGasMiningHandler::ScvGasMiningHandler(Tavrik::Services::IRngService* rngService,
                                         Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService,
                                         const IInGameUnitUpgradeService*, Contracts::IVfxService*)
{
    // The strike itself is the mining cast's: it pays the gas and shows it.
    Required(rngService, "rngService");
    Required(commandService, "commandService");
}

std::int32_t ScvGasMiningHandler::SubSkillId() const
{
    return UnitSubSkillIds::ScvLv3GasMining;
}

bool ScvGasMiningHandler::RollSucceeds(Tavrik::Services::IRngService& rngService, float chancePercent)
{
    const auto drawn = rngService.Range(0, RollRangeExclusiveMax, false);
    // The threshold is taken in single precision, as every other chance roll takes it: 3.3 percent is
    // 330 draws, where the double product of the float 3.3 falls just under and cuts to 329.
    const float threshold = chancePercent * PercentToRollScale;
    // The draw starts at 0, so the strict comparison makes a threshold of 330 win on 0 to 329, and
    // a threshold of 0 never win. Saturating keeps an oversized chance from overflowing the
    // integer.
    return drawn < Engine::ToInt32Saturating(threshold);
}

float ScvGasMiningHandler::ResolveChance(const UnitSubSkillConfig& config, std::int32_t level)
{
    // A level below 1 counts as 1: a chance of 5 with 0.5 a level is 5.5 at levels 0 and 1, and
    // 6.5 at level 3. The result cannot go negative, but has no upper cap here.
    return std::max(0.0f, config.Probability + config.FloatParam1 * static_cast<float>(std::max(level, 1)));
}

std::optional<std::int32_t> ScvGasMiningHandler::TryRollGasMining(const UnitSubSkillConfig& config,
                                                                  Tavrik::Services::IRngService* rngService,
                                                                  std::int32_t upgradeLevel)
{
    if (!rngService)
        return std::nullopt;
    const float chance = ResolveChance(config, upgradeLevel);
    // The order matters: a chance of 0 leaves without using up a draw, while the amount is looked
    // at only after the roll. A returned value is thus always above 0.
    if (chance <= 0 || !RollSucceeds(*rngService, chance) || config.IntParam1 <= 0)
        return std::nullopt;
    return config.IntParam1;
}

void ScvGasMiningHandler::AddFallbackMinerals(
    const UnitSubSkillConfig& config, std::int32_t effectiveUpgradeLevel,
    Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService)
{
    // In single precision, as the row holds it: 0.1 a level makes a half at level 5, where the double
    // product of the float 0.1 lies just above it and would round up.
    const auto minerals = Engine::RoundToInt(config.FloatParam2 * static_cast<float>(effectiveUpgradeLevel));
    // An amount that rounds to 0 sends no command, and without a command service nothing is paid.
    if (commandService && minerals > 0)
        commandService->ExecuteCommand(AddMineralCommand{.Amount = minerals});
}

// Two different levels come in: outgameLevel sets the chance, effectiveUpgradeLevel only the
// minerals paid when no skill is drawn.
bool ScvSkillDevelopHandler::TryProc(const UnitSubSkillConfig& config, Tavrik::Services::IRngService* rngService,
                                     std::int32_t outgameLevel, std::int32_t effectiveUpgradeLevel,
                                     IGachaService* gachaService,
                                     Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService,
                                     Engine::Vector2 unitWorldPosition)
{
    if (!rngService || !gachaService)
        return false;
    const float chance = ScvGasMiningHandler::ResolveChance(config, outgameLevel);
    if (chance <= 0 || !ScvGasMiningHandler::RollSucceeds(*rngService, chance))
        return false;
    // A full inventory or an empty pool pays in minerals.
    if (!gachaService->DrawSkillFree(SkillAcquireSource::ScvSkillDevelop, unitWorldPosition))
        ScvGasMiningHandler::AddFallbackMinerals(config, effectiveUpgradeLevel, commandService);
    // The won roll is what counts, so the caller gets true for a skill and for minerals alike.
    return true;
}

// Takes the same course as the skill draw above, with a free level as the prize. A missing random
// or upgrade service ends it before a number is drawn.
bool ScvSummonProbBoostHandler::TryProc(const UnitSubSkillConfig& config, Tavrik::Services::IRngService* rngService,
                                        std::int32_t outgameLevel, std::int32_t effectiveUpgradeLevel,
                                        ISummonProbabilityUpgradeService* summonProbabilityUpgrade,
                                        Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService)
{
    if (!rngService || !summonProbabilityUpgrade)
        return false;
    const float chance = ScvGasMiningHandler::ResolveChance(config, outgameLevel);
    if (chance <= 0 || !ScvGasMiningHandler::RollSucceeds(*rngService, chance))
        return false;
    if (!summonProbabilityUpgrade->TryGrantFreeLevel())
        ScvGasMiningHandler::AddFallbackMinerals(config, effectiveUpgradeLevel, commandService);
    return true;
}

} // namespace Quellmark
