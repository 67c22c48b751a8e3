#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>
#include <span>
#include <vector>

namespace Quellmark {

class IcicleFacade;
class IcicleProjectileService;
class SnowballProjectileService;
class SnowballRollingFacade;

// The snowbee rolls its snowball into a five-enemy cluster of 1 hit point below the stage's middle,
// fenced by three arcs of standing, unkillable targets that the ball and its icicles keep hitting. A
// cast waits for the whole cluster; the cluster comes back 1.4 seconds after it is gone, and the arcs
// heal to full with it.
class SnowbeePreviewScenario final : public UnitPreviewScenario<SnowbeePreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 4;
    static constexpr float UnitBunkerLift = 0.5f;
    static constexpr float SkillRangeOverride = 6.1f;

    // Five enemies of one hit point below the stage's middle; they come back together.
    static constexpr std::int32_t TagCluster = 1;
    static constexpr std::int64_t ClusterHp = 1;
    static constexpr PreviewEnemyKind ClusterEnemy{
        .Hp = ClusterHp, .Motion = PreviewEnemyMotion::Hold, .Tag = TagCluster};
    static constexpr Engine::Vector2 ClusterCenterOffset{0.0f, -1.3f};
    static constexpr std::array<Engine::Vector2, 5> ClusterOffsets{
        {{0.0f, 0.0f}, {-0.45f, 0.25f}, {0.45f, 0.25f}, {-0.45f, -0.3f}, {0.45f, -0.3f}}};
    static constexpr float ClusterRespawnDelay = 1.4f;

    // Three arcs of standing targets around the cluster that never fall.
    static constexpr std::int32_t TagRing = 2;
    static constexpr std::int64_t RingHp = 40000;
    static constexpr float RingHpFloorRatio = 0.6f;
    static constexpr PreviewEnemyKind RingEnemy{.Hp = RingHp,
                                                .ShowHpBar = true,
                                                .Motion = PreviewEnemyMotion::Hold,
                                                .Immortal = true,
                                                .HpFloorRatio = RingHpFloorRatio,
                                                .Tag = TagRing};
    static constexpr float Ring1Radius = 1.55f;
    static constexpr std::array<float, 7> Ring1AnglesDeg{180, 210, 240, 270, 300, 330, 0};
    static constexpr float Ring2Radius = 3.15f;
    static constexpr std::array<float, 7> Ring2AnglesDeg{195, 220, 245, 270, 295, 320, 345};
    static constexpr float Ring3Radius = 3.5f;
    static constexpr std::array<float, 7> Ring3AnglesDeg{200, 223, 246, 270, 294, 317, 340};

    SnowbeePreviewScenario();
    ~SnowbeePreviewScenario() override;

    float UnitBunkerOffsetY() const override { return UnitBunkerLift; }
    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

protected:
    void OnEnd(PreviewCombatContext& context) override;

private:
    void SpawnRing(PreviewCombatContext& context, float radius, std::span<const float> anglesDeg);
    void SpawnCluster(PreviewCombatContext& context) const;

    std::vector<PreviewEnemy> _ring;
    // Stand in for a shared pool that is missing: its services then spawn nothing. They outlive the
    // services.
    std::shared_ptr<void> _emptyPools;
    std::shared_ptr<IcicleProjectileService> _icicles;
    std::shared_ptr<SnowballProjectileService> _snowballs;
    Engine::Vector2 _clusterCenter;
    float _respawnTimer = ClusterRespawnDelay;
};

} // namespace Quellmark
