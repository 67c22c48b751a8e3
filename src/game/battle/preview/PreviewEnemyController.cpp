/*
 * Runs the preview's enemies from spawn to return to the pool. Each one lives in two lists that
 * must agree: the handles that scenarios steer, and the roster that battle services read. Spawn
 * fills both and Release empties both before the view goes back to the pool. Tick drives the rest
 * each frame: deaths first, then the floor, debuffs, their effects and movement. Deaths go through
 * Die, which tells the listeners; a plain despawn does not.
 */
#include "game/battle/preview/PreviewEnemyController.h"

#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "game/battle/board/KnockbackFormula.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/platform/pools/IPrefabPool.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

// Refuses every request with an empty handle; views enter the list through Add, called by the
// controller's Spawn.
Engine::Handle<EnemyFacade> PreviewEnemyRoster::SpawnEnemy(const ScaledEnemyData&, Engine::Vector2, bool)
{
    return {};
}

// Only forgets the enemy: the view goes back to the pool in the controller's Release. An enemy
// that is not listed is ignored.
void PreviewEnemyRoster::DespawnEnemy(const Engine::Handle<EnemyFacade>& enemy)
{
    const auto found = std::ranges::find(_enemies, enemy);
    if (found != _enemies.end())
        _enemies.erase(found);
}

Engine::Handle<EnemyFacade> PreviewEnemyRoster::TryGetEnemy(std::int32_t instanceId) const
{
    // The handle is tested before its id is read, since a listed view may be gone by now.
    for (const auto& enemy : _enemies)
        if (enemy && enemy->InstanceId() == instanceId)
            return enemy;
    return {};
}

PreviewEnemyController::PreviewEnemyController(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                               IPrefabPool<EnemyFacade>& enemyPool, Contracts::IVfxService* vfx,
                                               Contracts::IDebuffService* debuffs, IDebuffVfxService* debuffVfx,
                                               Engine::Rect walls, Engine::Vector2 defaultTarget)
    : _configs(configs)
    , _enemyPool(enemyPool)
    , _vfx(vfx)
    , _debuffs(debuffs)
    , _debuffVfx(debuffVfx)
    , _walls(walls)
    , _defaultTarget(defaultTarget)
{
    // Without this row the fallback key stays empty, and enemies with no death effect of their own
    // then die without one.
    if (const auto fallback = _configs.TryGetConfig<EnemyConfig>(FallbackDeathVfxEnemyConfigId))
        _fallbackDeathVfx = fallback->DeathVfxAddressable;
}

std::optional<ScaledEnemyData> PreviewEnemyController::TryCreateData(std::int32_t enemyConfigId) const
{
    const auto row = _configs.TryGetConfig<EnemyConfig>(enemyConfigId);
    // The prefab key is what the pool spawns by, so a row without one is turned down here.
    if (!row || row->PrefabAddressable.empty())
        return std::nullopt;
    ScaledEnemyData data = EnemyConfigExtensions::ToScaledData(*row);
    data.MineralReward = 0;
    return data;
}

std::optional<ScaledEnemyData> PreviewEnemyController::TryCreateBountyData(std::int32_t bountyId) const
{
    const auto bounty = _configs.TryGetConfig<BountyConfig>(bountyId);
    if (!bounty)
        return std::nullopt;
    auto data = TryCreateData(bounty->EnemyConfigId);
    if (!data)
        return std::nullopt;
    data->IsBounty = true;
    data->ShowHpBar = true;
    data->HpBarYOffset = bounty->HpBarYOffset;
    return data;
}

PreviewEnemy PreviewEnemyController::Spawn(std::int32_t enemyConfigId, Engine::Vector2 position, std::int64_t hp,
                                           float moveSpeed, bool showHpBar)
{
    // Null is the answer for unusable data as well as for a failed pool spawn, so callers must
    // test the handle.
    auto data = TryCreateData(enemyConfigId);
    if (!data)
        return nullptr;
    data->ShowHpBar = showHpBar;
    return SpawnWith(*data, position, hp, moveSpeed);
}

PreviewEnemy PreviewEnemyController::SpawnBounty(std::int32_t bountyId, Engine::Vector2 position, std::int64_t hp,
                                                 float moveSpeed)
{
    const auto data = TryCreateBountyData(bountyId);
    return data ? SpawnWith(*data, position, hp, moveSpeed) : nullptr;
}

