#pragma once

#include "engine/core/Lifetime.h"
#include "game/battle/preview/PreviewCombatContext.h"
#include "game/battle/preview/PreviewEnemyController.h"
#include "game/battle/preview/PreviewStatsResolvers.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {

class ISubSkillHandler;
class ProjectileService;

// What a scenario's enemies of one kind are: hit points and a speed above 0 replace the enemy row's,
// and the rest are the orders on each one's handle.
struct PreviewEnemyKind
{
    std::int64_t Hp = 0;
    float MoveSpeed = 0;
    bool ShowHpBar = false;
    PreviewEnemyMotion Motion = PreviewEnemyMotion::Approach;
    float StopDistance = 2.8f;
    bool Immortal = false;
    float HpFloorRatio = 0.3f;
    bool StopWhenElectrocuted = false;
    std::int32_t Tag = 0;
};

// What every unit's preview script shares: the unit stands on the stage's anchor unless it says
// otherwise, the camera stays where the stage put it, and what the script keeps is disposed at the end,
// the last kept first.
class UnitPreviewScenarioBase : public IUnitPreviewScenario
{
public:
    // Every ordinary enemy of the previews.
    static constexpr std::int32_t EnemyConfigId = 24;

    ~UnitPreviewScenarioBase() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    virtual float UnitBunkerOffsetY() const { return 0.0f; }
    Engine::Vector2 ResolveUnitBunkerPosition(const UnitCombatPreviewStageView& stage) const override;
    float CameraOffsetY() const override { return 0.0f; }
    void CreateServices(PreviewCombatContext&, PreviewUnitServiceDeps&) override {}
    void Tick(PreviewCombatContext&, float) override {}
    // Stops hearing deaths, runs the scenario's own end, then disposes what it kept.
    void End(PreviewCombatContext& context) final;

    // The fire-zone anchor's position, or the bunker anchor's without one.
    static Engine::Vector2 StageAnchor(const UnitCombatPreviewStageView& stage);
    // While something is alive the timer stands at the delay; once nothing is, it counts down and
    // answers true on the frame it reaches zero, starting over at the delay.
    static bool TickRespawn(float& timer, float delay, bool anyAlive, float deltaTime);

protected:
    virtual void OnEnd(PreviewCombatContext&) {}
    // Each enemy that dies, once the scenario listens.
    virtual void OnEnemyDied(const PreviewEnemy&) {}

    // From here to the end, the controller's deaths reach OnEnemyDied.
    void ListenForDeaths(PreviewCombatContext& context);

    void Register(PreviewCombatContext& context, std::shared_ptr<ISubSkillHandler> handler);
    // Anything with a Dispose is disposed at the end; everything kept is let go then.
    template <typename T>
    void Keep(std::shared_ptr<T> disposable)
    {
        if (!disposable)
            return;
        _disposables.push_back([disposable] {
            if constexpr (requires { disposable->Dispose(); })
                disposable->Dispose();
        });
    }

    // Fills every unit's mana: the unit casts as soon as it can.
    static void FillMana(PreviewCombatContext& context);

    // Bends the scenario's own unit: the fields given replace the resolved ones.
    void OverrideStats(PreviewCombatContext& context, PreviewStatsOverride values) const;
    // Forces one value of a sub-skill's row.
    static void OverrideSubSkill(PreviewCombatContext& context, std::int32_t subSkillId,
                                 float UnitSubSkillConfig::* field, float value);

    // An ordinary enemy of `kind` at `position`, walking to `target` (the unit without one); none when
    // it cannot spawn.
    static PreviewEnemy SpawnEnemy(PreviewCombatContext& context, const PreviewEnemyKind& kind,
                                   Engine::Vector2 position, std::optional<Engine::Vector2> target = {});
    // The bounty's enemy, its bar shown, as `kind` says.
    static PreviewEnemy SpawnBounty(PreviewCombatContext& context, std::int32_t bountyId, const PreviewEnemyKind& kind,
                                    Engine::Vector2 position, std::optional<Engine::Vector2> target = {});
    // Puts the orders of `kind` on an enemy that spawned from data of the scenario's own.
    static PreviewEnemy Order(PreviewEnemy enemy, const PreviewEnemyKind& kind,
                              std::optional<Engine::Vector2> target = {});
    // The battle's projectiles over the preview's enemies within `bounds`, with their trails; none
    // without the shared projectile or trail pool.
    static std::shared_ptr<ProjectileService> CreateProjectileService(PreviewCombatContext& context,
                                                                      const BoardBounds& bounds);

private:
    void HearDeath(const PreviewEnemy& enemy) { OnEnemyDied(enemy); }

    Engine::LifetimeToken _lifetime;
    PreviewEnemyController* _deaths = nullptr;
    std::vector<std::function<void()>> _disposables;
};

// A unit's preview script: `Self` names its unit with `UnitId`, which is the scenario's unit.
//
//     class TorchPreviewScenario final : public UnitPreviewScenario<TorchPreviewScenario>
template <typename Self>
class UnitPreviewScenario : public UnitPreviewScenarioBase
{
public:
    std::int32_t UnitConfigId() const final { return Self::UnitId; }
};

} // namespace Quellmark
