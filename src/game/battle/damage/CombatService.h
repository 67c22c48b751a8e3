#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/damage/PlayerGrowthMultiplierSource.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark::Contracts {
class IAegisCombatState;
class ICriticalProvider;
class IEnemyEvasionQuery;
class IEnemyShieldQuery;
class IMicroCombatState;
class IModuleDamageProvider;
class IProfileFrameEffectService;
class ISkinEffectService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class GameSessionModel;
struct DamageFormulaInput;

// Applies every hit of a battle. A hit on an enemy must get past stealth, air and evasion; then every
// multiplier of the hit meets in the damage formula, a variance of 95 to 105 % is drawn from a
// generator of its own, the damage is counted for the statistics, a shield may absorb it and the rest
// lowers the enemy's hit points through the damage command. A bunker hit passes four reductions and
// then the bunker's own command. Every collaborator but the command service and the critical roll may
// be missing; a missing one adds nothing.
class CombatService final : public ICombatService
{
public:
    static constexpr float ElementResistanceMultiplier = 0.5f;
    static constexpr float HardShellNonCriticalMultiplier = 0.5f;
    static constexpr std::int32_t VarianceMinPercent = 95;
    static constexpr std::int32_t VarianceMaxPercentExclusive = 106;

    // Without a variance generator it makes one with a seed of its own.
    CombatService(Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands,
                  Contracts::IRelicService* relicService, Contracts::ICriticalProvider& criticalProvider,
                  std::shared_ptr<Tavrik::Services::IRngService> varianceRng, Contracts::IMicroCombatState* microState,
                  Contracts::IAegisCombatState* aegisState, Contracts::ISkinEffectService* skinEffects,
                  Contracts::IProfileFrameEffectService* frameEffects, Contracts::IModuleDamageProvider* moduleDamage,
                  Contracts::ITraitEffectService* traitEffects);
    ~CombatService() override;

    void SetEvasionQuery(Contracts::IEnemyEvasionQuery* evasionQuery);
    void SetShieldQuery(Contracts::IEnemyShieldQuery* shieldQuery);

    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage) override;
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                   std::optional<ElementType> attackerElement) override;
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const AttackContext& context) override;
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, const DamagePayload& payload) override;
    void ApplyEnemyAttack(std::int32_t damage, Engine::Vector2 attackerPosition, BunkerAttackerInfo attacker) override;
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                         std::int32_t sourceUnitConfigId) override;

private:
    std::int32_t ApplyPayload(const std::shared_ptr<EnemyModel>& target, const DamagePayload& payload);
    bool LandsPayload(EnemyModel& target, const DamagePayload& payload);
    DamageFormulaInput BuildFormulaInput(EnemyModel& target, const DamagePayload& payload);
    float TraitFinalMultiplier(const EnemyModel& target, const DamagePayload& payload);
    void LogDamage(const DamagePayload& payload, std::int32_t damage);
    std::int32_t RollVariance();
    // What passes the shield lowers the hit points.
    void Absorb(const std::shared_ptr<EnemyModel>& target, std::int32_t damage);
    float RelicValue(std::int32_t relicId) const;

    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    Contracts::IRelicService* _relicService;
    Contracts::ICriticalProvider& _criticalProvider;
    std::shared_ptr<Tavrik::Services::IRngService> _varianceRng;
    Contracts::IMicroCombatState* _microState;
    Contracts::IAegisCombatState* _aegisState;
    Contracts::IModuleDamageProvider* _moduleDamage;
    Contracts::ITraitEffectService* _traitEffects;
    PlayerGrowthMultiplierSource _growth;
    Contracts::IEnemyEvasionQuery* _evasionQuery = nullptr;
    Contracts::IEnemyShieldQuery* _shieldQuery = nullptr;
};

} // namespace Quellmark
