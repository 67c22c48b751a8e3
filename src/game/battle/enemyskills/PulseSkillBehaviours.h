#pragma once

#include "game/battle/enemyskills/IEnemySkillBehaviour.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <string_view>

namespace Quellmark {

class BoardBounds;
class IEnemySkillVfxService;
class IProjectilePurgeService;
class IUnitService;
struct EnemySkillConfig;

// Skills that act once each time they come up and leave nothing running. Each plays its one-shot
// effect at the caster.
class PulseSkillBehaviour : public IEnemySkillBehaviour
{
public:
    bool ActivatesOnSpawn() const override { return false; }
    void OnTick(const EnemySkillContext&, float) override {}
    void OnDeactivate(const EnemySkillContext&) override {}
};

// A shield of points that soak hits before health; each later activation regains some of it.
class SelfShieldBehaviour final : public PulseSkillBehaviour
{
public:
    explicit SelfShieldBehaviour(IEnemySkillVfxService* skillVfxService);

    EnemySkillType Type() const override { return EnemySkillType::SelfShield; }
    bool ActivatesOnSpawn() const override { return true; }
    void OnActivate(const EnemySkillContext& context) override;

    static std::int32_t ResolveShieldMax(const EnemySkillConfig& config, std::int64_t maxHp);
    static std::int32_t ResolveShieldRegen(const EnemySkillConfig& config, std::int64_t maxHp);

private:
    IEnemySkillVfxService* _skillVfxService;
};

// Removes the player's destructible projectiles in a cone that opens towards the bunker.
class ProjectileDestructionBehaviour final : public PulseSkillBehaviour
{
public:
    static constexpr float VfxForwardOffsetDegrees = -90.0f;

    ProjectileDestructionBehaviour(Contracts::IVfxService* vfxService, const BoardBounds* boardBounds);

    EnemySkillType Type() const override { return EnemySkillType::ProjectileDestruction; }
    void OnActivate(const EnemySkillContext& context) override;

    static float GetRadius(const EnemySkillConfig& config);
    // The whole circle when no angle is set.
    static float GetFullAngleDegrees(const EnemySkillConfig& config);

private:
    Contracts::IVfxService* _vfxService;
    const BoardBounds* _boardBounds;
    IProjectilePurgeService* _purgeService = nullptr;
};

// Heals every enemy around the caster, the caster too, by a share of its own health up to a cap.
class AllyHealFieldBehaviour final : public PulseSkillBehaviour
{
public:
    explicit AllyHealFieldBehaviour(Contracts::IVfxService* vfxService);

    EnemySkillType Type() const override { return EnemySkillType::AllyHealField; }
    void OnActivate(const EnemySkillContext& context) override;

    static float GetRadius(const EnemySkillConfig& config);
    static float GetHealPercent(const EnemySkillConfig& config);
    static float GetCapPercentOfCasterMaxHp(const EnemySkillConfig& config);
    // The most one enemy is healed by; unlimited without a cap.
    static std::int32_t GetHealCap(const EnemySkillConfig& config, std::int64_t casterMaxHp);

private:
    Contracts::IVfxService* _vfxService;
};

// Exhausts the player's units around the caster for a while.
class ExhaustionFieldBehaviour final : public PulseSkillBehaviour
{
public:
    static constexpr std::string_view DebuffVfxKey = "Prefabs/Debuff/DisruptionDebuff";

    explicit ExhaustionFieldBehaviour(Contracts::IVfxService* vfxService);

    EnemySkillType Type() const override { return EnemySkillType::ExhaustionField; }
    void OnActivate(const EnemySkillContext& context) override;

    static float GetRadius(const EnemySkillConfig& config);
    static float GetExhaustDuration(const EnemySkillConfig& config);
    static float GetReductionPercent(const EnemySkillConfig& config);

private:
    Contracts::IVfxService* _vfxService;
    IUnitService* _unitService = nullptr;
};

} // namespace Quellmark
