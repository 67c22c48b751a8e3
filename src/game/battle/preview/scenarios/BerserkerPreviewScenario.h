#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"

#include <array>

namespace Quellmark {

class BerserkerTapDancerHandler;

// One fixed in-battle upgrade level, for the berserker's Ragnarok to read; nothing can change it.
class BerserkerPreviewUpgradeLevel final : public IInGameUnitUpgradeService
{
public:
    // A level below 2 reads as 1.
    explicit BerserkerPreviewUpgradeLevel(std::int32_t level);

    std::int32_t CurrentLevel() const override { return _level; }
    std::int32_t EffectiveLevel() const override { return _level; }
    std::int32_t MaxLevel() const override { return _level; }
    std::int32_t NextGasCost() const override { return 0; }
    UpgradeCurrencyType NextCostCurrency() const override { return UpgradeCurrencyType{}; }
    bool CanUpgrade() const override { return false; }
    bool TryUpgrade() override { return false; }
    bool TryGrantFreeLevel() override { return false; }
    void ResetToBaseline() override {}
    void SetExternalBonus(std::int32_t) override {}

private:
    std::int32_t _level;
};

// The berserker fights ever tougher bounties that walk in to six places around it, faster and faster;
// with six on the field the oldest falls to make room. Its Ragnarok never ends, and the pace starts over
// whenever its tap-dance stack runs out.
class BerserkerPreviewScenario final : public UnitPreviewScenario<BerserkerPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 7;
    static constexpr float AssaultHomeOffsetY = 1.5f;
    static constexpr float ManaAmountOverride = 20.0f;
    static constexpr float SkillRangeOverride = 2.4f;

    // Ragnarok at a fixed in-battle level, lasting for good.
    static constexpr std::int32_t RagnarokSubSkillId = 7003;
    static constexpr std::int32_t RagnarokUpgradeLevel = 5;
    static constexpr float InfiniteDuration = 1000000000.0f;

    // Each bounty has 3000 more hit points than the toughest on the field, and never falls by itself.
    static constexpr std::int64_t BaseBountyHp = 30000;
    static constexpr std::int64_t BountyHpStep = 3000;
    static constexpr float HpFloorRatio = 0.2f;
    static constexpr float BountyMoveSpeed = 0.6f;
    static constexpr float SlotStopDistance = 0.15f;
    static constexpr PreviewEnemyKind Bounty{
        .MoveSpeed = BountyMoveSpeed, .StopDistance = SlotStopDistance, .Immortal = true, .HpFloorRatio = HpFloorRatio};
    static constexpr std::array<std::int32_t, 6> BountyIds{1, 2, 3, 4, 5, 6};

    // The pace of the bounties: faster with each one, down to the least interval.
    static constexpr float InitialSpawnInterval = 6.0f;
    static constexpr float SpawnIntervalDecay = 0.85f;
    static constexpr float MinSpawnInterval = 2.5f;
    static constexpr std::int32_t MaxConcurrentBounties = 6;

    // Six places on an ellipse around the stage's middle; each bounty walks in from farther out.
    static constexpr float SlotRadiusX = 1.8f;
    static constexpr float SlotRadiusY = 1.5f;
    static constexpr float SpawnRadiusScale = 1.6f;
    static constexpr std::array<float, 6> SlotAngles{240, 340, 160, 300, 20, 200};

    // Above the stage camera's middle.
    Engine::Vector2 ResolveUnitBunkerPosition(const UnitCombatPreviewStageView& stage) const override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

    float SpawnInterval() const { return _spawnInterval; }

protected:
    void OnEnd(PreviewCombatContext& context) override;
    void OnEnemyDied(const PreviewEnemy& enemy) override;

private:
    void SendBounty(PreviewCombatContext& context);
    std::int64_t NextHp(const PreviewCombatContext& context) const;
    void KillOldest(PreviewCombatContext& context);

    std::array<bool, SlotAngles.size()> _slotTaken{};
    std::shared_ptr<BerserkerPreviewUpgradeLevel> _upgradeLevel;
    std::shared_ptr<BerserkerTapDancerHandler> _tapDancer;
    Engine::Vector2 _center;
    float _spawnInterval = InitialSpawnInterval;
    float _spawnTimer = 0;
    std::int32_t _spawnCount = 0;
    std::int32_t _lastStack = 0;
};

} // namespace Quellmark
