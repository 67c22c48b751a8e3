#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"

#include <array>

namespace Quellmark {

// The miner fills its mana every 2.2 seconds and casts, its runs alternating between minerals only and
// minerals with gas; after each cast the haul of the run that ended travels to the bunker in two steps.
// Two patrols cross the bottom of the view to give it something to stand near.
class ScvPreviewScenario final : public UnitPreviewScenario<ScvPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 3;
    static constexpr float UnitBunkerDropFromStage = 0.6f;

    // The mining run: the script fills the mana over a cycle; the unit's own regeneration never counts.
    static constexpr std::int32_t GasMiningSubSkillId = 3003;
    static constexpr float CyclePeriod = 2.2f;
    static constexpr float ManaAmountOverride = 100000.0f;

    // The haul's way from the unit to the bunker, in two steps.
    static constexpr float StationedSpawnOffsetY = -1.8f;
    static constexpr float MineralGetVerticalOffset = 0.5f;
    static constexpr float DualVfxHorizontalOffset = 0.25f;
    static constexpr float BunkerReceiveOffsetY = -0.7f;
    static constexpr float DeliveryStepInterval = 0.28f;
    static constexpr std::int32_t DeliveryStepCount = 2;

    // Two patrols that cross the bottom of the view, each in its lane, and start again at the near edge.
    static constexpr std::int32_t PatrolEnemyConfigId = EnemyConfigId;
    static constexpr float PatrolMoveSpeed = 0.7f;
    static constexpr float PatrolEdgeMargin = 0.9f;
    static constexpr float PatrolArriveDistance = 0.15f;
    static constexpr PreviewEnemyKind Patrol{.MoveSpeed = PatrolMoveSpeed, .StopDistance = PatrolArriveDistance * 0.5f};
    static constexpr std::array<float, 2> PatrolLaneYFromBottom{0.75f, 1.45f};
    static constexpr std::array<float, 2> PatrolInitialProgress{0.15f, 0.42f};

    float UnitBunkerOffsetY() const override { return -UnitBunkerDropFromStage; }
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

    // Whether the run that the next cast starts rolls gas.
    bool GasCycle() const { return _gasCycle; }
    std::int32_t DeliveryStep() const { return _deliveryStep; }

private:
    void SpawnPatrol(PreviewCombatContext& context, std::int32_t lane, float progress) const;
    void TickMiningCycle(PreviewCombatContext& context, float deltaTime);
    void TickDelivery(PreviewCombatContext& context, float deltaTime);
    void TickPatrols(PreviewCombatContext& context) const;

    bool _gasCycle = false;
    bool _castArmed = false;
    bool _deliveryGas = false;
    std::int32_t _deliveryStep = DeliveryStepCount;
    float _deliveryTimer = 0;
    Engine::Vector2 _deliveryStart;
    Engine::Vector2 _deliveryEnd;
};

} // namespace Quellmark
