#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Transform;
}

namespace Quellmark {
class EnemyModel;
struct DamagePayload;
struct ProjectileSpawnData;
} // namespace Quellmark

namespace Quellmark::Contracts {

// One enemy of the board as a mode's battle services see it, taken at one moment.
struct ArenaEnemySnapshot
{
    std::int32_t InstanceId = 0;
    Engine::Vector2 Position;
    // Never empty in a snapshot.
    std::shared_ptr<EnemyModel> Model;
    bool IsMindControlled = false;
};

// The pointer as a mode's aim reads it in one frame.
struct ArenaPointerState
{
    bool IsPressed = false;
    bool PressedThisFrame = false;
    // Whether the pointer is over an element of the interface.
    bool IsOverUi = false;
    // Where the pointer is in the world, through the main camera; none without a camera.
    std::optional<Engine::Vector2> WorldPosition;
};

// The battle board as a mode's own battle services use it beyond the wave board: the bunker, its gun
// and the camera, the live enemies, direct hits and projectiles, the units' mana and the bunker's
// shield, and the pointer. Without a bunker, gun or camera the answers are none and the orders do
// nothing.
class IBattleArena
{
public:
    virtual ~IBattleArena() = default;

    virtual Engine::Vector2 BunkerPosition() const = 0;
    virtual float EnemySpawnRadius() const = 0;
    virtual Engine::Vector2 DefaultProjectileDirection() const = 0;
    // 0 puts the camera back at its own height.
    virtual void ApplyCameraPositionY(float y) = 0;
    // What the main camera shows of the world; none without a camera.
    virtual std::optional<WorldRect> VisibleWorldRect() const = 0;
    virtual ArenaPointerState ReadPointer() const = 0;

    // Every active enemy that is alive and has a model, in the spawner's order; `into` is emptied first.
    virtual void CollectLiveEnemies(std::vector<ArenaEnemySnapshot>& into) const = 0;
    // The enemy that the weapon's aim mode picks among the targetable ones within `range`: alive, not
    // mind-controlled, stealthed or airborne.
    virtual std::optional<ArenaEnemySnapshot> SelectTarget(AimMode mode, Engine::Vector2 origin, float range) = 0;
    // The enemy's transform, for effects that follow it; none once it is gone.
    virtual Engine::Handle<Engine::Transform> EnemyTransform(std::int32_t instanceId) const = 0;
    // Answers the damage dealt.
    virtual std::int32_t ApplyDirectDamage(const std::shared_ptr<EnemyModel>& target, const DamagePayload& payload) = 0;
    virtual void SpawnProjectile(const ProjectileSpawnData& data) = 0;

    // Whether the bunker is still landing at the start of the run.
    virtual bool IsBunkerLanding() const = 0;
    virtual std::optional<Engine::Vector2> MuzzlePosition() const = 0;
    virtual Engine::Handle<Engine::Transform> MuzzleTransform() const = 0;
    virtual void AimMuzzle(Engine::Vector2 worldPoint) = 0;
    virtual void PlayMuzzleRecoil() = 0;

    // The battle's pooled effects.
    virtual IVfxService& Effects() = 0;
    // A damage number in the element's style.
    virtual void ShowDamageNumber(std::int32_t damage, Engine::Vector2 position, ElementType element) = 0;

    virtual void GrantBunkerShield(std::int32_t layers) = 0;
    virtual void BoostRandomUnitManaRecovery(float multiplier) = 0;
    virtual void FillAllUnitsMana() = 0;
};

} // namespace Quellmark::Contracts
