#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/skills/patterns/IAttackPattern.h"
#include "game/contracts/GameForward.h"
#include "game/data/spawn/SkillSpawnRecords.h"

#include <random>
#include <string>
#include <vector>

namespace Quellmark {

class IExpandingAoEService;

class CircleAreaVfxFacade;
class EnemyFacade;

// A square strike of side range centred on each of the nearest enemies.
class MeleeRectAoEPattern final : public IAttackPattern
{
public:
    MeleeRectAoEPattern();

    bool Execute(const AttackContext& context) override;
    bool StrikesOnlyInRange() const override { return true; }
    bool IsPersistent() const override { return false; }

private:
    std::vector<Engine::Handle<EnemyFacade>> _targetBuffer;
};

// A cone of flame towards the nearest enemy, hottest near the firing position, with the research push.
class ConeFirePattern final : public IAttackPattern
{
public:
    static constexpr float NearDamageMultiplier = 1.5f;
    static constexpr float FarDamageMultiplier = 0.5f;
    static constexpr float KnockbackDuration = 0.4f;

    bool Execute(const AttackContext& context) override;
    bool StrikesOnlyInRange() const override { return true; }
    bool IsPersistent() const override { return false; }
};

// A standing circle of damage around the firing position that pulses on the skill's cooldown while the
// skill is held, with the research blast on its own timer. One circle at a time: a new activation
// replaces the previous one.
class BaseCenteredCircleAoEPattern final : public IPersistentAttackPattern
{
public:
    static constexpr float MinTickInterval = 0.1f;

    explicit BaseCenteredCircleAoEPattern(IPrefabPool<CircleAreaVfxFacade>& circleAreaVfxPool);

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return true; }
    void ActivatePersistent(const AttackContext& context) override;
    void UpdatePersistent(const AttackContext& context, float deltaTime) override;
    void DeactivatePersistent() override;

    bool HasView() const { return static_cast<bool>(_facade); }

private:
    void DespawnView();

    IPrefabPool<CircleAreaVfxFacade>& _circleAreaVfxPool;
    Engine::Handle<CircleAreaVfxFacade> _facade;
    std::string _effectKey;
    float _tickTimer = 0;
    float _tickInterval = 0;
    float _blastTimer = 0;
};

// Rings growing from the firing position through the expanding area service; with no expansion
// time, one circle at once.
class ExpandingCircleAoEPattern final : public IAttackPattern
{
public:
    static constexpr const char* Stage1KeySuffix = "_01";
    static constexpr const char* Stage2KeySuffix = "_02";
    static constexpr const char* ExtraWaveKeySuffix = "_03";
    static constexpr float Stage1Threshold = 0.3f;
    static constexpr float Stage2Threshold = 0.6f;
    static constexpr float StageInterval = 0.3f;
    static constexpr float Hit0Threshold = 0.071429f;
    static constexpr float Hit1Threshold = 0.5f;
    static constexpr float Hit2Threshold = 1.0f;
    // No ring's progress reaches it: the hit never happens.
    static constexpr float DisabledHitThreshold = 2.0f;

    explicit ExpandingCircleAoEPattern(IExpandingAoEService* expandingAoEService);

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return false; }

private:
    IExpandingAoEService* _expandingAoEService;
    // The ring being made, kept so that its keys are written into room they had: the service copies it.
    ExpandingAoESpawnData _ring;
};

// Tosses mines to points scattered around the firing position, each a golden angle on from the last.
class MinePattern final : public IAttackPattern
{
public:
    static constexpr float DefaultMineLifetime = 10.0f;
    static constexpr float ContactTriggerRadius = 0.4f;
    static constexpr float GoldenAngleDeg = 137.5f;
    static constexpr float AngleJitterDeg = 24.0f;
    static constexpr float MinScatterRangeRatio = 0.3f;
    static constexpr float MaxScatterRangeRatio = 0.8f;
    static constexpr float TossDurationSeconds = 0.45f;

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return false; }

    float ScatterAngleDeg() const { return _scatterAngleDeg; }

private:
    float _scatterAngleDeg = 0;
    // The mine being tossed, kept so that its keys are written into room they had: the pool copies it.
    MineSpawnData _mine;
};

// Lobs a snowball at the densest group of enemies, where it leaves a ground zone; with research,
// sometimes an ice black hole that pulls them in.
class SnowballZonePattern final : public IAttackPattern
{
public:
    static constexpr float SpawnHeightOffset = 1.5f;

    SnowballZonePattern();

    bool Execute(const AttackContext& context) override;
    bool StrikesOnlyInRange() const override { return true; }
    bool IsPersistent() const override { return false; }

private:
    std::mt19937 _rng;
};

} // namespace Quellmark
