#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>

namespace Quellmark {

class PsionicStormService;

// Voltman chains its lightning through a five-enemy cluster that stands left, then right, below it,
// and storms the bounty that holds still between them while it is electrocuted. Each cluster dies in
// about one cast; the next comes 1.5 seconds later on the other side.
class VoltmanPreviewScenario final : public UnitPreviewScenario<VoltmanPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 9;
    static constexpr float UnitBunkerDrop = -0.8f;
    static constexpr float CameraOffset = -1.2f;
    static constexpr float AssaultSpawnOffsetY = -1.5f;
    static constexpr std::int32_t ElectrocuteSubSkillId = 9002;
    static constexpr float ElectrocuteDurationOverride = 8.0f;

    // The bounty that stands between the clusters and holds still while electrocuted.
    static constexpr std::int32_t BountyId = 1;
    static constexpr std::int64_t BountyHp = 5000000;
    static constexpr float BountyHpFloorRatio = 0.15f;
    static constexpr PreviewEnemyKind Bounty{.Hp = BountyHp,
                                             .Motion = PreviewEnemyMotion::Hold,
                                             .Immortal = true,
                                             .HpFloorRatio = BountyHpFloorRatio,
                                             .StopWhenElectrocuted = true};
    static constexpr float BountyOffsetY = -2.0f;

    // Five standing enemies of about one lightning tick each, left and right in turn.
    static constexpr std::int32_t MobTag = 1;
    static constexpr float EnemyHpTickMultiplier = 4.5f;
    static constexpr PreviewEnemyKind ClusterEnemy{.Motion = PreviewEnemyMotion::Hold, .Tag = MobTag};
    static constexpr float ClusterOffsetX = 2.3f;
    static constexpr float ClusterOffsetY = -2.2f;
    static constexpr std::array<Engine::Vector2, 5> ClusterOffsets{
        {{0.0f, 0.0f}, {-0.7f, 0.45f}, {0.7f, 0.45f}, {-0.45f, -0.6f}, {0.45f, -0.6f}}};
    static constexpr float WaveRespawnDelay = 1.5f;

    float UnitBunkerOffsetY() const override { return UnitBunkerDrop; }
    float CameraOffsetY() const override { return CameraOffset; }
    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

    // The hit points of a cluster enemy: about one lightning tick of a unit of this base damage.
    static std::int64_t ClusterHp(float baseDamage);
    // -1 for the left, +1 for the right.
    float NextSide() const { return _nextSide; }

protected:
    void OnEnd(PreviewCombatContext& context) override;

private:
    void SpawnCluster(PreviewCombatContext& context);

    std::shared_ptr<PsionicStormService> _storms;
    Engine::Vector2 _home;
    float _respawnTimer = WaveRespawnDelay;
    float _nextSide = -1.0f;
};

} // namespace Quellmark
