/*
 * Carries the half-built battle from one install step to the next. A step takes the dependencies
 * by const reference and BattleParts by mutable reference, puts what it makes into the struct and
 * reads there what earlier steps left. A field that has not been filled yet is simply null, and
 * nothing in the struct reports it, so the order of the calls is what keeps a later dereference
 * valid. BindPool gives a step an empty view pool, and the three lookups answer from the
 * dependencies alone.
 */
#pragma once

#include "game/battle/core/BattleInstaller.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DebuffVfxService.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/effects/VfxService.h"
#include "game/battle/effects/looks/DissolveService.h"
#include "game/battle/effects/looks/HitFlashService.h"
#include "game/battle/effects/looks/SelfDestructWarningService.h"
#include "game/battle/effects/looks/StealthService.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/enemyskills/EnemySkillService.h"
#include "game/battle/skills/GachaService.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/RocketMissileService.h"
#include "game/battle/skills/objects/SnowballProjectileService.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/waves/WaveService.h"
#include "game/battle/waves/WaveServiceRouter.h"
#include "game/battle/weapons/AncientWeaponCombatService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

namespace Quellmark::BattleInstall {

// The battle services made before their binding, handed on to those made after them.
struct BattleParts
{
    // InstallSkillObjects, InstallUnits, InstallBosses and InstallSkills dereference this, so it
    // has to be filled before the first of them runs.
    std::shared_ptr<CombatService> Combat;
    std::shared_ptr<GachaService> Gacha;
    std::shared_ptr<CraftService> Craft;
    // Not owned: a plain pointer, so the object must be held elsewhere for as long as it is read.
    const Contracts::IEffectQualityPolicy* Quality = nullptr;
    std::shared_ptr<VfxService> Vfx;
    std::shared_ptr<DamageTextService> DamageTexts;
    std::shared_ptr<DebuffService> Debuffs;
    std::shared_ptr<DebuffVfxService> DebuffVfx;
    std::shared_ptr<DissolveService> Dissolve;
    std::shared_ptr<HitFlashService> HitFlash;
    std::shared_ptr<StealthService> Stealth;
    std::shared_ptr<SelfDestructWarningService> SelfDestructWarnings;
    // The side mode's factor on the enemies' pace; none leaves them at their own.
    const Contracts::IEnemyPace* EnemyPace = nullptr;
    // Besides being read, the spawner takes links back: InstallUnits gives it the voidling
    // service, InstallBosses the boss and enemy projectile services.
    std::shared_ptr<EnemySpawnerService> Spawner;
    std::shared_ptr<PrefabPoolRegistry<TrailEffectFacade>> TrailPool;
    std::shared_ptr<PrefabPoolRegistry<LaserLineFacade>> LaserPool;
    // InstallSkillObjects dereferences MinePool and ZonePool, InstallBosses does so with LaserPool
    // and CirclePool, so these must be filled by then.
    std::shared_ptr<PrefabPoolRegistry<MineFacade>> MinePool;
    std::shared_ptr<PrefabPoolRegistry<GroundZoneFacade>> ZonePool;
    std::shared_ptr<PrefabPoolRegistry<CircleAreaVfxFacade>> CirclePool;
    std::shared_ptr<PrefabPoolRegistry<AttachedSkillVfxFacade>> AttachedPool;
    // Made empty by InstallSkillObjects; InstallUnits hands it to the clone service and the unit
    // service.
    std::shared_ptr<PrefabPoolRegistry<UnitFacade>> UnitPool;
    std::shared_ptr<EnemySkillService> EnemySkills;
    std::shared_ptr<IcicleProjectileService> Icicles;
    std::shared_ptr<SnowballProjectileService> Snowballs;
    std::shared_ptr<RocketMissileService> Rockets;
    std::shared_ptr<PsionicStormService> Storms;
    // Mines, Zones and Projectiles are held but not bound when they are made, so the later steps
    // take them from these fields.
    std::shared_ptr<MineService> Mines;
    std::shared_ptr<GroundZoneService> Zones;
    std::shared_ptr<ProjectileService> Projectiles;
    std::shared_ptr<SpinningShurikenService> Shurikens;
    // The battle's own unit stat resolver, which reads whether the units' run is being played.
    UnitStatsResolver* UnitStats = nullptr;
    // Made by InstallUnits, but complete only after InstallSkills has set the skill service on it.
    std::shared_ptr<UnitService> Units;
    std::shared_ptr<ExpandingAoEService> ExpandingAoEs;
    std::shared_ptr<LaserVfxService> LaserVfx;
    std::shared_ptr<AttackPatternRegistry> Patterns;
    std::shared_ptr<SkillService> Skills;
    // Built around a reference to NormalWaves, so that runner is made first.
    std::shared_ptr<WaveServiceRouter> Waves;
    // The side modes' bindings that follow the wave service's, in their runners' order.
    std::vector<std::function<void()>> ModeBindingsAfterWaves;
    std::shared_ptr<WaveService> NormalWaves;
};

// An empty registry of pooled views, bound under its interface.
template <typename View>
std::shared_ptr<PrefabPoolRegistry<View>> BindPool(Contracts::ServiceBinder& bind)
{
    // The registry is held as its concrete type and bound as the interface. Both pointers share
    // one object, so what is added through the returned pointer is there for whoever resolves the
    // interface.
    auto pool = bind.Keep(std::make_shared<PrefabPoolRegistry<View>>());
    bind.BindHeld<IPrefabPool<View>>(std::shared_ptr<IPrefabPool<View>>(pool));
    return pool;
}

// The skill research that the battle's rules read.
Contracts::ISkillResearchService* BattleResearch(const BattleInstallerDependencies& context);
// The skill collection that the main unit stats and the units read.
const ISkillCollectionService* UnitSkillCollection(const BattleInstallerDependencies& context);
// The side mode's unit rows, through the hook; none without it.
const Contracts::IUnitRowOverrides* UnitRows(const BattleInstallerDependencies& context);
void InstallBattleBonuses(const BattleInstallerDependencies& context, BattleParts& battle);
void InstallEffects(const BattleInstallerDependencies& context, BattleParts& battle);
void InstallSpawner(const BattleInstallerDependencies& context, BattleParts& battle);
void InstallEnemySkills(const BattleInstallerDependencies& context, BattleParts& battle);
void InstallSkillObjects(const BattleInstallerDependencies& context, BattleParts& battle);
// Takes the projectile services and UnitPool from InstallSkillObjects, and EnemySkills, which must
// be set by then as well.
void InstallUnits(const BattleInstallerDependencies& context, BattleParts& battle);
void InstallBosses(const BattleInstallerDependencies& context, BattleParts& battle);
// Comes after the three steps above it: it dereferences Units and Projectiles and passes on
// Patterns, which would still be null before InstallBosses.
void InstallSkills(const BattleInstallerDependencies& context, BattleParts& battle);
void BindBattle(const BattleInstallerDependencies& context, BattleParts& battle);

} // namespace Quellmark::BattleInstall
