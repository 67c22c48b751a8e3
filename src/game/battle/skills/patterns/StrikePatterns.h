#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/types/DamagePayload.h"

#include <random>
#include <vector>

namespace Quellmark::Contracts {
class IHitboxDebugService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class EnemyFacade;
class ICombatService;
class IGroundZoneService;

// Lightning bolts on random enemies in range that stun what they strike, landing at once or after a
// warning; with research, each bolt pulls the enemies around it in towards its centre a little later.
class LightningStormPattern final : public ReentrantTickService, public IAttackPattern, public ITickableAttackPattern
{
public:
    static constexpr float StunDuration = 0.3f;
    static constexpr float StunValue = 0;
    static constexpr float PullDuration = 0.3f;

    struct PendingStrike
    {
        Engine::Vector2 Position;
        float Radius = 0;
        DamagePayload Damage;
        SkillConfig Config;
        Engine::Vector2 PlayerPosition;
        Quellmark::SkillId SkillId;
        float RemainingDelay = 0;
        float PullDelay = 0;
        float PullForce = 0;
        float PullRadius = 0;
    };

    struct PendingPull
    {
        Engine::Vector2 Position;
        float Radius = 0;
        float Force = 0;
        float RemainingDelay = 0;
        Quellmark::SkillId SkillId;
        bool CanSeeStealth = false;
        bool CanAttackAir = false;
    };

    LightningStormPattern();

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return false; }
    void Tick(float deltaTime) override { RunUpdate(deltaTime); }
    void ResetPendingState() override { RequestClearAll(); }
    void RemoveSkillPending(Quellmark::SkillId skillId) override;

    std::size_t PendingStrikeCount() const { return _pending.size(); }
    std::size_t PendingPullCount() const { return _pendingPulls.size(); }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void Strike(const PendingStrike& strike);
    void SchedulePull(const PendingStrike& strike);
    void Pull(const PendingPull& pull);

    std::vector<Engine::Handle<EnemyFacade>> _targetBuffer;
    std::vector<PendingStrike> _pending;
    std::vector<PendingPull> _pendingPulls;
    std::mt19937 _rng;
    ICombatService* _combatService = nullptr;
    Contracts::IDamageTextService* _damageTextService = nullptr;
    Contracts::IDebuffService* _debuffService = nullptr;
    Tavrik::Services::IRngService* _rngService = nullptr;
};

// Meteors on random points around the bunker that blast what lies under them, falling at once or after
// a warning; with research, each blast leaves a burning field on the ground.
class MeteorShowerPattern final : public ReentrantTickService, public IAttackPattern, public ITickableAttackPattern
{
public:
    struct PendingBlast
    {
        Engine::Vector2 Position;
        float Radius = 0;
        DamagePayload Damage;
        float RemainingDelay = 0;
        Quellmark::SkillId SkillId;
        SkillConfig Config;
        Engine::Vector2 PlayerPosition;
        bool CreatesFireField = false;
        GroundZoneSpawnData FireFieldZone;
        // The hit-area overlay the strike is reported to when it falls; none reports nothing.
        Contracts::IHitboxDebugService* HitboxDebug = nullptr;
    };

    MeteorShowerPattern();

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return false; }
    void Tick(float deltaTime) override { RunUpdate(deltaTime); }
    void ResetPendingState() override { RequestClearAll(); }
    void RemoveSkillPending(Quellmark::SkillId skillId) override;

    std::size_t PendingBlastCount() const { return _pendingCount; }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void Blast(const PendingBlast& blast);
    void CreateFireField(Engine::Vector2 position, const GroundZoneSpawnData& zone);
    // The slot after the pending blasts, in their order, taken for a new one.
    PendingBlast& TakeSlot();
    // Ends the pending blast at `index`; those after it keep their order.
    void DropSlot(std::size_t index);

    // The pending blasts are the first `_pendingCount` slots; the slots after them are kept, with the
    // room of the rows they held, for the blasts to come, so that queuing one copies its row into room
    // it has. The blast that falls is moved out to `_falling` first, since its hits may queue more.
    std::vector<PendingBlast> _pending;
    std::size_t _pendingCount = 0;
    PendingBlast _falling;
    ICombatService* _combatService = nullptr;
    Contracts::IDamageTextService* _damageTextService = nullptr;
    Contracts::IDebuffService* _debuffService = nullptr;
    Contracts::IVfxService* _vfxService = nullptr;
    Tavrik::Services::IRngService* _rngService = nullptr;
    IGroundZoneService* _groundZoneService = nullptr;
};

} // namespace Quellmark
