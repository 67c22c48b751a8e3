#pragma once

#include "game/battle/preview/scenarios/DarkPriestPreviewEngagement.h"
#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>

namespace Quellmark {

class VoidSpawnService;

// The dark priest stands above a stream of enemies walking up from the bottom of the view: it calls
// voidlings every 2.2 seconds while fewer than ten live, and turns enemies against their own, who die
// when the control ends. Enemies below the view's edge cannot die before they walk in.
class DarkPriestPreviewScenario final : public UnitPreviewScenario<DarkPriestPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 6;
    static constexpr float UnitBunkerDrop = -0.4f;
    static constexpr float CameraOffset = -0.7f;
    static constexpr float MindControlSearchRange = 3.0f;

    // The forced casts, which call voidlings while fewer than ten live.
    static constexpr float CastInterval = 2.2f;
    static constexpr std::int32_t VoidlingSoftCap = 10;
    static constexpr std::int32_t BunkerMaxHpForVoidlingHp = 4000;

    // The sub-skill values forced in: a short voidling reach, a long control and a narrow multi-dominate.
    static constexpr std::int32_t VoidlingSubSkillId = 6000;
    static constexpr float VoidlingAttackRange = 1.0f;
    static constexpr std::int32_t MindControlSubSkillId = 6006;
    static constexpr float MindControlDuration = 8.0f;
    static constexpr std::int32_t MultiDominateSubSkillId = 6012;
    static constexpr float MultiDominateRadius = 0.3f;

    // Voidlings appear close around the unit and die once they wander off the view.
    static constexpr float VoidlingSpawnMinDistance = 0.4f;
    static constexpr float VoidlingSpawnMaxDistance = 1.2f;
    static constexpr float VoidlingOffscreenMargin = 0.2f;

    // Every enemy of the stream, which walks up to the bunker.
    static constexpr std::int64_t EnemyHp = 4000;
    static constexpr std::int32_t EnemyAttackDamage = 55;
    static constexpr float EnemyAttackInterval = 0.9f;
    static constexpr float EnemyMoveSpeed = 0.42f;
    static constexpr float OffscreenHpFloorRatio = 0.5f;
    static constexpr PreviewEnemyKind StreamEnemy{.Hp = EnemyHp,
                                                  .MoveSpeed = EnemyMoveSpeed,
                                                  .StopDistance = DarkPriestPreviewEngagement::BunkerStopDistance,
                                                  .HpFloorRatio = OffscreenHpFloorRatio};
    static constexpr float EnemySpeedMulMin = 0.8f;
    static constexpr float EnemySpeedMulMax = 1.25f;

    // The stream comes in from below the view while fewer than eleven hostiles live; below the engage
    // line an enemy cannot die.
    static constexpr float SpawnInterval = 0.65f;
    static constexpr std::int32_t HostileCap = 11;
    static constexpr float SpawnHalfWidth = 3.4f;
    static constexpr float SpawnInsetFromViewBottom = 0.6f;
    static constexpr float EnemyEngageInset = 0.3f;
    static constexpr std::array<Engine::Vector2, 5> InitialOffsets{
        {{-1.6f, -1.6f}, {1.4f, -1.9f}, {-0.3f, -2.4f}, {2.6f, -2.8f}, {-2.8f, -3.0f}}};

    float UnitBunkerOffsetY() const override { return UnitBunkerDrop; }
    float CameraOffsetY() const override { return CameraOffset; }
    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

protected:
    void OnEnd(PreviewCombatContext& context) override;
    void OnEnemyDied(const PreviewEnemy& enemy) override;

private:
    void SpawnStreamEnemy(PreviewCombatContext& context, Engine::Vector2 position) const;
    void CullOffscreenVoidlings() const;
    std::int32_t LiveVoidlings() const;
    // The number of hostile enemies.
    std::int32_t StepEnemies(PreviewCombatContext& context, float deltaTime) const;

    std::shared_ptr<VoidSpawnService> _voidlings;
    Engine::Vector2 _spawnCenter;
    Engine::Rect _voidlingAliveRect;
    float _engageY = 0;
    float _castTimer = 0;
    float _spawnTimer = SpawnInterval;
    float _pointTargetRange = 0;
};

} // namespace Quellmark
