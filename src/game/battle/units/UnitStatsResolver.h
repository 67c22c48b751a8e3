#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IUnitStatsResolver.h"

#include <cstdint>

namespace Quellmark {

class IInGameUnitUpgradeService;
class IUnitLevelEffectLookup;
class UnitService;
struct UnitConfig;

namespace Contracts {
class IUnitRowOverrides;
class ISkillResearchService;
} // namespace Contracts

// Resolves a unit's battle stats from its row, the run's in-battle upgrade level, its outgame level,
// the total level of the skill collection, its level effects, the research of its element and the
// account traits. Every optional source that is absent adds nothing. Stateless: every call reads the
// current levels. Without a unit collection every unit counts as level 0.
class UnitStatsResolver final : public IUnitStatsResolver
{
public:
    // The skill level sum of the tutorial battle, whatever the collection holds.
    static constexpr std::int32_t TutorialSkillLevelSum = 20;
    static constexpr std::int32_t TutorialStageId = 99;
    // The skill level sum without a skill collection.
    static constexpr std::int32_t DefaultSkillLevelSum = 18;

    UnitStatsResolver(const Tavrik::DataExtensions::IConfigsProvider& configs, const IUnitCollectionService* units,
                      const IUnitLevelEffectLookup* levelEffects, const IInGameUnitUpgradeService* upgrades,
                      const ISkillCollectionService* skills, IGameSessionModel* session,
                      const Contracts::IUnitRowOverrides* rowOverrides,
                      const Contracts::ISkillResearchService* research, Contracts::ITraitEffectService* traits);

    // The battle whose stage decides the tutorial's level sum: the stage id counts only while its run
    // is being played, so that the lobby after the tutorial shows the collection's own sum.
    void SetBattleRun(const UnitService* units) { _battleRun = units; }

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;
    EffectiveUnitStats ResolveAtUnitLevel(std::int32_t unitConfigId, std::int32_t unitLevel) override;
    std::int32_t GetUpgradeDamageDelta(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel) override;
    UnitDamageBreakdown GetDamageBreakdown(std::int32_t unitConfigId, std::int32_t upgradeLevel,
                                           std::int32_t unitLevel) override;

    // The value of the row's upgrade formula at an in-battle level.
    static float ComputeFormula(const UnitConfig& config, std::int32_t upgradeLevel);

private:
    EffectiveUnitStats ResolveFor(std::int32_t unitConfigId, std::int32_t outgameLevel, std::int32_t upgradeLevel);
    std::int32_t UpgradeLevel() const;
    std::int32_t EffectiveSkillLevelSum() const;

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    const IUnitCollectionService* _units;
    const IUnitLevelEffectLookup* _levelEffects;
    const IInGameUnitUpgradeService* _upgrades;
    const ISkillCollectionService* _skills;
    IGameSessionModel* _session;
    const Contracts::IUnitRowOverrides* _rowOverrides;
    const Contracts::ISkillResearchService* _research;
    Contracts::ITraitEffectService* _traits;
    const UnitService* _battleRun = nullptr;
};

} // namespace Quellmark
