/*
 * Joins a pattern that fires on request with a queue of bursts that is worked off tick by tick.
 * The base class drives the update through the two protected overrides and delays a clear
 * requested in the middle of it.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <unordered_map>
#include <vector>

namespace Quellmark {

class EnemyFacade;
class IProjectileService;

// Straight projectiles at random enemies in range, one each. With research, every few firings of a
// skill become a burst of single shots over a while, each at a freshly chosen enemy.
class MultiTargetProjectilePattern final : public ReentrantTickService,
                                           public IAttackPattern,
                                           public ITickableAttackPattern
{
public:
    MultiTargetProjectilePattern();

    bool Execute(const AttackContext& context) override;
    bool StrikesOnlyInRange() const override { return true; }
    bool IsPersistent() const override { return false; }
    void Tick(float deltaTime) override;
    void ResetPendingState() override;
    void RemoveSkillPending(SkillId skillId) override;

    std::size_t PendingBurstCount() const { return _bursts.size(); }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    struct BurstState
    {
        // The type is qualified because the member of the same name hides it inside the struct.
        Quellmark::SkillId SkillId;
        ProjectileSpawnData Template;
        // Borrowed from the context and read again at each shot, so the list must outlive the
        // burst.
        const std::vector<Engine::Handle<EnemyFacade>>* Enemies = nullptr;
        // Fixed when the burst starts; later shots select and aim from here.
        Engine::Vector2 PlayerPosition;
        float Range = 0;
        std::int32_t Remaining = 0;
        float Interval = 0;
        // Time gathered towards the next shot; what exceeds an interval is carried over.
        float Timer = 0;
    };

    bool FireNormally(const AttackContext& context);
    bool TryStartBurst(const AttackContext& context);
    void FireBurstShot(BurstState& burst);

    // Scratch space that each selection fills anew, shared by normal firings and burst shots.
    std::vector<Engine::Handle<EnemyFacade>> _targetBuffer;
    std::unordered_map<SkillId, std::int32_t> _activationCounts;
    std::vector<BurstState> _bursts;
    IProjectileService* _projectileService = nullptr;
    Tavrik::Services::IRngService* _rngService = nullptr;
};

} // namespace Quellmark
