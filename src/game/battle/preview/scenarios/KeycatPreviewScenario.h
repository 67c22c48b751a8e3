#pragma once

#include "game/battle/preview/scenarios/UnitPreviewScenarioBase.h"
#include "game/data/types/CombatTypes.h"

#include <array>
#include <vector>

namespace Quellmark {

class ExpandingAoEService;
class KeycatCopyElementView;
class ProjectileService;
class SkillElementRankTracker;
class SkillService;
struct KeycatCopyCastMessage;

// Nine points on the bottom and sides of the view that the keycat's enemies come in from, in turn.
class KeycatPreviewSpawnLayout final
{
public:
    static constexpr std::array<float, 5> BottomXRatios{0.5f, 0.2f, 0.8f, 0.35f, 0.65f};
    static constexpr std::array<float, 2> SideYRatios{0.15f, 0.4f};

    KeycatPreviewSpawnLayout() = default;
    KeycatPreviewSpawnLayout(const Engine::Rect& view, float inset);

    const std::vector<Engine::Vector2>& Points() const { return _points; }
    // The point at the cursor; the cursor moves on and wraps.
    Engine::Vector2 Next();

private:
    std::vector<Engine::Vector2> _points;
    std::size_t _cursor = 0;
};

// The keycat copies fire, ice and thunder in turn and casts each with the player's own skill levels,
// at a ring of light enemies that converge from the view's edges and stop at five distances from the
// middle.
class KeycatPreviewScenario final : public UnitPreviewScenario<KeycatPreviewScenario>
{
public:
    static constexpr std::int32_t UnitId = 11;
    static constexpr float UnitBunkerDrop = -0.2f;
    static constexpr float ProjectileBoundsRadius = 10.0f;

    // Light enemies that come in from the view's edges and stop on a ring of five radii.
    static constexpr std::int64_t EnemyHp = 180;
    static constexpr float EnemyMoveSpeed = 1.5f;
    static constexpr PreviewEnemyKind RingEnemy{.Hp = EnemyHp, .MoveSpeed = EnemyMoveSpeed};
    static constexpr float SpawnInterval = 0.3f;
    static constexpr std::int32_t MaxAliveEnemies = 16;
    static constexpr float SpawnInset = 0.35f;
    static constexpr float RingRadiusMin = 1.1f;
    static constexpr float RingRadiusMax = 3.0f;
    static constexpr std::int32_t RingRadiusSteps = 5;

    // The copied elements in turn, and how long each waits before the next is copied.
    static constexpr std::array<ElementType, 3> ElementCycle{ElementType::Fire, ElementType::Ice, ElementType::Thunder};
    static constexpr float RecastDelayFire = 3.2f;
    static constexpr float RecastDelayIce = 4.3f;
    static constexpr float RecastDelayThunder = 5.0f;

    KeycatPreviewScenario();
    ~KeycatPreviewScenario() override;

    float UnitBunkerOffsetY() const override { return UnitBunkerDrop; }
    void CreateServices(PreviewCombatContext& context, PreviewUnitServiceDeps& deps) override;
    void Begin(PreviewCombatContext& context) override;
    void Tick(PreviewCombatContext& context, float deltaTime) override;

    ElementType CurrentElement() const { return ElementCycle[_elementIndex]; }
    bool AwaitingCopyCast() const { return _awaitingCopyCast; }
    const KeycatPreviewSpawnLayout& Layout() const { return _layout; }

protected:
    void OnEnd(PreviewCombatContext& context) override;

private:
    void ApplyElement(ElementType element);
    void SpawnRingEnemy(PreviewCombatContext& context);
    void OnCopyCast(const KeycatCopyCastMessage& message);

    KeycatPreviewSpawnLayout _layout;
    std::shared_ptr<SkillElementRankTracker> _rankTracker;
    Engine::Handle<KeycatCopyElementView> _copyElementView;

    // The skill firing of the copied element, with what it fires through; none without the player's
    // skill collection and research. The stand-ins outlive the services.
    std::shared_ptr<void> _skillSupport;
    std::shared_ptr<ProjectileService> _projectiles;
    std::shared_ptr<ExpandingAoEService> _expandingAoEs;
    std::shared_ptr<SkillService> _skills;

    std::size_t _elementIndex = 0;
    std::int32_t _elementSequence = 1;
    std::int32_t _ringStep = 0;
    float _spawnTimer = SpawnInterval;
    float _recastTimer = 0;
    bool _awaitingCopyCast = false;
};

} // namespace Quellmark
