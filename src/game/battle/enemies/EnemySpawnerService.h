#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/enemies/ActiveEnemyList.h"
#include "game/battle/enemies/EnemyOverlapGrid.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IEnemyLookup.h"
#include "game/data/types/EnemyTypes.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quellmark::Contracts {
class IEnemyPace;
class IDissolveService;
class IHitFlashService;
class ISelfDestructWarningService;
class ITutorialWorldFollowService;
} // namespace Quellmark::Contracts

namespace Quellmark {

class BoardBounds;
class CameraController;
class EnemyModel;
class GameSessionModel;
class ICarrierBossService;
class ICombatService;
class ICrabLordBossService;
class IDebuffVfxService;
class IEnemyProjectileService;
class IEnemySkillService;
class IIceTurtleBossService;
class IVoidSpawnService;
class VoidlingFacade;
class INukeWhaleBossService;
class IZaradavevoBossService;

// Owns every enemy on the board. It takes enemy views from the keyed enemy pool, gives each a run-wide
// instance id, and once a frame advances all of them from the last to the first: debuff ticks, attack
// wind-ups, boss behaviours, knockback, fights between enemies, attacks on the bunker and walking in;
// then it pushes overlapping enemies apart and keeps them out of the bunker's circle. The dead leave
// through a dissolve or a death effect. Enemies off screen close in four times as fast.
class EnemySpawnerService final : public ReentrantTickService,
                                  public IEnemySpawnerService,
                                  public Contracts::IEnemyLookup
{
public:
    enum class WindupTargetKind : std::int32_t
    {
        Bunker = 0,
        Voidling = 1,
        Enemy = 2,
    };

    // One pending attack wind-up of one attacker.
    struct WindupState
    {
        float RemainingTime = 0.0f;
        EnemyAttackType FireType = EnemyAttackType::Melee;
        std::int32_t Damage = 0;
        WindupTargetKind TargetKind = WindupTargetKind::Bunker;
        std::int32_t TargetInstanceId = 0;
        bool StartedUnderMindControl = false;
        std::int32_t SourceUnitConfigId = 0;
    };

    static constexpr float MaxAttackWindupDelay = 30.0f;
    static constexpr float PointTargetAttackRangeReduction = 1.0f;
    static constexpr float PointTargetMinAttackRange = 0.5f;
    static constexpr float EnemyOverlapRadius = 0.4f;
    static constexpr float OverlapPushSpeed = 3.0f;
    // How far an enemy may move within its pairs before its partners are gathered again, and how far
    // from it they are gathered: the overlap distance (two radii, where two enemies touch), that drift
    // and a margin for rounding. An enemy left out of a gather stays where it was until the next one,
    // beyond the reach less the drift, so out of touch.
    static constexpr float OverlapDrift = 0.25f;
    static constexpr float OverlapReach = 2.0f * EnemyOverlapRadius + OverlapDrift + 0.05f;
    // Two enemies nearer than this, and not on one spot, push each other.
    static constexpr float OverlapDistanceSq = 4.0f * EnemyOverlapRadius * EnemyOverlapRadius;
    static constexpr float OverlapSameSpotSq = 1e-6f;
    static constexpr int OverlapGridMaxCellsPerSide = 64;
    static constexpr float SelfDestructWarningRangeMultiplier = 3.0f;
    static constexpr float OffscreenSpeedMultiplier = 4.0f;
    static constexpr float OffscreenSpriteMargin = 1.0f;
    // How far inside the open board a rolling or throwing boss keeps its feet, so that all of it
    // stays in view: about half the width of the largest to the sides and below, and its height above.
    static constexpr float BossBodyInset = 1.0f;
    static constexpr float BossBodyHeight = 1.9f;
    static constexpr std::int32_t TutorialCarrierConfigId = 901;
    // A charge's glow outlasts the charge by this much; its fire effect, without a registered
    // lifetime, by the second.
    static constexpr float ChargeVfxExtraLifetime = 0.5f;
    static constexpr float ChargeFireVfxFallbackExtraLifetime = 2.0f;
    static constexpr std::string_view CarrierTutorialTarget = "Carrier_Boss";
    static constexpr std::string_view BountyTutorialTarget = "Bounty_FirstMonster";

    // The effect services, the relics, the camera and the run mode's enemy pace may be absent; their steps are
    // skipped.
    EnemySpawnerService(IPrefabPool<EnemyFacade>& enemyPool, BoardBounds& boardBounds, ICombatService& combatService,
                        Contracts::IDebuffService* debuffService, IDebuffVfxService* debuffVfxService,
                        Contracts::IDissolveService* dissolveService, Contracts::IHitFlashService* hitFlashService,
                        Contracts::ISelfDestructWarningService* selfDestructWarningService,
                        const Contracts::IRelicService* relicService, Contracts::IVfxService* vfxService,
                        Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                        Contracts::IDamageTextService* damageTextService, CameraController* cameraController,
                        const Contracts::IEnemyPace* enemyPace);

    void SetCarrierBossService(ICarrierBossService* service) { _carrierBossService = service; }
    void SetIceTurtleBossService(IIceTurtleBossService* service) { _iceTurtleBossService = service; }
    void SetZaradavevoBossService(IZaradavevoBossService* service) { _zaradavevoBossService = service; }
    void SetCrabLordBossService(ICrabLordBossService* service) { _crabLordBossService = service; }
    void SetNukeWhaleBossService(INukeWhaleBossService* service) { _nukeWhaleBossService = service; }
    void SetEnemyProjectileService(IEnemyProjectileService* service) { _enemyProjectileService = service; }
    void SetEnemySkillService(IEnemySkillService* service) { _enemySkillService = service; }
    void SetVoidSpawnService(IVoidSpawnService* service) { _voidSpawnService = service; }
    // The tutorial's placeholders over the carrier boss and the bounty monster; may stay unset.
    void SetTutorialServices(Contracts::ITutorialWorldFollowService* followService)
    {
        _tutorialFollowService = followService;
    }

    Engine::Handle<EnemyFacade> SpawnEnemy(const ScaledEnemyData& data, Engine::Vector2 position,
                                           bool playSpawnVfx) override;
    void DespawnEnemy(const Engine::Handle<EnemyFacade>& enemy) override;
    void DespawnAll() override;
    const std::vector<Engine::Handle<EnemyFacade>>& ActiveEnemies() const override { return _activeEnemies; }
    const std::vector<Engine::Vector2>* KeptPlaces() const override;
    Engine::Handle<EnemyFacade> TryGetEnemy(std::int32_t instanceId) const override;
    std::shared_ptr<EnemyModel> FindEnemyModel(std::int32_t instanceId) const override;
    void Update(float deltaTime) override;
    Engine::Vector2 GetRandomSpawnPosition() override;

    // The nearest living, uncontrolled, unstealthed ground enemy within `range`; ties go to the first.
    static Engine::Handle<EnemyFacade>
    FindNearestHostileEnemyInRange(Engine::Vector2 from, float range,
                                   const std::vector<Engine::Handle<EnemyFacade>>& enemies);
    // The same among those inside the rectangle. With `places` (where each listed enemy stands, in the
    // list's order, as KeptPlaces() hands them) an enemy that its place rules out is not looked up.
    static Engine::Handle<EnemyFacade>
    FindNearestHostileEnemyInRange(Engine::Vector2 from, float range,
                                   const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                   const Engine::Rect& onScreen, const std::vector<Engine::Vector2>* places = nullptr);
    // The nearest living uncontrolled enemy within the controlled enemy's attack range.
    static Engine::Handle<EnemyFacade>
    FindNearestEnemyTargetForControlled(const Engine::Handle<EnemyFacade>& controlled,
                                        const std::vector<Engine::Handle<EnemyFacade>>& enemies);
    // Enemies strike other enemies and voidlings from closer than they strike the bunker.
    static float ResolvePointTargetAttackRange(float baseRange);
    // An unbounded rectangle holds every point.
    static bool IsInside(const Engine::Rect& rect, Engine::Vector2 point);

    std::size_t DissolvingCount() const { return _dissolvingEnemies.size(); }

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    struct FrameContext
    {
        float DeltaTime = 0.0f;
        float RelicSlowFactor = 1.0f;
        Engine::Rect OnScreen;
        Engine::Rect Walls;
        // The board that no HUD covers, shrunk by a boss's body.
        Engine::Rect BossBoard;
        Engine::Vector2 Bunker;
    };

    enum class StepResult
    {
        Continue,
        SkipRest,
        EndUpdate,
    };

    StepResult UpdateEnemy(const Engine::Handle<EnemyFacade>& enemy, std::size_t index, const FrameContext& frame);
    // `model` is the enemy's own, held alive by the caller for the whole step.
    bool RunBehaviour(const Engine::Handle<EnemyFacade>& enemy, EnemyModel& model, std::size_t index,
                      const FrameContext& frame, StepResult& result);
    StepResult RunBunkerAttack(const Engine::Handle<EnemyFacade>& enemy, std::size_t index, const FrameContext& frame);
    void RunCarrierStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame);
    void RunCrabLordStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame);
    void RunInterceptorStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame);
    void RunChargeStep(const Engine::Handle<EnemyFacade>& enemy, float deltaTime);
    void AttachChargeEffects(const Engine::Handle<EnemyFacade>& enemy);
    void RunKnockbackStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame);
    void RunControlledEnemyStep(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame);
    bool RunVoidlingStep(const Engine::Handle<EnemyFacade>& enemy, EnemyModel& model, const FrameContext& frame);
    void ExecuteVoidlingFire(const Engine::Handle<EnemyFacade>& attacker,
                             const Engine::Handle<VoidlingFacade>& voidling, std::int32_t damage,
                             EnemyAttackType fireType);
    bool RunControlledAllyStep(const Engine::Handle<EnemyFacade>& enemy, EnemyModel& model, const FrameContext& frame);
    // Walks the enemy to within `range` of a voidling or another enemy, then strikes it on its interval.
    // A strike with a wind-up is stored; the damage of one without is returned for the caller to land.
    std::optional<std::int32_t> ApproachAndStrike(const Engine::Handle<EnemyFacade>& enemy, EnemyModel& model,
                                                  Engine::Vector2 targetPosition, float range,
                                                  WindupTargetKind targetKind, std::int32_t targetInstanceId,
                                                  const FrameContext& frame);
    void RunSelfDestructWarning(const Engine::Handle<EnemyFacade>& enemy, const FrameContext& frame);
    static Engine::Rect BossBoardOf(const Engine::Rect& open);
    float OffscreenBoost(const EnemyFacade& enemy, const FrameContext& frame) const;
    std::int32_t AttackDamageOf(const EnemyModel& model) const;
    void StoreWindup(std::int32_t instanceId, WindupState windup);
    void DropWindup(std::unordered_map<std::int32_t, WindupState>::iterator windup);
    void FireWindup(const Engine::Handle<EnemyFacade>& attacker, const WindupState& windup);
    void ExecuteAttackFire(const Engine::Handle<EnemyFacade>& enemy, EnemyAttackType type, std::int32_t damage,
                           Engine::Vector2 bunker);
    void FireRangedAttack(const Engine::Handle<EnemyFacade>& enemy, std::int32_t damage, Engine::Vector2 bunker);
    void PlayRangedEffect(const EnemyFacade& enemy, Engine::Vector2 target);
    void ExecuteEnemyVsEnemyFire(const Engine::Handle<EnemyFacade>& attacker, const Engine::Handle<EnemyFacade>& target,
                                 std::int32_t damage, EnemyAttackType fireType, bool controlled,
                                 std::int32_t creditedUnit);
    void BeginDissolve(const Engine::Handle<EnemyFacade>& enemy, std::size_t index);
    void CleanCombatState(const Engine::Handle<EnemyFacade>& enemy);
    void RemoveFromActive(const Engine::Handle<EnemyFacade>& enemy);
    void IndexEnemy(const Engine::Handle<EnemyFacade>& enemy);
    void RebuildControlledAllies();
    void ResolveOverlaps(float deltaTime);
    // The living enemies' places and weights, index for index with the active list, and the grid over
    // them; false when a place is not a finite number.
    bool GatherOverlapBodies();
    // The enemies from `firstIndex` on that lie within reach of `centre`, ascending.
    void GatherOverlapPartners(Engine::Vector2 centre, std::uint32_t firstIndex);
    // Whether two enemies this far apart, squared, push each other: nearer than two radii, not on one spot.
    // A distance that is not a number touches nothing, so that an enemy whose place is lost pushes no one
    // else off the board with it.
    static bool OverlapTouches(float distanceSq)
    {
        return distanceSq < OverlapDistanceSq && distanceSq >= OverlapSameSpotSq;
    }
    // What a push leaves: A's place, and whether B moved.
    struct OverlapPush
    {
        Engine::Vector2 PlaceA;
        bool MovedB;
    };
    // Pushes the bodies A and B apart by their weights, which touch at `offset`, A's place less B's, of
    // the squared length `distanceSq`: A's place is `placeA`, and B's the one in the list.
    OverlapPush SeparatePair(std::size_t a, std::size_t b, Engine::Vector2 placeA, Engine::Vector2 offset,
                             float distanceSq, float push);
    // Moves a body as a move of its enemy would, leaving the enemy itself for the end of the pass, and
    // gives the place that the enemy would read after it.
    Engine::Vector2 MoveBody(std::size_t body, Engine::Vector2 position);
    // Tells the grid where the first `pushed` partners in the list now stand.
    void MovePushedPartners(std::size_t pushed);
    // Writes every moved body's place to its enemy, once.
    void PlaceMovedBodies();
    void ApplyPlayerKeepOut();
    void ReturnToPool(const Engine::Handle<EnemyFacade>& enemy);
    // The enemy skills and the bosses forget the enemy; a full clear leaves the carrier's own list be.
    void TellDespawned(const Engine::Handle<EnemyFacade>& enemy, bool includingCarrier);
    // Before the view goes back to the pool, where it would come out again as another enemy.
    void DetachTutorialTargets(const EnemyFacade& enemy);

    IPrefabPool<EnemyFacade>& _enemyPool;
    BoardBounds& _boardBounds;
    ICombatService& _combatService;
    Contracts::IDebuffService* _debuffService;
    IDebuffVfxService* _debuffVfxService;
    Contracts::IDissolveService* _dissolveService;
    Contracts::IHitFlashService* _hitFlashService;
    Contracts::ISelfDestructWarningService* _selfDestructWarningService;
    const Contracts::IRelicService* _relicService;
    Contracts::IVfxService* _vfxService;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commandService;
    Contracts::IDamageTextService* _damageTextService;
    CameraController* _cameraController;
    const Contracts::IEnemyPace* _enemyPace;
    ICarrierBossService* _carrierBossService = nullptr;
    IIceTurtleBossService* _iceTurtleBossService = nullptr;
    IZaradavevoBossService* _zaradavevoBossService = nullptr;
    ICrabLordBossService* _crabLordBossService = nullptr;
    INukeWhaleBossService* _nukeWhaleBossService = nullptr;
    IEnemyProjectileService* _enemyProjectileService = nullptr;
    IEnemySkillService* _enemySkillService = nullptr;
    IVoidSpawnService* _voidSpawnService = nullptr;
    Contracts::ITutorialWorldFollowService* _tutorialFollowService = nullptr;

    ActiveEnemyList _activeEnemies;
    std::unordered_map<std::int32_t, Engine::Handle<EnemyFacade>> _enemyById;
    // Entries of enemies that left, kept for the next spawns.
    std::vector<std::unordered_map<std::int32_t, Engine::Handle<EnemyFacade>>::node_type> _spareIndexEntries;
    std::unordered_map<std::int32_t, Engine::Handle<EnemyFacade>> _dissolvingEnemies;
    std::unordered_map<std::int32_t, WindupState> _windups;
    // Entries of swings that landed or broke off, kept for the next swing so that one allocates nothing.
    std::vector<std::unordered_map<std::int32_t, WindupState>::node_type> _spareWindups;
    std::vector<Engine::Handle<EnemyFacade>> _controlledAllies;
    // The separation pass's view of the active enemies, index for index: no enemy for one not alive.
    // Kept between frames, as are the grid and the partner list, so that the pass does not allocate.
    struct OverlapBody
    {
        EnemyFacade* Enemy = nullptr;
        // The enemy's local position and its parent's frame, by its index among the frames read this
        // pass: the place that its moves would leave.
        Engine::Vector3 Local;
        std::uint32_t Frame = 0;
        bool Moved = false;
        // Whether that frame neither moves, turns nor scales.
        bool PlainFrame = false;
    };
    std::vector<OverlapBody> _overlapBodies;
    // Each body's place and weight, index for index, apart from the rest of it: the test of touch reads
    // them for every partner, and the pushes for every pair.
    std::vector<Engine::Vector2> _overlapPlaces;
    std::vector<float> _overlapWeights;
    // The parents' frames, one for each run of bodies that share a parent.
    std::vector<Engine::ParentFrame> _overlapFrames;
    EnemyOverlapGrid _overlapGrid;
    std::vector<std::uint32_t> _overlapPartners;
    // Where each listed enemy stood after the last move of the last update, for the searches until an
    // enemy is placed again (see KeptPlaces): where each stood (not a number for one whose object was
    // gone), the list's changes, the placements and the transform changes counted then, and the parent
    // that they all share.
    std::vector<Engine::Vector2> _keptPositions;
    bool _placesKept = false;
    std::uint64_t _keptAtListChange = 0;
    std::uint64_t _keptAtPlacements = 0;
    std::uint64_t _keptAtChange = 0;
    Engine::Handle<Engine::SceneObject> _keptParent;
    std::int32_t _nextInstanceId = 0;
    std::minstd_rand _rng;
};

} // namespace Quellmark
