#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class GameSessionModel;
class IUnitSkillEngine;
class IEnemySkillService;
class IVoidSpawnService;
struct EffectiveUnitStats;
struct VoidlingStats;

// The dark priest. Its cast summons allied voidlings beside it; its mind control, rolled by a
// sub-skill on each cast, takes an enemy over for a while, and with the multi-dominate sub-skill the
// enemies around that one as well. A controlled enemy fights for the player and, for the enemy side,
// is gone: its reward can no longer be claimed.
class DarkPriestBehaviour final : public IUnitSkillBehaviour
{
public:
    static constexpr float MultiDominateRadiusFallback = 0.5f;
    // The level of the player's skill collection when there is none to ask.
    static constexpr std::int32_t DefaultTotalSkillLevel = 18;

    struct Services
    {
        Tavrik::Services::IRngService& Rng;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        Contracts::IDebuffService* Debuffs = nullptr;
        Contracts::IVfxService* Vfx = nullptr;
        GameSessionModel* Session = nullptr;
        const IUnitCollectionService* UnitCollection = nullptr;
        const ISkillCollectionService* SkillCollection = nullptr;
        IVoidSpawnService* VoidSpawns = nullptr;
    };

    DarkPriestBehaviour(IUnitSkillEngine& engine, Services services);

    UnitSkillType Type() const override { return UnitSkillType::MindControl; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    // False when the enemy is dead or immune.
    bool TryApplyMindControlTo(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& enemy, float duration,
                               float attackSpeedMultiplier);
    // Spreads the takeover from an enemy just taken over to those around it.
    void TryMultiDominate(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& origin, float duration,
                          float attackSpeedMultiplier);

    // The caster's voidling factors on the summoned stats and damage.
    static void ApplyVoidlingCardMultipliers(const EffectiveUnitStats& casterStats, VoidlingStats& stats,
                                             std::int32_t& attackDamage);
    // Superior voidlings and chain spawn follow the caster's sub-skills on every cast.
    void ApplySuperiorVoidlingParams(const ActiveUnit& unit);
    void ApplyChainSpawnParams(const ActiveUnit& unit, const VoidlingStats& stats, std::int32_t attackDamage);

    IVoidSpawnService* VoidSpawnService() const { return _services.VoidSpawns; }
    // The enemy skills are built after the units: a taken-over enemy's own skills stop once it is linked.
    void SetEnemySkillService(IEnemySkillService* enemySkills) { _enemySkills = enemySkills; }
    void SetVoidSpawnService(IVoidSpawnService* voidSpawns) { _services.VoidSpawns = voidSpawns; }

private:
    IUnitSkillEngine& _engine;
    Services _services;
    IEnemySkillService* _enemySkills = nullptr;
};

} // namespace Quellmark
