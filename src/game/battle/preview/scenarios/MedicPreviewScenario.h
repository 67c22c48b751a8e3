#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"
#include "game/contracts/UnitCommonModifiers.h"

#include <array>

namespace Quellmark {

class ProjectileService;
struct PreviewEnemyHandle;

// The medic supports Torch and the assassin, who stand below the stage's middle with mobs coming up
// their lanes, and heals the bunker that an unkillable bounty keeps hitting; its own mana comes six
// times as fast, the allies' a hundred times slower, so that its support shows.
class MedicPreviewScenario final : public UnitPreviewScenario<MedicPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 5;
    static constexpr std::int32_t TorchUnitId = 1;
    static constexpr std::int32_t NinjaUnitId = 2;
    static constexpr std::int32_t BountyId = 1;
    static constexpr std::int32_t BunkerHealSubSkillId = 5003;
    static constexpr std::int32_t ManaRestoreSubSkillId = 5006;
    static constexpr std::int32_t BlindSubSkillId = 5009;
    static constexpr float MedicManaRecoveryMultiplier = 6.0f;
    static constexpr float AllyManaRecoveryMultiplier = 0.01f;
    static constexpr UnitCommonModifiers MedicModifiers{.AttackSpeedMultiplier = MedicManaRecoveryMultiplier};
    static constexpr UnitCommonModifiers AllyModifiers{.AttackSpeedMultiplier = AllyManaRecoveryMultiplier,
                                                       .DetectRangeMultiplier = 0.0f};
    static constexpr float AllyManaAmountOverride = 5.0f;
    static constexpr float BlindDurationOverride = 5.0f;
    static constexpr float AllyOffsetX = 1.9f;
    static constexpr float AllyOffsetY = -1.5f;
    static constexpr float MobSpawnBelowView = 0.3f;
    static constexpr float MobStopBelowAlly = 0.2f;
    static constexpr std::int64_t TorchLaneMobHp = 2600;
    static constexpr std::int64_t NinjaLaneMobHp = 7000;
    static constexpr float MobMoveSpeed = 1.4f;
    static constexpr float MobSpawnInterval = 1.2f;
    static constexpr std::int32_t MobPerLaneCap = 3;
    static constexpr float MobStopDistance = 0.25f;
    static constexpr Engine::Vector2 BountyTargetFromStage{-1.6f, -0.8f};
    static constexpr Engine::Vector2 BountySpawnFromTarget{-2.4f, 0.0f};
    static constexpr float BountyMoveSpeed = 0.8f;
    static constexpr std::int64_t BountyHp = 400000;
    static constexpr float BountyHpFloorRatio = 0.5f;
    static constexpr float BountyStopDistance = 0.2f;
    static constexpr std::int32_t TagTorchLane = 0;
    static constexpr std::int32_t TagNinjaLane = 1;
    static constexpr std::int32_t TagBounty = 2;

    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

protected:
    void OnEnd(PreviewCombatContext& context) override;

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
    void SpawnBounty(PreviewCombatContext& context);
    void SpawnMob(PreviewCombatContext& context, std::size_t lane);
    void BountyAttack(PreviewCombatContext& context, float deltaTime);
    void OnDied(const std::shared_ptr<PreviewEnemyHandle>& enemy);

    std::shared_ptr<ProjectileService> _projectiles;
    std::shared_ptr<PreviewEnemyHandle> _bounty;
    Engine::Vector2 _bountyTarget;
    Engine::Vector2 _bountySpawn;
    std::array<Lane, 2> _lanes{};
};

} // namespace Quellmark
