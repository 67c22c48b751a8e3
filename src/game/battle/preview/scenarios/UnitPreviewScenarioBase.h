#pragma once

#include "engine/core/Lifetime.h"
#include "game/battle/preview/PreviewCombatContext.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quellmark {

class ISubSkillHandler;
class ProjectileService;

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
    void End(PreviewCombatContext& context) final;

    // The fire-zone anchor's position, or the bunker anchor's without one.
    static Engine::Vector2 StageAnchor(const UnitCombatPreviewStageView& stage);
    // While something is alive the timer stands at the delay; once nothing is, it counts down and
    // answers true on the frame it reaches zero, starting over at the delay.
    static bool TickRespawn(float& timer, float delay, bool anyAlive, float deltaTime);

protected:
    virtual void OnEnd(PreviewCombatContext&) {}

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
    // The battle's projectiles over the preview's enemies within `bounds`, with their trails; none
    // without the shared projectile or trail pool.
    static std::shared_ptr<ProjectileService> CreateProjectileService(PreviewCombatContext& context,
                                                                      const BoardBounds& bounds);

private:
    Engine::LifetimeToken _lifetime;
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
