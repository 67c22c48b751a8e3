/*
 * Drives the battle from a single tick subscription. The constructor resolves one service per slot
 * and stores its Update as a callback, with the camera in the last slot; OnTick then calls the
 * slots in ascending order with the same delta time. The order is therefore part of the battle's
 * behaviour, not just a listing. The services must all be bound before the constructor runs, and
 * nothing moves until Subscribe is called.
 */
#include "game/battle/core/GameTickDispatcher.h"

#include "engine/core/Error.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/effects/ILaserVfxService.h"
#include "game/battle/enemies/IEnemyProjectileService.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/enemyskills/IEnemySkillService.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/skills/objects/IExpandingAoEService.h"
#include "game/battle/skills/objects/IGroundZoneService.h"
#include "game/battle/skills/objects/IIcicleProjectileService.h"
#include "game/battle/skills/objects/IMineService.h"
#include "game/battle/skills/objects/IPsionicStormService.h"
#include "game/battle/skills/objects/IRocketMissileService.h"
#include "game/battle/skills/objects/ISnowballProjectileService.h"
#include "game/battle/skills/objects/ISpinningShurikenService.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/battle/units/IShadowCloneService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/upgrades/RelicBattleBonusServices.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IHitFlashService.h"
#include "game/contracts/battle/IUnitTapInfoService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/modes/IArkBattleServices.h"

#include <memory>
#include <string>