PreviewEnemy PreviewEnemyController::SpawnWith(ScaledEnemyData data, Engine::Vector2 position, std::int64_t hp,
                                               float moveSpeed)
{
    // Zero or a negative value means "keep the row's": hp 0 with moveSpeed 1.5 changes the speed
    // alone.
    if (hp > 0)
        data.Hp = hp;
    if (moveSpeed > 0.0f)
        data.MoveSpeed = moveSpeed;
    return Spawn(data, position);
}

PreviewEnemy PreviewEnemyController::Spawn(const ScaledEnemyData& data, Engine::Vector2 position)
{
    Engine::Handle<EnemyFacade> view;
    if (!_enemyPool.TrySpawn(data.PrefabAddressable, data, view) || !view)
        return nullptr;
    // Ids count up from InstanceIdBase and are not reused, so a pooled view that spawns again gets
    // a new one. It must be set before the roster can find the enemy by id.
    view->SetInstanceId(_nextInstanceId++);
    // The transform comes first, as the physics position is synced after it.
    view->Owner().Transform().SetPosition({position.X, position.Y, 0.0f});
    view->SyncPhysicsPosition();
    view->InitializeDirection(_defaultTarget);
    view->PlayMoveAnimation();
    _roster.Add(view);
    auto handle = std::make_shared<PreviewEnemyHandle>();
    handle->Facade = view;
    handle->TargetPoint = _defaultTarget;
    _handles.push_back(handle);
    return handle;
}

// A dying enemy still counts while its Died handlers run: with three of one tag, the handler of
// the first death sees 3, not 2.
std::int32_t PreviewEnemyController::CountByTag(std::int32_t tag) const
{
    return static_cast<std::int32_t>(
        std::ranges::count_if(_handles, [tag](const PreviewEnemy& handle) { return handle->Tag == tag; }));
}

// Looks the handle up by identity, so null or an already released handle does nothing and a second
// call is harmless.
void PreviewEnemyController::Despawn(const PreviewEnemy& handle)
{
    const auto found = std::ranges::find(_handles, handle);
    if (found != _handles.end())
        Release(static_cast<std::size_t>(found - _handles.begin()));
}

void PreviewEnemyController::DespawnAll()
{
    // Taking the last one each time means that no other handle has to shift.
    while (!_handles.empty())
        Release(_handles.size() - 1);
}

void PreviewEnemyController::Release(std::size_t index)
{
    // This copy keeps the handle, and the view reference taken from it below, alive after the list
    // entry is erased.
    const PreviewEnemy handle = _handles[index];
    _handles.erase(_handles.begin() + static_cast<std::ptrdiff_t>(index));
    const auto& view = handle->Facade;
    if (!view)
        return;
    _roster.DespawnEnemy(view);
    // Effects and debuffs are cleared while the view still has its id and model; after Despawn the
    // pool may hand it out for another enemy.
    if (_debuffVfx)
        _debuffVfx->ClearEffects(view->InstanceId());
    if (const auto& model = view->Model(); model && _debuffs)
        _debuffs->RemoveAllDebuffs(*model);
    _enemyPool.Despawn(view);
}

