/*
 * Puts one interface in front of the services that a battle mode needs, so the mode depends on the
 * arena and not on each of them. The services arrive together in one struct, which the arena
 * copies; the copy holds references and pointers, so the arena owns none of them and they must
 * outlive it.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IBattleArena.h"

namespace Quellmark {

// Names are enough here, since the struct below holds these types by reference or pointer alone;
// the .cpp includes the definitions it calls into.
class BoardBounds;
class CameraController;
class ICombatService;
class IEnemySpawnerService;
class IPlayerMuzzleService;
class IProjectileService;
class IUnitService;

// The battle's board, spawner, combat, projectiles, bunker gun and units, as a mode's own battle
// services use them. The camera may be absent.
class BattleArena final : public Contracts::IBattleArena
{
public:
    // References mark what is required and have to be bound when the struct is made; pointers that
    // default to null mark what may be left out. Designated initialisers must follow the order of
    // declaration.
    struct Services
    {
        BoardBounds& Board;
        // When null, camera moves do nothing, the visible rectangle is empty and the pointer state
        // carries no world position.
        CameraController* Camera = nullptr;
        IEnemySpawnerService& Spawner;
        ICombatService& Combat;
        IProjectileService& Projectiles;
        IPlayerMuzzleService& Muzzle;
        IUnitService& Units;
        Contracts::IVfxService& Effects;
        // May be absent: then no number shows.
        Contracts::IDamageTextService* DamageTexts = nullptr;
        // Drawn on for AimMode::RandomEnemy; the other modes do not take it.
        Tavrik::Services::IRngService& Rng;
    };

    explicit BattleArena(const Services& services);

    Engine::Vector2 BunkerPosition() const override;
    float EnemySpawnRadius() const override;
    Engine::Vector2 DefaultProjectileDirection() const override;
    void ApplyCameraPositionY(float y) override;
    std::optional<Contracts::WorldRect> VisibleWorldRect() const override;
    Contracts::ArenaPointerState ReadPointer() const override;
    void CollectLiveEnemies(std::vector<Contracts::ArenaEnemySnapshot>& into) const override;
    // Not const, unlike the other enemy queries, because a random pick rewrites _picks.
    std::optional<Contracts::ArenaEnemySnapshot> SelectTarget(AimMode mode, Engine::Vector2 origin,
                                                              float range) override;
    Engine::Handle<Engine::Transform> EnemyTransform(std::int32_t instanceId) const override;
    std::int32_t ApplyDirectDamage(const std::shared_ptr<EnemyModel>& target, const DamagePayload& payload) override;
    void SpawnProjectile(const ProjectileSpawnData& data) override;
    bool IsBunkerLanding() const override;
    std::optional<Engine::Vector2> MuzzlePosition() const override;
    Engine::Handle<Engine::Transform> MuzzleTransform() const override;
    void AimMuzzle(Engine::Vector2 worldPoint) override;
    void PlayMuzzleRecoil() override;
    // Hands out the service itself, so effects are played on it directly and not through the
    // arena.
    Contracts::IVfxService& Effects() override { return _services.Effects; }
    void ShowDamageNumber(std::int32_t damage, Engine::Vector2 position, ElementType element) override;
    void GrantBunkerShield(std::int32_t layers) override;
    void BoostRandomUnitManaRecovery(float multiplier) override;
    void FillAllUnitsMana() override;

private:
    Services _services;
    // Reused by the random target pick.
    std::vector<Engine::Handle<class EnemyFacade>> _picks;
};

} // namespace Quellmark
