#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/patterns/AttackContext.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class EnemyModel;
class ICombatService;
class ILaserVfxService;
class LaserLineFacade;

// Fires one straight laser from the bunker at the nearest enemy, hitting everything along its length;
// research adds an echo that fires again a little later, re-aimed, and a chance of a sweep that turns
// once clockwise around the bunker and hits each enemy it crosses once.
class PiercingLaserPattern final : public ReentrantTickService, public IAttackPattern, public ITickableAttackPattern
{
public:
    static constexpr float LaserWidth = 0.3f;
    static constexpr float StartVfxDuration = 0.3f;

    struct PendingEcho
    {
        AttackContext Context;
        float Remaining = 0;
    };

    struct ActiveSweep
    {
        Quellmark::SkillId SkillId;
        DamagePayload Damage;
        SkillConfig Config;
        Engine::Vector2 Origin;
        float LaserLength = 0;
        float SecondsPerRevolution = 0;
        float Elapsed = 0;
        Engine::Handle<LaserLineFacade> Laser;
        std::unordered_set<std::int32_t> HitIds;
    };

    // Any of the three may be absent: the laser then hits unseen, and no sweep starts without a pool.
    PiercingLaserPattern(ILaserVfxService* laserVfxService, Contracts::IVfxService* vfxService,
                         IPrefabPool<LaserLineFacade>* laserPool);

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return false; }
    void Tick(float deltaTime) override { RunUpdate(deltaTime); }
    void ResetPendingState() override { RequestClearAll(); }
    void RemoveSkillPending(Quellmark::SkillId skillId) override;

    std::size_t SweepCount() const { return _sweeps.size(); }
    std::size_t EchoCount() const { return _pendingEchoes.size(); }
    const std::vector<ActiveSweep>& Sweeps() const { return _sweeps; }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    static Engine::Vector2 AimOf(const AttackContext& context);
    void FireLaser(const AttackContext& context, Engine::Vector2 aim);
    void TryStartSweep(const AttackContext& context);
    void SweepDamage(ActiveSweep& sweep, Engine::Vector2 direction, float angleRad);
    void RollSweepDebuff(const ActiveSweep& sweep, EnemyModel& model, Engine::Vector2 position,
                         Engine::Vector2 direction);
    void ReturnLaser(ActiveSweep& sweep);

    ILaserVfxService* _laserVfxService;
    Contracts::IVfxService* _vfxService;
    IPrefabPool<LaserLineFacade>* _laserPool;
    std::vector<ActiveSweep> _sweeps;
    std::vector<PendingEcho> _pendingEchoes;
    std::mt19937 _rng;
    ICombatService* _combatService = nullptr;
    Contracts::IDamageTextService* _damageTextService = nullptr;
    Contracts::IDebuffService* _debuffService = nullptr;
};

} // namespace Quellmark
