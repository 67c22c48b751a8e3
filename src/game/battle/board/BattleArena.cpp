/*
 * Answers a battle mode's questions and carries out its commands by passing them to the board,
 * spawner, combat and other services it was built with. Enemies leave as snapshots made by
 * SnapshotOf, so a mode holds plain values instead of the facade; it comes back with the instance
 * id to follow an enemy's transform, or with a model to damage it. Apart from the services, the
 * one thing kept between calls is the scratch list of the random pick. The methods that use the
 * camera each cope with its absence.
 */
#include "game/battle/board/BattleArena.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/effects/DamageTextStyleResolver.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/patterns/TargetSelector.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/battle/units/IUnitService.h"
#include "game/data/models/EnemyModel.h"

namespace Quellmark {

namespace {

// Gives nothing for a handle that no longer stands, a dead enemy or one without a model, which
// lets callers pass a selector's result straight in. The handle is tested first because the other
// tests go through it. Position and the mind-control flag are read at the moment of the call and
// do not follow the enemy afterwards.
std::optional<Contracts::ArenaEnemySnapshot> SnapshotOf(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy || !enemy->IsAlive() || !enemy->Model())
        return std::nullopt;
    return Contracts::ArenaEnemySnapshot{.InstanceId = enemy->InstanceId(),
                                         .Position = enemy->Position(),
                                         .Model = enemy->Model(),
                                         .IsMindControlled = enemy->Model()->Debuffs.Has(DebuffType::MindControl)};
}

} // namespace

BattleArena::BattleArena(const Services& services)
    : _services(services)
{
    // SelectTarget asks for one random enemy at a time, so one slot is enough and a single pick
    // need not allocate.
    _picks.reserve(1);
}

Engine::Vector2 BattleArena::BunkerPosition() const
{
    return _services.Board.PlayerPosition();
}

float BattleArena::EnemySpawnRadius() const
{
    return _services.Board.EnemySpawnRadius();
}

Engine::Vector2 BattleArena::DefaultProjectileDirection() const
{
    return _services.Board.ProjectileDirection();
}

// Exactly 0 asks for the camera's own height back; another value, such as -1.5, is applied as
// given.
void BattleArena::ApplyCameraPositionY(float y)
{
    if (!_services.Camera)
        return;
    if (y == 0.0f)
        _services.Camera->ResetPositionY();
    else
        _services.Camera->ApplyPositionY(y);
}

// Empty when there is no controller or it has no main camera, so a caller must be ready for a view
// that is not known.
std::optional<Contracts::WorldRect> BattleArena::VisibleWorldRect() const
{
    if (!_services.Camera || !_services.Camera->MainCamera())
        return std::nullopt;
    const auto rect = _services.Camera->ComputeViewportWorldRect(0.0f);
    return Contracts::WorldRect{.XMin = rect.X, .YMin = rect.Y, .Width = rect.Width, .Height = rect.Height};
}

// Fills the state step by step and returns what it has when a source is missing. Without a UI
// system everything keeps its default; without a pointer position the two press flags are still
// real, but the UI test and the world position are not made.
Contracts::ArenaPointerState BattleArena::ReadPointer() const
{
    Contracts::ArenaPointerState state;
    auto* ui = Engine::Ui::UiSystem::TryCurrent();
    if (!ui)
        return state;
    state.IsPressed = ui->IsPressed();
    state.PressedThisFrame = ui->WasPressedThisFrame();
    const auto position = ui->PointerPosition();
    if (!position)
        return state;
    // One hit of any kind under the pointer is enough to count as over the UI.
    state.IsOverUi = !ui->RaycastAll(*position).empty();
    // The pointer is in canvas units while the camera expects screen ones, so it goes from canvas
    // to screen and then to world. Without a main camera WorldPosition keeps its default.
    if (_services.Camera && _services.Camera->MainCamera())
        state.WorldPosition = _services.Camera->MainCamera()->ScreenToWorld(ui->Frame().CanvasToScreen(*position));
    return state;
}

