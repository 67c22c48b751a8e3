#pragma once

#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/bosses/IIceTurtleBossService.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace Quellmark {

class BoardBounds;
class ICombatService;
class IEnemySpawnerService;
struct BossSkillConfig;

// The ice turtle: an ordinary walker and biter until its health falls to a threshold. Then it pulls
// into its hard shell and rolls for a while in a straight line that bounces off the edges of the view
// and off the bunker's circle, striking the bunker at each inward bounce, calling minions in and
// leaving an icy trail that hastes the other enemies on it. A second roll follows at a lower threshold,
// unless the health had already passed it during the first.
class IceTurtleBossService final : public IIceTurtleBossService
{
public:
    static constexpr float RollEntryAngleSpreadRad = 1.0472f;
    static constexpr float BuffApplyInterval = 0.5f;
    static constexpr float SegmentSpacingFactor = 0.7f;

    struct RollState
    {
        bool Entered = false;
        bool SecondEntered = false;
        bool SecondSkipped = false;
        bool Active = false;
        float RemainingTime = 0;
        Engine::Vector2 Direction;
        float SpawnTimer = 0;
        Engine::Vector2 LastSegmentPos;
        float BuffTimer = 0;
        std::vector<Engine::Vector2> Segments;
        std::shared_ptr<Contracts::IAttachedEffect> TrailVfx;
    };

    // The debuff and effect services may be absent: the trail then hastes no one, or shows no effect.
    IceTurtleBossService(IEnemySpawnerService& enemySpawnerService,
                         const Tavrik::DataExtensions::IConfigsProvider& configsProvider, ICombatService& combatService,
                         Contracts::IDebuffService* debuffService, Contracts::IVfxService* vfxService,
                         const BoardBounds& boardBounds);

    bool Tick(const Engine::Handle<EnemyFacade>& boss, float deltaTime, Engine::Vector2 playerPosition,
              const Engine::Rect& onScreenRect) override;
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) override;

    // The turtle's roll record, or none before its first frame.
    const RollState* FindState(std::int32_t instanceId) const;

private:
    void EnterRolling(const Engine::Handle<EnemyFacade>& boss, RollState& state, const BossSkillConfig& skill,
                      Engine::Vector2 playerPosition);
    void TickRolling(const Engine::Handle<EnemyFacade>& boss, RollState& state, const BossSkillConfig& skill,
                     float deltaTime, Engine::Vector2 playerPosition, const Engine::Rect& onScreenRect);
    void ExitRolling(const Engine::Handle<EnemyFacade>& boss, RollState& state, Engine::Vector2 playerPosition);
    void SpawnMinions(const Engine::Handle<EnemyFacade>& boss, const BossSkillConfig& skill);
    void UpdateTrail(const Engine::Handle<EnemyFacade>& boss, RollState& state, const BossSkillConfig& skill,
                     float deltaTime);
    static void ReleaseTrail(RollState& state);

    IEnemySpawnerService& _enemySpawnerService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    ICombatService& _combatService;
    Contracts::IDebuffService* _debuffService;
    Contracts::IVfxService* _vfxService;
    const BoardBounds& _boardBounds;
    std::unordered_map<std::int32_t, RollState> _states;
    std::mt19937 _rng;
};

} // namespace Quellmark
