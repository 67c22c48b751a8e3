#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <optional>

namespace Quellmark {

class GameSessionModel;
class IGachaService;
class IInGameUnitUpgradeService;
class ISummonProbabilityUpgradeService;

// The mining unit's gas strike. Its roll belongs to the start of a mining trip, which the mining cast
// makes through TryRollGasMining; as a registered sub-skill it does nothing on casts or frames.
class ScvGasMiningHandler final : public ISubSkillHandler
{
public:
    static constexpr std::int32_t RollRangeExclusiveMax = 10000;
    static constexpr float PercentToRollScale = 100;

    ScvGasMiningHandler(Tavrik::Services::IRngService* rngService,
                        Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService,
                        const IInGameUnitUpgradeService* upgradeService, Contracts::IVfxService* vfxService);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext&, const UnitSubSkillConfig&) override { return false; }
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

    // The gas that a trip strikes, or none; the mining cast passes the unit's own level.
    static std::optional<std::int32_t> TryRollGasMining(const UnitSubSkillConfig& config,
                                                        Tavrik::Services::IRngService* rngService,
                                                        std::int32_t upgradeLevel);
    // A draw in 0 .. 9999 below the chance's hundredths, cut to a whole number.
    static bool RollSucceeds(Tavrik::Services::IRngService& rngService, float chancePercent);
    // The chance of every mining roll: the base and the points per level, a level below 1 counting as 1.
    static float ResolveChance(const UnitSubSkillConfig& config, std::int32_t level);
    // Minerals in place of a free draw or level that cannot be had: the row's amount a battle upgrade level.
    static void AddFallbackMinerals(const UnitSubSkillConfig& config, std::int32_t effectiveUpgradeLevel,
                                    Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService);
};

// After a mining trip, a chance of a free skill draw; minerals instead when no skill can be drawn.
class ScvSkillDevelopHandler final
{
public:
    ScvSkillDevelopHandler() = delete;

    static bool TryProc(const UnitSubSkillConfig& config, Tavrik::Services::IRngService* rngService,
                        std::int32_t outgameLevel, std::int32_t effectiveUpgradeLevel, IGachaService* gachaService,
                        Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService,
                        Engine::Vector2 unitWorldPosition);
};

// After a mining trip, a chance of a free summon-probability level; minerals instead at its maximum.
class ScvSummonProbBoostHandler final
{
public:
    ScvSummonProbBoostHandler() = delete;

    static bool TryProc(const UnitSubSkillConfig& config, Tavrik::Services::IRngService* rngService,
                        std::int32_t outgameLevel, std::int32_t effectiveUpgradeLevel,
                        ISummonProbabilityUpgradeService* summonProbabilityUpgrade,
                        Tavrik::Services::Commands::ICommandService<GameSessionModel>* commandService);
};

} // namespace Quellmark