// Replaces the caller's list instead of adding to it, so one vector can be passed in again and
// again and keep its storage. The order is that of the spawner's active list, with enemies that
// yield no snapshot left out.
void BattleArena::CollectLiveEnemies(std::vector<Contracts::ArenaEnemySnapshot>& into) const
{
    into.clear();
    const auto& enemies = _services.Spawner.ActiveEnemies();
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (auto snapshot = SnapshotOf(enemies[i]))
            into.push_back(std::move(*snapshot));
}

// Picks among the active enemies around the origin by mode; a mode without a case of its own falls
// to the nearest enemy. The result is empty when nothing fits or when the choice yields no
// snapshot.
std::optional<Contracts::ArenaEnemySnapshot> BattleArena::SelectTarget(AimMode mode, Engine::Vector2 origin,
                                                                       float range)
{
    const auto& enemies = _services.Spawner.ActiveEnemies();
    switch (mode)
    {
    case AimMode::RandomEnemy:
        // The list still holds the previous call's pick, which would otherwise be taken for this
        // one's.
        _picks.clear();
        TargetSelector::SelectRandomEnemies(origin, enemies, range, 1, _services.Rng, _picks, false);
        // The emptiness test has to come before front(), which is undefined on an empty vector.
        return _picks.empty() ? std::nullopt : SnapshotOf(_picks.front());
    case AimMode::HighestHpEnemy:
        return SnapshotOf(TargetSelector::SelectHighestHpEnemy(origin, enemies, range, false, false));
    default: return SnapshotOf(TargetSelector::SelectNearestEnemy(origin, enemies, range, false));
    }
}

// An id that finds no enemy and an enemy that has died both give an empty handle, so callers need
// just one test.
Engine::Handle<Engine::Transform> BattleArena::EnemyTransform(std::int32_t instanceId) const
{
    const auto enemy = _services.Spawner.TryGetEnemy(instanceId);
    return enemy && enemy->IsAlive() ? enemy->TransformHandle() : Engine::Handle<Engine::Transform>{};
}

std::int32_t BattleArena::ApplyDirectDamage(const std::shared_ptr<EnemyModel>& target, const DamagePayload& payload)
{
    return _services.Combat.ApplyDirectDamage(target, payload);
}

void BattleArena::SpawnProjectile(const ProjectileSpawnData& data)
{
    _services.Projectiles.SpawnProjectile(data);
}

// With no active player facade the answer is false, the same as after the landing has ended.
bool BattleArena::IsBunkerLanding() const
{
    const auto player = _services.Muzzle.TryGetActivePlayerFacade();
    return player && player->IsLandingIntroPlaying();
}

std::optional<Engine::Vector2> BattleArena::MuzzlePosition() const
{
    return _services.Muzzle.TryGetMuzzlePosition();
}

// Pairs a weak reference to the muzzle with the address of its transform, so the handle takes no
// share in owning the muzzle. Empty when there is no muzzle.
Engine::Handle<Engine::Transform> BattleArena::MuzzleTransform() const
{
    const auto muzzle = _services.Muzzle.TryGetMuzzleTransform();
    if (!muzzle)
        return {};
    return Engine::Handle<Engine::Transform>::FromParts(muzzle->weak_from_this(), &muzzle->Transform());
}

void BattleArena::AimMuzzle(Engine::Vector2 worldPoint)
{
    _services.Muzzle.AimAt(worldPoint);
}

void BattleArena::PlayMuzzleRecoil()
{
    _services.Muzzle.PlayRecoil();
}

void BattleArena::ShowDamageNumber(std::int32_t damage, Engine::Vector2 position, ElementType element)
{
    DamageTextStyleResolver::ShowDamage(_services.DamageTexts, damage, position, element, false, std::nullopt);
}

void BattleArena::GrantBunkerShield(std::int32_t layers)
{
    _services.Units.GrantBunkerShield(layers);
}

void BattleArena::BoostRandomUnitManaRecovery(float multiplier)
{
    _services.Units.ApplyManaRecoveryBuffToRandomUnit(multiplier);
}

void BattleArena::FillAllUnitsMana()
{
    _services.Units.RestoreAllUnitsManaByRatio(1.0f, "");
}

} // namespace Quellmark