void PreviewEnemyController::Tick(float deltaTime)
{
    // A death handler may spawn or despawn: the index is checked against the list on every step.
    for (std::size_t i = _handles.size(); i-- > 0;)
    {
        // If five enemies stand and a handler at index 3 despawns them all, indices 2 to 0 are
        // skipped here. An enemy that a handler only adds goes to the end and is first ticked next
        // frame.
        if (i >= _handles.size())
            continue;
        const PreviewEnemy handle = _handles[i];
        if (!handle->Facade)
        {
            _handles.erase(_handles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!handle->Facade->IsAlive())
        {
            Die(i);
            continue;
        }
        // Runs after the alive check, so it does not revive the dead, and before the debuffs, so
        // their damage can leave an enemy below its floor until the next frame.
        HoldFloor(*handle);
        const auto model = handle->Facade->Model();
        if (_debuffs)
            _debuffs->TickDebuffs(*model, handle->Facade->Position(), deltaTime);
        if (_debuffVfx)
        {
            // Counted after the debuffs were ticked, so the effects follow this frame's state.
            if (model->Debuffs.ActiveCount() > 0)
                _debuffVfx->SyncEffects(handle->Facade);
            else
                _debuffVfx->ClearEffects(handle->Facade->InstanceId());
        }
        // Debuffs may have killed it.
        if (handle->Facade && handle->Facade->IsAlive())
            Move(*handle, deltaTime);
    }
}

void PreviewEnemyController::Die(std::size_t index)
{
    const PreviewEnemy handle = _handles[index];
    const auto& view = handle->Facade;
    // The conditional yields a string of its own, which the reference keeps alive; it does not
    // point into the model.
    const auto& own = view->Model() ? view->Model()->DeathVfxAddressable : std::string();
    const std::string key = own.empty() ? _fallbackDeathVfx : own;
    if (!key.empty() && _vfx)
    {
        // A mirrored view has a negative X scale, so its size is the absolute value; a scale of 0
        // falls back to 1.
        const float scaleX = std::abs(view->Owner().Transform().LocalScale().X);
        _vfx->SpawnEffect(view->Position(), key, scaleX == 0.0f ? 1.0f : scaleX);
    }
    // Listeners run while the enemy is still listed and its view not yet pooled. They may change
    // the list, so the release goes by handle and not by index, and finds nothing if a listener
    // has already despawned it.
    _died.Invoke(handle);
    Despawn(handle);
}

void PreviewEnemyController::HoldFloor(PreviewEnemyHandle& handle) const
{
    if (!handle.Immortal)
        return;
    auto& model = *handle.Facade->Model();
    // With 1000 maximum hit points and a ratio of 0.3, an enemy at 250 is lifted to 300. With a
    // maximum of 3 the product 0.9 truncates to 0, so the floor becomes 1.
    const auto floor =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(handle.HpFloorRatio * static_cast<float>(model.MaxHp)));
    if (model.CurrentHp.Value() < floor)
        model.CurrentHp.SetValue(floor);
}

void PreviewEnemyController::Move(PreviewEnemyHandle& handle, float deltaTime) const
{
    auto& view = *handle.Facade;
    const auto& model = *view.Model();
    const Engine::Vector2 position = view.Position();
    const bool blocked = model.Debuffs.IsMovementDisabled() ||
                         (handle.StopWhenElectrocuted && model.Debuffs.Has(DebuffType::Electrocute));
    const Engine::Vector2 toTarget = handle.TargetPoint - position;
    // The target is left unnormalized for this distance test; an enemy exactly at its stop
    // distance stands.
    const bool wantsToMove =
        handle.Motion == PreviewEnemyMotion::Approach && toTarget.Length() > handle.StopDistance && !blocked;
    // Slow, haste and the scenario's own multiplier are multiplied together: 0.5, 1.5 and 2 give
    // 1.5.
    const float factor =
        model.Debuffs.GetSlowMultiplier() * model.Debuffs.GetHasteMultiplier() * handle.SpeedMultiplier;
    const auto knockback = model.Debuffs.Get(DebuffType::Knockback);
    // Plain walking passes a direction and a factor. Only this branch changes to the idle
    // animation, so a knockback leaves the current one playing.
    if (!knockback || model.KnockbackImmune)
    {
        if (wantsToMove)
            view.UpdateMovement(deltaTime, toTarget.Normalized(), factor);
        else if (view.IsPlayingMoveAnimation())
            view.PlayIdleAnimation();
        return;
    }
    // UpdateMovementVelocity takes a whole velocity, so the model's speed is multiplied in here.
    const Engine::Vector2 walk = wantsToMove ? toTarget.Normalized() * (factor * model.MoveSpeed) : Engine::Vector2{};
    Engine::Vector2 push;
    // Guards the division by the total duration; otherwise the push stays zero. With 0.3 of 0.4
    // seconds left, the formula gets 0.75.
    if (knockback->KnockbackInitialSpeed > 0.0f && knockback->KnockbackTotalDuration > 0.0f)
        push = knockback->KnockbackDirection *
               KnockbackFormula::SpeedFromRemaining(knockback->KnockbackInitialSpeed,
                                                    knockback->RemainingDuration / knockback->KnockbackTotalDuration);
    // Only the push is clamped to the walls; the walk is added as it is.
    view.UpdateMovementVelocity(deltaTime, walk + KnockbackFormula::ClampToWalls(push, position, _walls, deltaTime));
}

} // namespace Quellmark
