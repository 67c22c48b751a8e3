/*
 * Pairs each pooled projectile view with the flight state the service keeps for it, and puts the
 * tick base class between the public calls and the work. Update and DespawnAll go through
 * RunUpdate and RequestClearAll, while UpdateInternal and ClearAllInternal hold the actual steps.
 * A clear asked for during a tick is noticed through ClearPending, so the tick can stop early.
 */
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/core/ReentrantTickService.h"
#include "game/battle/skills/objects/ISpinningShurikenService.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/CombatTypes.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class BoardBounds;
class CameraController;
class ICombatService;
class ProjectileFacade;

// Keeps the assassin's spinning shurikens: projectile views moved here, never by the projectile
// service. Each flies for its lifetime, bounces back from the arena's rim and from the visible screen,
// and hits an enemy each time the enemy enters its circle.
class SpinningShurikenService final : public ReentrantTickService, public ISpinningShurikenService
{
public:
    static constexpr std::string_view PrefabKey = "Prefabs/VFX/VFX_Ninja_Rotation_Trail";
    // Room reserved up front, not a limit: a fifth shuriken just makes the list grow.
    static constexpr std::size_t InitialActiveCapacity = 4;

    // One shuriken in flight. It can be moved but not copied, as it owns its overlap set.
    struct ActiveShuriken
    {
        Engine::Handle<ProjectileFacade> Facade;
        // Units per second, direction and speed in one; a bounce replaces it.
        Engine::Vector2 Velocity;
        // Seconds left; the entry is removed at the end of the tick that brings it to 0 or below.
        float RemainingLife = 0;
        // Ids of the enemies inside the circle after the last hit test. Held by pointer so that
        // the set can move to the pool and back without being rebuilt.
        std::unique_ptr<std::unordered_set<std::int32_t>> CurrentlyOverlapping;
    };

    // Every collaborator but the pool, the combat and the text service may be absent.
    SpinningShurikenService(IPrefabPool<ProjectileFacade>& pool, ICombatService& combatService,
                            Contracts::IDamageTextService* damageTextService, const BoardBounds* boardBounds,
                            const CameraController* cameraController, const Contracts::IRelicService* relicService,
                            const Tavrik::DataExtensions::IConfigsProvider* configsProvider);
    ~SpinningShurikenService() override;

    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(_active.size()); }
    void Spawn(Engine::Vector2 spawnPosition, Engine::Vector2 initialDirection, float speed, float lifetime,
               std::int32_t damage, std::int32_t sourceUnitConfigId, bool canSeeStealth, bool canAttackAir) override;
    // Does nothing while no shuriken is in flight.
    void Update(float deltaTime) override;
    void DespawnAll() override { RequestClearAll(); }
    int PurgeInCone(const ConeArea& area) override;

protected:
    void UpdateInternal(float deltaTime) override;
    void ClearAllInternal() override;

private:
    ElementType ElementOf(std::int32_t sourceUnitConfigId);
    void Move(ActiveShuriken& shuriken, float deltaTime);
    void Bounce(ActiveShuriken& shuriken, const std::optional<Engine::Rect>& visible);
    void Hits(ActiveShuriken& shuriken);
    // Shifts the later entries down by one, so a loop that calls it must run from the end.
    void Remove(std::size_t index);

    IPrefabPool<ProjectileFacade>& _pool;
    ICombatService& _combatService;
    Contracts::IDamageTextService* _damageTextService;
    const BoardBounds* _boardBounds;
    const CameraController* _cameraController;
    const Contracts::IRelicService* _relicService;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider;
    // Filled on first use per unit and not refreshed afterwards.
    std::unordered_map<std::int32_t, ElementType> _elementByUnitConfigId;
    std::vector<ActiveShuriken> _active;
    // Enemies found by the hit test now running; emptied at the start of each test and shared by
    // all shurikens.
    std::unordered_set<std::int32_t> _frameOverlapBuffer;
    std::vector<std::int32_t> _exitedIdScratch;
    // Emptied sets waiting for the next Spawn.
    std::vector<std::unique_ptr<std::unordered_set<std::int32_t>>> _overlapSetPool;
};

} // namespace Quellmark