namespace Quellmark {

namespace {

using Tavrik::Services::MainInstaller;

// The slots of the update order.
enum Slot : std::size_t
{
    // A slot's number is its place in the tick. What slot 1 changes is already there when slot 11
    // runs in the same tick, while what slot 11 changes reaches slot 1 one tick later.
    WaveSlot = 0,
    SkillSlot = 1,
    ArkAimSlot = 2,
    ArkBunkerSlot = 3,
    ArkModuleSlot = 4,
    AncientWeaponSlot = 5,
    UnitSlot = 6,
    UnitTapInfoSlot = 7,
    ShadowCloneSlot = 8,
    BountySlot = 9,
    HalfCostSaleSlot = 10,
    ProjectileSlot = 11,
    EnemyProjectileSlot = 12,
    MineSlot = 13,
    GroundZoneSlot = 14,
    SnowballSlot = 15,
    IcicleSlot = 16,
    RocketSlot = 17,
    PsionicStormSlot = 18,
    ShurikenSlot = 19,
    ExpandingAoESlot = 20,
    EnemySpawnerSlot = 21,
    EnemySkillSlot = 22,
    VoidSpawnSlot = 23,
    HitFlashSlot = 24,
    VfxSlot = 25,
    LaserVfxSlot = 26,
    DamageTextSlot = 27,
    // The numbers run from 0 to 28 without a gap, so the handlers need room for 29. A new slot
    // needs a number of its own and an assignment in the constructor; a number used twice would
    // overwrite the earlier handler without a word.
    CameraSlot = 28,
};

// The service's Update on behalf of the dispatcher. Every slot is required: a service that is not bound
// stops the start-up here rather than leaving a part of the battle that never moves. The composition
// outlives the dispatcher, which is unsubscribed before the services go.
template <typename T>
Engine::Callback<void(float)> UpdateOf(const Engine::LifetimeToken& owner)
{
    // Only the raw pointer is captured below, so the callback does not keep the service alive.
    T* service = MainInstaller::Resolve<T>().get();
    // The type's full name goes into the error, so the message tells which binding is absent.
    if (!service)
        throw Engine::ArgumentNullError(std::string(Tavrik::Services::TypeKey::Of<T>().FullName()));
    return Engine::Callback<void(float)>(owner, [service](float deltaTime) { service->Update(deltaTime); });
}

} // namespace

// The tick service is dereferenced in the initializer list, without the check that UpdateOf makes,
// so it must be bound too. The first service that is missing ends the construction, and no
// subscription has been made by then.
GameTickDispatcher::GameTickDispatcher(CameraController& cameraController)
    : _tickService(*MainInstaller::Resolve<Tavrik::Services::ITickService>())
{
    // The assignments may stand in any order, since the index decides when a service runs; the
    // order here only settles which missing service is reported first.
    _tickHandlers[WaveSlot] = UpdateOf<IWaveService>(_lifetime);
    _tickHandlers[SkillSlot] = UpdateOf<ISkillService>(_lifetime);
    _tickHandlers[ArkAimSlot] = UpdateOf<Contracts::IArkAimInputService>(_lifetime);
    _tickHandlers[ArkBunkerSlot] = UpdateOf<Contracts::IArkBunkerAttackService>(_lifetime);
    _tickHandlers[ArkModuleSlot] = UpdateOf<Contracts::IArkModuleCombatEffectService>(_lifetime);
    _tickHandlers[AncientWeaponSlot] = UpdateOf<Contracts::IAncientWeaponCombatService>(_lifetime);
    _tickHandlers[UnitSlot] = UpdateOf<IUnitService>(_lifetime);
    _tickHandlers[UnitTapInfoSlot] = UpdateOf<Contracts::IUnitTapInfoService>(_lifetime);
    _tickHandlers[ShadowCloneSlot] = UpdateOf<IShadowCloneService>(_lifetime);
    _tickHandlers[BountySlot] = UpdateOf<Contracts::IBountyService>(_lifetime);
    _tickHandlers[HalfCostSaleSlot] = UpdateOf<IHalfCostSaleService>(_lifetime);
    _tickHandlers[ProjectileSlot] = UpdateOf<IProjectileService>(_lifetime);
    _tickHandlers[EnemyProjectileSlot] = UpdateOf<IEnemyProjectileService>(_lifetime);
    _tickHandlers[MineSlot] = UpdateOf<IMineService>(_lifetime);
    _tickHandlers[GroundZoneSlot] = UpdateOf<IGroundZoneService>(_lifetime);
    _tickHandlers[SnowballSlot] = UpdateOf<ISnowballProjectileService>(_lifetime);
    _tickHandlers[IcicleSlot] = UpdateOf<IIcicleProjectileService>(_lifetime);
    _tickHandlers[RocketSlot] = UpdateOf<IRocketMissileService>(_lifetime);
    _tickHandlers[PsionicStormSlot] = UpdateOf<IPsionicStormService>(_lifetime);
    _tickHandlers[ShurikenSlot] = UpdateOf<ISpinningShurikenService>(_lifetime);
    _tickHandlers[ExpandingAoESlot] = UpdateOf<IExpandingAoEService>(_lifetime);
    _tickHandlers[EnemySpawnerSlot] = UpdateOf<IEnemySpawnerService>(_lifetime);
    _tickHandlers[EnemySkillSlot] = UpdateOf<IEnemySkillService>(_lifetime);
    _tickHandlers[VoidSpawnSlot] = UpdateOf<IVoidSpawnService>(_lifetime);
    _tickHandlers[HitFlashSlot] = UpdateOf<Contracts::IHitFlashService>(_lifetime);
    _tickHandlers[VfxSlot] = UpdateOf<Contracts::IVfxService>(_lifetime);
    _tickHandlers[LaserVfxSlot] = UpdateOf<ILaserVfxService>(_lifetime);
    _tickHandlers[DamageTextSlot] = UpdateOf<Contracts::IDamageTextService>(_lifetime);
    // The camera is handed in by the caller and not resolved, so it has no null check, and the
    // caller must keep it alive for as long as ticks arrive.
    auto* camera = &cameraController;
    _tickHandlers[CameraSlot] =
        Engine::Callback<void(float)>(_lifetime, [camera](float deltaTime) { camera->Update(deltaTime); });
}

// Subscribe and Unsubscribe both build their callback here, so the one given for removal names the
// same object and method as the one that was added.
Engine::Callback<void(float)> GameTickDispatcher::TickAction()
{
    return {this, &GameTickDispatcher::OnTick};
}

void GameTickDispatcher::Subscribe()
{
    _tickService.SubscribeOnUpdate(TickAction(), 0.0f, false, false);
}

void GameTickDispatcher::Unsubscribe()
{
    _tickService.UnsubscribeOnUpdate(TickAction());
}

// Nothing is caught here: an exception that leaves one handler ends the pass, and the slots after
// it are not updated in that tick.
void GameTickDispatcher::OnTick(float deltaTime)
{
    for (std::size_t i = 0; i < _tickHandlers.size(); ++i)
        _tickHandlers[i](deltaTime);
}

} // namespace Quellmark
