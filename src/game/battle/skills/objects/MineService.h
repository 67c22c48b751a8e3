#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/IMineService.h"
#include "game/contracts/GameForward.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <random>
#include <vector>

namespace Quellmark {

class EnemyFacade;
class ICombatService;
class IEnemySpawnerService;

// Keeps the mines that skills place: tosses each onto its spot in a short arc, lets a moving one crawl
// after an enemy in a zigzag, and sets it off on contact, after its delay or at the end of its life.
// A blast hurts every eligible enemy around it, may debuff each, and may scatter smaller children.
class MineService final : public ReentrantTickService, public IMineService
{
public:
    static constexpr float LockOnRange = 2.0f;
    static constexpr float LockOnSpeedMultiplier = 2.5f;
    static constexpr float ZigzagAngleDeg = 40.0f;
    static constexpr float ZigzagHalfPeriod = 0.35f;
    static constexpr float TossArcHeight = 0.9f;
    static constexpr float ChildRingRadius = 1.2f;
    static constexpr float ChildTossDuration = 0.25f;

    // The effect, text and debuff services may be absent.
    MineService(IPrefabPool<MineFacade>& minePool, ICombatService& combatService, Contracts::IVfxService* vfxService,
                Contracts::IDamageTextService* damageTextService, Contracts::IDebuffService* debuffService,
                IEnemySpawnerService& enemySpawnerService);

    const std::vector<Engine::Handle<MineFacade>>& ActiveMines() const override { return _activeMines; }
    void PlaceMine(const MineSpawnData& data) override;
    void Update(float deltaTime) override { RunUpdate(deltaTime); }
    void DespawnAll() override { RequestClearAll(); }
    int PurgeInCone(const ConeArea& area) override;

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    // False when the mine is to explode this frame.
    bool StepMine(MineFacade& mine, float deltaTime);
    void TossStep(MineFacade& mine);
    void ChooseTarget(MineFacade& mine);
    // Whether a mine other than `mine` is heading for the enemy.
    bool IsClaimed(std::int32_t enemyInstanceId, const MineFacade& mine) const;
    void MoveStep(MineFacade& mine, float deltaTime);
    bool TouchesEnemy(const MineFacade& mine) const;
    void Explode(const MineFacade& mine);
    void Scatter(const MineSpawnData& parent, Engine::Vector2 blastPoint);
    bool IsEligible(const Engine::Handle<EnemyFacade>& enemy, bool canAttackAir) const;
    bool IsEligible(const EnemyFacade& enemy, bool canAttackAir) const;

    IPrefabPool<MineFacade>& _minePool;
    ICombatService& _combatService;
    Contracts::IVfxService* _vfxService;
    Contracts::IDamageTextService* _damageTextService;
    Contracts::IDebuffService* _debuffService;
    IEnemySpawnerService& _enemySpawnerService;
    std::vector<Engine::Handle<MineFacade>> _activeMines;
    // The exploding mine's record and the child being scattered, kept so that a blast copies its record
    // into room it already has.
    MineSpawnData _blast;
    MineSpawnData _child;
    std::mt19937 _rng;
};

} // namespace Quellmark
