/*
 * Holds the tuning values, the state of everything in flight and the interface of the rocket
 * service. The launch calls fill three separate lists, the update moves their entries, and
 * DespawnAll asks the base class for a clear that ends in ClearAllInternal. Effects are shared
 * handles that may be null, and services passed as pointers are checked before use. The two id
 * sets and the order buffer are scratch space, cleared before each use, and carry nothing from one
 * update to the next.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/IRocketMissileService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class CameraController;
class EnemyFacade;
class EnemyModel;
class ICombatService;
class IEnemySpawnerService;

// Flies the rocket unit's rockets. A rocket curves and wobbles to its impact point, where it explodes
// over an area, may scorch, and releases split rockets that fan out, hover, then dash at the nearest
// enemy and explode again. A giant rocket crosses the board for a fixed time, hitting each enemy it
// touches at an interval with one growing number per enemy. Each rocket is an attached effect that
// this service moves and ends.
class RocketMissileService final : public ReentrantTickService, public IRocketMissileService
{
public:
    static constexpr float ArrivalEpsilon = 0.0001f;
    static constexpr float FlightArcRatio = 0.3f;
    // Applied before the random factor of up to 1.3, so the control point can sit 1.56 aside, and
    // the curve itself bends by half of that.
    static constexpr float FlightArcMaxOffset = 1.2f;
    static constexpr float FlightAccelPerSecondRatio = 1.8f;
    static constexpr float FlightMaxSpeedMultiplier = 3.5f;
    static constexpr float FlightWobbleAmplitude = 0.07f;
    static constexpr float FlightWobbleCycles = 2.5f;
    static constexpr float SplitContactRadius = 0.3f;
    static constexpr float SplitHitVfxScale = 0.5f;
    // Far larger than the distances used elsewhere here, so the search is in effect limited by
    // eligibility, not range.
    static constexpr float SplitSearchRange = 1000.0f;
    static constexpr float SplitMinSqrDistance = 0.000001f;
    static constexpr float SplitDeployDuration = 0.3f;
    static constexpr float SplitDeployRadius = 0.975f;
    static constexpr float SplitDeployRadiusJitter = 0.2f;
    static constexpr float SplitDeployAngleJitterDeg = 16.0f;
    // Larger than SplitStaggerJitter, so the jitter can't swap two departures: place 0 leaves at
    // most 0.05 s late, place 1 at least 0.14 s.
    static constexpr float SplitStaggerInterval = 0.14f;
    static constexpr float SplitStaggerJitter = 0.05f;
    // Shorter than SplitDeployDuration, so aiming never starts before the split is released; the
    // first one to leave may aim while still fanning out.
    static constexpr float SplitAimDuration = 0.24f;
    // Over the aim time this allows about 518 degrees, more than the 180 ever needed, so a split
    // normally faces its target when it dashes.
    static constexpr float SplitAimTurnRateDeg = 2160.0f;
    // Multiplies the split's own speed during the dash: a Speed of 4 moves it 12 units per second.
    static constexpr float SplitDashSpeedMultiplier = 3.0f;
    static constexpr float SplitHoverBobAmplitude = 0.05f;
    static constexpr float SplitHoverBobFrequency = 7.0f;
    static constexpr float GiantScreenExitMargin = 1.5f;
    static constexpr float GiantHitVfxScale = 1.5f;
    static constexpr float GiantMinSqrDirection = 0.000001f;

    static constexpr const char* RocketVfxKey = "Prefabs/VFX/VFX_Minion_Rocket_Normal";
    static constexpr const char* GiantVfxKey = "Prefabs/VFX/VFX_Minion_Rocket_Skill";
    static constexpr const char* ExplosionVfxKey = "Prefabs/VFX/VFX_Minion_Rocket_Explo";
    static constexpr const char* HitVfxKey = "Prefabs/VFX/VFX_Minion_Rocket_Hit";
    static constexpr const char* LaunchSfx = "Sfx_Rocket_Launch";
    static constexpr const char* ExplosionSfx = "Sfx_Skill_Fire";
    static constexpr const char* GiantLoopSfx = "Sfx_Rocket_Loop";

    // A rocket in flight. TotalDistance is above ArrivalEpsilon, since Launch explodes shorter
    // ones at once, so Traveled / TotalDistance is well defined.
    struct ActiveMissile
    {
        RocketMissileSpawnData Data;
        Engine::Vector2 ControlPoint;
        // Unit vector at right angles to the chord, along which the arc's offset and the wobble
        // are applied.
        Engine::Vector2 ChordPerp;
        float WobbleSeed = 0;
        float TotalDistance = 0;
        float Traveled = 0;
        float Age = 0;
        std::shared_ptr<Contracts::IAttachedEffect> Vfx;
    };

    // A split from release to explosion. Age compared with DashDelay tells its phase, and there is
    // no separate state field to keep in step.
    struct ActiveSplit
    {
        RocketMissileSpawnData Source;
        Engine::Vector2 Origin;
        Engine::Vector2 Anchor;
        Engine::Vector2 Position;
        Engine::Vector2 Direction;
        float Age = 0;
        float DashDelay = 0;
        float BobSeed = 0;
        // Counts down only after the dash has begun.
        float LifeRemaining = 0;
        Engine::Handle<EnemyFacade> Target;
        // The target's id when it was chosen: a pooled view that comes back holds another enemy.
        std::int32_t TargetInstanceId = 0;
        std::shared_ptr<Contracts::IAttachedEffect> Vfx;
    };

    // One enemy under a giant: the time until its next hit and the text that sums its damage. It
    // lasts as long as the enemy stays in the radius.
    struct GiantContact
    {
        std::int32_t InstanceId = 0;
        float TickRemaining = 0;
        Contracts::DamageTextHandle TextHandle;
    };

    struct ActiveGiant
    {
        RocketGiantSpawnData Data;
        Engine::Vector2 Position;
        float LifeRemaining = 0;
        std::shared_ptr<Contracts::IAttachedEffect> Vfx;
        // 0 when no loop is playing.
        std::int32_t LoopSfxHandle = 0;
        std::vector<GiantContact> Contacts;
    };

    // The debuff, text, effect and audio services, the enemy source and the camera may be absent.
    RocketMissileService(ICombatService& combatService, Contracts::IDebuffService* debuffService,
                         Tavrik::Services::IRngService& rngService, Contracts::IDamageTextService* damageTextService,
                         Contracts::IVfxService* vfxService, IAudioService* audioService,
                         IEnemySpawnerService* enemySpawnerService, const CameraController* cameraController);
    ~RocketMissileService() override;

    // Counts rockets on their curve only; splits and giants have their own counts, so 0 here
    // doesn't mean the service is idle.
    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(_active.size()); }
    std::int32_t ActiveSplitCount() const { return static_cast<std::int32_t>(_activeSplits.size()); }
    std::int32_t ActiveGiantCount() const { return static_cast<std::int32_t>(_activeGiants.size()); }
    void Launch(const RocketMissileSpawnData& data) override;
    void LaunchGiant(const RocketGiantSpawnData& data) override;
    void Update(float deltaTime) override { RunUpdate(deltaTime); }
    void DespawnAll() override { RequestClearAll(); }

    // Turns `current` towards `desired` by at most `maxDeltaDeg` degrees.
    static Engine::Vector2 RotateTowards(Engine::Vector2 current, Engine::Vector2 desired, float maxDeltaDeg);

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    void StepRockets(float deltaTime);
    void StepSplits(float deltaTime);
    void StepGiants(float deltaTime);
    void Explode(const RocketMissileSpawnData& data);
    void ReleaseSplits(const RocketMissileSpawnData& data);
    void ContactHit(const ActiveSplit& split, const Engine::Handle<EnemyFacade>& enemy);
    void SplitExplosion(const RocketMissileSpawnData& source, Engine::Vector2 centre);
    void SplitHit(const RocketMissileSpawnData& source, const Engine::Handle<EnemyFacade>& enemy, std::int32_t damage,
                  bool scorch);
    void ScorchRoll(const RocketMissileSpawnData& data, EnemyModel& model, Engine::Vector2 position);
    void UpdateGiantContacts(ActiveGiant& giant, float deltaTime);
    void GiantHit(ActiveGiant& giant, GiantContact& contact, const Engine::Handle<EnemyFacade>& enemy);
    // Shifts the entries after `index`, so a loop that calls it must run from the back.
    void ReleaseGiant(std::size_t index);
    void Steer(ActiveSplit& split, float maxTurnDeg);
    bool IsValidTarget(const ActiveSplit& split) const;
    std::shared_ptr<Contracts::IAttachedEffect> Attach(Engine::Vector2 position, const char* key,
                                                       Engine::Vector2 direction);
    void PlaySfx(const char* id);
    float Draw01();

    ICombatService& _combatService;
    Contracts::IDebuffService* _debuffService;
    Tavrik::Services::IRngService& _rngService;
    Contracts::IDamageTextService* _damageTextService;
    Contracts::IVfxService* _vfxService;
    IAudioService* _audioService;
    IEnemySpawnerService* _enemySpawnerService;
    // Used only to find the visible area that giants may leave.
    const CameraController* _cameraController;
    std::vector<ActiveMissile> _active;
    std::vector<ActiveSplit> _activeSplits;
    std::vector<std::int32_t> _splitOrderBuffer;
    // Held by pointer so that a giant's address stays the same when the list grows during its own
    // hits.
    std::vector<std::unique_ptr<ActiveGiant>> _activeGiants;
    // Finished giants, kept with the capacity of their contact lists for the next LaunchGiant.
    std::vector<std::unique_ptr<ActiveGiant>> _giantPool;
    std::unordered_set<std::int32_t> _giantContactBuffer;
    // Enemies already struck by the current explosion, shared by Explode and SplitExplosion.
    std::unordered_set<std::int32_t> _explosionHitBuffer;
    // Drives arcs, wobble and split timing. The scorch chance uses _rngService instead, so these
    // draws don't shift its sequence.
    std::mt19937 _flightRng;
};

} // namespace Quellmark
