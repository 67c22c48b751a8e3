#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>

namespace Quellmark {

class ProjectileService;
class ShadowCloneService;
class SpinningShurikenService;

// The assassin stands below the stage's middle and throws at five sturdy targets close by while seven
// slow roamers drift through the lower view; one spinning shuriken is always in the air.
class NinjaPreviewScenario final : public UnitPreviewScenario<NinjaPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 2;
    static constexpr float UnitBunkerDrop = -0.3f;
    static constexpr float AssaultHomeOffsetY = -1.5f;

    // Five sturdy targets that stand close to the stage's middle, one a slot.
    static constexpr std::int64_t CloseEnemyHp = 12000;
    static constexpr std::array<Engine::Vector2, 5> CloseSlotOffsets{
        {{0.0f, 0.1f}, {-0.9f, -0.25f}, {0.9f, -0.25f}, {-1.7f, -0.75f}, {1.7f, -0.75f}}};
    static constexpr float CloseSlotFirstSpawnDelay = 0.3f;
    static constexpr float CloseSlotRespawnDelay = 1.1f;
    static constexpr PreviewEnemyKind CloseTarget{
        .Hp = CloseEnemyHp, .ShowHpBar = true, .Motion = PreviewEnemyMotion::Hold};

    // Seven roamers that drift towards the unit and stop well short of it.
    static constexpr std::int32_t TagRoamer = -1;
    static constexpr std::int64_t RoamerHp = 2500;
    static constexpr float RoamerMoveSpeed = 0.28f;
    static constexpr float RoamerStopDistance = 5.6f;
    static constexpr PreviewEnemyKind Roamer{
        .Hp = RoamerHp, .MoveSpeed = RoamerMoveSpeed, .StopDistance = RoamerStopDistance, .Tag = TagRoamer};
    static constexpr std::int32_t RoamerTargetCount = 7;
    static constexpr float RoamerRefillInterval = 0.6f;

    // Where the roamers come from: at least this far from the unit's home, found within the attempts.
    static constexpr float RoamerMinDistanceFromUnit = 4.2f;
    static constexpr std::int32_t RoamerSpawnAttempts = 12;
    static constexpr float RoamerSpeedMulMin = 0.8f;
    static constexpr float RoamerSpeedMulMax = 1.3f;

    // The roamers' area: the view less these insets, up to below the stage's middle.
    static constexpr float RoamerAreaHorizontalInset = 0.45f;
    static constexpr float RoamerAreaBottomInset = 0.3f;
    static constexpr float RoamerAreaTopLocalY = -2.4f;

    // The spinning shuriken that is kept in the air, at its sub-skill's speed and damage.
    static constexpr std::int32_t SpinningShurikenSubSkillId = 2003;
    static constexpr float ShurikenFirstSpawnDelay = 0.6f;
    static constexpr float ShurikenRespawnDelay = 0.25f;
    static constexpr float ShurikenLifetime = 6.0f;
    static constexpr float ShurikenAimJitterDeg = 12.0f;
    static constexpr float ShurikenFallbackSpeed = 6.0f;
    static constexpr float ShurikenFallbackDamageMultiplier = 1.5f;

    // The triple throw, and the shadow clones, which stand this close.
    static constexpr std::int32_t TripleThrowSubSkillId = 2004;
    static constexpr std::int32_t ShadowCloneSubSkillId = 2012;
    static constexpr float CloneStandOffset = 0.4f;
    static constexpr float LateProjectileSweepDelay = 1.0f;

    float UnitBunkerOffsetY() const override { return UnitBunkerDrop; }
    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

protected:
    void OnEnd(PreviewCombatContext& context) override;
    void OnEnemyDied(const PreviewEnemy& enemy) override;

private:
    struct CloseSlot
    {
        PreviewEnemy Enemy;
        float Timer = 0;
    };

    void CacheShuriken(PreviewCombatContext& context);
    void SpawnRoamer(PreviewCombatContext& context);
    void SpawnCloseTarget(PreviewCombatContext& context, std::size_t slot);
    void KeepShurikenFlying(PreviewCombatContext& context, float deltaTime);
    void RefillCloseSlots(PreviewCombatContext& context, float deltaTime);
    void RefillRoamers(PreviewCombatContext& context, float deltaTime);

    std::array<CloseSlot, CloseSlotOffsets.size()> _closeSlots{};
    std::int32_t _roamerCount = 0;
    float _roamerRefillTimer = 0;
    float _shurikenTimer = ShurikenFirstSpawnDelay;
    Engine::Vector2 _home;
    Engine::Rect _roamerArea;

    std::int32_t _shurikenDamage = 0;
    float _shurikenSpeed = ShurikenFallbackSpeed;
    bool _canDetectStealth = false;
    bool _canAttackAir = false;

    std::shared_ptr<ProjectileService> _projectiles;
    std::shared_ptr<SpinningShurikenService> _shurikens;
    std::shared_ptr<ShadowCloneService> _clones;
};

} // namespace Quellmark
