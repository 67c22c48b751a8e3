#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"
#include "game/contracts/UnitCommonModifiers.h"

#include <array>

namespace Quellmark {

class ProjectileService;

// The medic supports Torch and the assassin, who stand below the stage's middle with mobs coming up
// their lanes, and heals the bunker that an unkillable bounty keeps hitting; its own mana comes six
// times as fast, the allies' a hundred times slower, so that its support shows.
class MedicPreviewScenario final : public UnitPreviewScenario<MedicPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 5;
    static constexpr std::int32_t BunkerHealSubSkillId = 5003;
    static constexpr std::int32_t ManaRestoreSubSkillId = 5006;
    static constexpr std::int32_t BlindSubSkillId = 5009;
    static constexpr float BlindDurationOverride = 5.0f;

    // The medic's mana comes six times as fast; the allies' a hundred times slower, and they stand still
    // and see nothing, so that what fills their mana is the medic.
    static constexpr float MedicManaRecoveryMultiplier = 6.0f;
    static constexpr float AllyManaRecoveryMultiplier = 0.01f;
    static constexpr UnitCommonModifiers MedicModifiers{.AttackSpeedMultiplier = MedicManaRecoveryMultiplier};
    static constexpr UnitCommonModifiers AllyModifiers{.AttackSpeedMultiplier = AllyManaRecoveryMultiplier,
                                                       .DetectRangeMultiplier = 0.0f};
    static constexpr float AllyManaAmountOverride = 5.0f;

    // The two allies, left and right below the stage's middle, each with the mobs of its lane.
    static constexpr std::int32_t TorchUnitId = 1;
    static constexpr std::int32_t NinjaUnitId = 2;
    static constexpr float AllyOffsetX = 1.9f;
    static constexpr float AllyOffsetY = -1.5f;
    static constexpr std::int32_t TagTorchLane = 0;
    static constexpr std::int32_t TagNinjaLane = 1;

    // A lane's mobs walk up from below the view to just below their ally.
    static constexpr std::int64_t TorchLaneMobHp = 2600;
    static constexpr std::int64_t NinjaLaneMobHp = 7000;
    static constexpr float MobMoveSpeed = 1.4f;
    static constexpr float MobStopDistance = 0.25f;
    static constexpr PreviewEnemyKind Mob{.MoveSpeed = MobMoveSpeed, .StopDistance = MobStopDistance};
    static constexpr float MobSpawnBelowView = 0.3f;
    static constexpr float MobStopBelowAlly = 0.2f;
    static constexpr float MobSpawnInterval = 1.2f;
    static constexpr std::int32_t MobPerLaneCap = 3;

    // One unkillable bounty that walks up beside the bunker and keeps hitting it.
    static constexpr std::int32_t BountyId = 1;
    static constexpr std::int32_t TagBounty = 2;
    static constexpr std::int64_t BountyHp = 400000;
    static constexpr float BountyMoveSpeed = 0.8f;
    static constexpr float BountyHpFloorRatio = 0.5f;
    static constexpr float BountyStopDistance = 0.2f;
    static constexpr PreviewEnemyKind Bounty{.Hp = BountyHp,
                                             .MoveSpeed = BountyMoveSpeed,
                                             .StopDistance = BountyStopDistance,
                                             .Immortal = true,
                                             .HpFloorRatio = BountyHpFloorRatio,
                                             .Tag = TagBounty};
    static constexpr Engine::Vector2 BountyTargetFromStage{-1.6f, -0.8f};
    static constexpr Engine::Vector2 BountySpawnFromTarget{-2.4f, 0.0f};

    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

protected:
    void OnEnd(PreviewCombatContext& context) override;
    void OnEnemyDied(const PreviewEnemy& enemy) override;

private:
    struct Lane
    {
        std::int32_t AllyId = 0;
        std::int64_t MobHp = 0;
        Engine::Vector2 Home;
        bool Placed = false;
        float Timer = 0;
        std::int32_t Mobs = 0;
    };

    bool PlaceAlly(PreviewCombatContext& context, const Lane& lane) const;
    void SendBounty(PreviewCombatContext& context);
    void SpawnMob(PreviewCombatContext& context, std::size_t lane);
    void BountyAttack(PreviewCombatContext& context, float deltaTime);

    std::shared_ptr<ProjectileService> _projectiles;
    PreviewEnemy _bounty;
    Engine::Vector2 _bountyTarget;
    Engine::Vector2 _bountySpawn;
    std::array<Lane, 2> _lanes{};
};

} // namespace Quellmark
