/*
 * Gathers the prefab keys that the config tables call for, loads their templates and registers an
 * inactive sample of each in the pool of its view. CreateForBoundPools looks up the pools and
 * gives each kind a registrar; InitializePoolsIfNeededAsync then starts the load once and hands
 * the same task to later callers. CollectLoadEntries decides which keys are wanted, and kinds
 * without a registrar drop out before loading. Registrars, overlay pools and the two effect
 * services must therefore be set before the first initialization. A template that comes back
 * empty, or lacks its view, is left out while the rest go on.
 */
#include "game/core/PoolInstaller.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/async/Combinators.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DamageTextView.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/units/behaviours/SnowbeeBehaviour.h"
#include "game/battle/units/subskills/TorchAndMindControlSubSkillHandlers.h"
#include "game/battle/voidlings/VoidSpawnService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/EffectConfigs.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/AncientWeaponFeature.h"
#include "game/data/types/UnitVfxKeys.h"
#include "game/platform/assets/SafeAddressableLoader.h"
#include "game/platform/pools/IPrefabPool.h"

#include <set>

namespace Quellmark::Core {

using Tavrik::Services::MainInstaller;

using Contracts::PrefabLoadType;

namespace {

// These ids are compared with UnitConfig::Id in CollectLoadEntries and must agree with the unit
// table. If a row is renumbered, its extra prefabs are no longer collected, and nothing reports
// it.
constexpr std::int32_t BrownBearUnitConfigId = 1;
constexpr std::int32_t AssassinUnitConfigId = 2;
constexpr std::int32_t MindControllerUnitConfigId = 6;

// One set of keys for each kind, each in the order its keys were first named.
class KeySets
{
public:
    // Empty keys are dropped here, so callers can pass optional config columns unchecked. Repeats
    // count once within a kind: "a", "b", "a" leaves "a", "b". The same key under two kinds is
    // kept in both, since each kind registers in a pool of its own.
    void Add(PrefabLoadType kind, std::string_view key)
    {
        if (key.empty())
            return;
        auto& set = _sets[kind];
        // insert reports true only for a key not seen before, which is what keeps the ordered list
        // free of repeats.
        if (set.seen.insert(std::string(key)).second)
            set.ordered.emplace_back(key);
    }
    // Not const, because a kind that was never named gets an empty set made on the spot and so
    // yields an empty list. The reference stays good while other kinds are added, as std::map does
    // not move its elements.
    const std::vector<std::string>& Of(PrefabLoadType kind) { return _sets[kind].ordered; }

private:
    // The set answers whether a key is known, the vector keeps the order; both must grow together,
    // as Add does.
    struct Set
    {
        std::set<std::string> seen;
        std::vector<std::string> ordered;
    };
    std::map<PrefabLoadType, Set> _sets;
};

// Turns one skill row into keys, partly from its own columns and partly from constants that its
// attack pattern implies. Rows that share a pattern name the same constants again, and KeySets
// folds those repeats.
void AddSkillKeys(const SkillConfig& row, KeySets& keys)
{
    // One projectile column serves both mines and flying projectiles; the pattern decides which
    // pool the prefab goes to.
    const auto pattern = row.AttackPattern;
    if (!row.ProjectilePrefabAddressable.empty())
        keys.Add(pattern == AttackPattern::Mine ? PrefabLoadType::Mine : PrefabLoadType::Projectile,
                 row.ProjectilePrefabAddressable);
    // A mine with its own projectile key has no pattern extras.
    if (!(pattern == AttackPattern::Mine && !row.ProjectilePrefabAddressable.empty()))
    {
        // These effects appear in no column of the row, so a pattern whose casts need a further
        // prefab has to name it here to have it loaded.
        switch (pattern)
        {
        case AttackPattern::BaseCenteredCircleAoE:
            keys.Add(PrefabLoadType::Vfx, AddressableKeys::ResearchPeriodicBlastVfx);
            break;
        case AttackPattern::SnowballZone:
            // The zone prefab depends on the element, so snowball skills of two elements can bring
            // two zone keys, while the black hole zone is the same for all of them.
            keys.Add(PrefabLoadType::GroundZone, AddressableKeys::GroundZone(row.ElementId));
            keys.Add(PrefabLoadType::GroundZone, AddressableKeys::ResearchBlackholeZonePrefab);
            break;
        case AttackPattern::MultiTargetProjectile:
            keys.Add(PrefabLoadType::Vfx, AddressableKeys::ResearchRearConeVfx);
            break;
        case AttackPattern::MeteorShower:
            keys.Add(PrefabLoadType::GroundZone, AddressableKeys::ResearchFireFieldZonePrefab);
            break;
        case AttackPattern::RotatingLaser:
            keys.Add(PrefabLoadType::Projectile, AddressableKeys::ResearchOrbVolleyHeadPrefab);
            keys.Add(PrefabLoadType::Vfx, AddressableKeys::ResearchOrbVolleyChargingVfx);
            keys.Add(PrefabLoadType::Vfx, AddressableKeys::ResearchOrbVolleyTrailVfx);
            break;
        case AttackPattern::LightningStorm:
            keys.Add(PrefabLoadType::Vfx, AddressableKeys::ResearchStrikePullVfx);
            break;
        case AttackPattern::FastProjectile:
            keys.Add(PrefabLoadType::Vfx, AddressableKeys::ResearchNearbyStrikeVfx);
            break;
        default: break;
        }
    }
    keys.Add(PrefabLoadType::Vfx, row.ImpactEffectAddressable);
    // This test is needed although Add drops empty keys: an empty name with a suffix would become
    // "_01", which is not empty and would be taken for a real key.
    if (!row.AreaEffectAddressable.empty())
    {
        if (pattern == AttackPattern::BaseCenteredCircleAoE)
            keys.Add(PrefabLoadType::CircleAreaVfx, row.AreaEffectAddressable);
        else
        {
            // An expanding circle loads its base effect and three numbered ones: "Ring" gives
            // "Ring", "Ring_01", "Ring_02" and "Ring_03".
            keys.Add(PrefabLoadType::Vfx, row.AreaEffectAddressable);
            if (pattern == AttackPattern::ExpandingCircleAoE)
                for (const char* suffix : {"_01", "_02", "_03"})
                    keys.Add(PrefabLoadType::Vfx, row.AreaEffectAddressable + suffix);
        }
    }
    // The trail column of a meteor shower holds an ordinary effect, so it goes to the effect pool
    // instead of the trail pool.
    keys.Add(pattern == AttackPattern::MeteorShower ? PrefabLoadType::Vfx : PrefabLoadType::Trail,
             row.TrailEffectAddressable);
    if (pattern == AttackPattern::PiercingLaser)
        keys.Add(PrefabLoadType::Vfx, AddressableKeys::PiercingLaserStartVfx);
    if (pattern == AttackPattern::PiercingLaser || pattern == AttackPattern::RotatingLaser)
        keys.Add(PrefabLoadType::LaserLine, AddressableKeys::LaserLineVfx);
}

// A table that cannot be read leaves out its own keys and no others.
template <typename T, typename F>
bool ForEachGuarded(const Tavrik::DataExtensions::IConfigsProvider& configs, F each)
{
    // The rows are fetched in full before the first one is handed on. Only the fetch is guarded:
    // an exception thrown by the callback itself still reaches the caller.
    std::vector<T> rows;
    try
    {
        rows = configs.GetConfigsList<T>();
    }
    catch (const std::exception&)
    {
        return false;
    }
    for (const auto& row : rows)
        each(row);
    // True means that the table was read, even if it had no rows. The caller uses this to tell an
    // empty table from an unreadable one.
    return true;
}

// Registers a loaded template in the bound pool of its view.
template <typename T>
PoolInstaller::Registrar PoolRegistrarOf()
{
    // The pool is looked up when the registrar is made, not when a template arrives, so it must
    // already be bound by then. The lambda carries the pool along until the load is done.
    auto pool = MainInstaller::Resolve<IPrefabPool<T>>();
    return [pool](const std::string& key, const Engine::Handle<Engine::SceneObject>& sample) {
        // A template without the expected view is refused with false, upon which
        // InitializePoolsCoreAsync destroys the sample.
        auto view = sample->GetComponent<T>();
        if (!view)
            return false;
        pool->RegisterPool(key, view, 0);
        return true;
    };
}

// Registers a loaded effect template in the effect pool, then its area capsule and its lifetime with
// the effect service, so that skills can size and time their damage to the picture.
PoolInstaller::Registrar VfxPoolRegistrar()
{
    // The pool is required, whereas the effect service may be absent; the registrar then fills the
    // pool and skips the measurements.
    auto pool = MainInstaller::Resolve<IPrefabPool<ParticleEffectFacade>>();
    auto vfx = MainInstaller::TryResolve<Contracts::IVfxService>().value_or(nullptr);
    return [pool, vfx](const std::string& key, const Engine::Handle<Engine::SceneObject>& sample) {
        // The area and the lifetime are the picture's, known to the effect service even for a template
        // that the pool cannot take.
        if (vfx)
        {
            if (auto capsule = sample->GetComponentInChildren<ParticleEffectAreaCapsule>(true))
                vfx->RegisterAreaCapsule(key, capsule->CapsuleLength(), capsule->CapsuleRadius());
            // A computed lifetime of zero or less is not registered, so the effect service is
            // never given a useless duration from here.
            if (const float lifetime = ParticleEffectFacade::ComputeTotalLifetime(sample.Get()); lifetime > 0)
                vfx->RegisterEffectLifetime(key, lifetime);
        }
        auto view = sample->GetComponent<ParticleEffectFacade>();
        if (!view)
            return false;
        pool->RegisterPool(key, view, 0);
        return true;
    };
}

} // namespace

PoolInstaller::PoolInstaller(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs,
                             std::shared_ptr<Engine::AssetCatalog> catalog, Engine::Handle<Engine::SceneObject> root)
    : _configs(std::move(configs))
    , _catalog(std::move(catalog))
    , _root(std::move(root))
{}

// A second registrar for the same kind replaces the first. A kind without one is skipped by the
// load, even if the configs name keys for it.
void PoolInstaller::SetRegistrar(PrefabLoadType kind, Registrar registrar)
{
    _registrars[kind] = std::move(registrar);
}

// Entries are appended, not keyed by holder, so several pools can share one holder name, as the
// three enemy bar pools do.
void PoolInstaller::AddOverlayPool(std::string holderName, std::string key, Registrar registrar)
{
    _overlayPools.push_back({std::move(holderName), std::move(key), std::move(registrar)});
}

// The first overlay that asks for a name creates the holder under the root, and later ones find it
// again, so "EnemyBarsCanvas" exists once for its three pools. The root must be valid; the caller
// tests it first.
Engine::Handle<Engine::SceneObject> PoolInstaller::HolderNamed(const std::string& name)
{
    if (auto holder = _root->FindChild(name))
        return holder;
    return Engine::SceneObject::Create(name, _root);
}

// The enemy, boss skill, skill and unit tables are read directly, so an exception from one of them
// ends the whole collection. The enemy skill and ark tables go through ForEachGuarded and cost
// only their own keys.
std::vector<PoolInstaller::LoadEntry>
PoolInstaller::CollectLoadEntries(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    KeySets keys;
    // Enemy effects are held back in a list and added after those of skills and units, which puts
    // them later in the load order of the effect kind. The spawn effect leads the list and is
    // wanted whatever the tables say.
    std::vector<std::string> enemyEffects{std::string(AddressableKeys::EnemySpawnVfx)};
    auto addEnemyEffect = [&enemyEffects](const std::string& key) {
        if (!key.empty())
            enemyEffects.push_back(key);
    };
    for (const auto& enemy : configs.GetConfigsList<EnemyConfig>())
    {
        keys.Add(PrefabLoadType::Enemy, enemy.PrefabAddressable);
        addEnemyEffect(enemy.RangedAttackVfxAddressable);
        addEnemyEffect(enemy.DeathVfxAddressable);
        keys.Add(PrefabLoadType::EnemyProjectile, enemy.ProjectilePrefabAddressable);
    }
    for (const auto& boss : configs.GetConfigsList<BossSkillConfig>())
        for (const auto* key : {&boss.ChargeVfxAddressable, &boss.ChargeFireVfxAddressable, &boss.TrailVfxAddressable,
                                &boss.HitVfxAddressable, &boss.EggHatchVfxAddressable})
            addEnemyEffect(*key);

    for (const auto& skill : configs.GetConfigsList<SkillConfig>())
        AddSkillKeys(skill, keys);
    // The unit rows are read once and used twice: here for the shared effects, which an empty
    // roster does not need, and further down for the prefabs of each unit.
    const auto units = configs.GetConfigsList<UnitConfig>();
    if (!units.empty())
        for (const auto key : UnitVfxKeys::EffectList)
            keys.Add(PrefabLoadType::Vfx, key);
    for (const auto& effect : enemyEffects)
        keys.Add(PrefabLoadType::Vfx, effect);

    // The skill type picks the pool, because the same column holds different kinds of prefab.
    // Types not named in the switch are treated as circle areas, so a new type with an ordinary
    // effect needs a case of its own.
    ForEachGuarded<EnemySkillConfig>(configs, [&keys](const EnemySkillConfig& row) {
        switch (row.SkillType)
        {
        case EnemySkillType::SelfShield: keys.Add(PrefabLoadType::AttachedSkillVfx, row.VfxAddressable); break;
        case EnemySkillType::ProjectileDestruction:
        case EnemySkillType::AllyHealField:
        case EnemySkillType::ExhaustionField: keys.Add(PrefabLoadType::Vfx, row.VfxAddressable); break;
        default: keys.Add(PrefabLoadType::CircleAreaVfx, row.VfxAddressable); break;
        }
    });
    keys.Add(PrefabLoadType::Vfx, CombatVfxBinder::PlayerHitVfxKey);
    keys.Add(PrefabLoadType::Vfx, UnitVfxKeys::ParalysisHit);

    // The result is kept because the fixed ark keys below depend on it: an unreadable table leaves
    // them out too, while a readable but empty one still brings them in.
    const bool arkRead = ForEachGuarded<ArkBunkerAttackConfig>(configs, [&keys](const ArkBunkerAttackConfig& row) {
        keys.Add(PrefabLoadType::Projectile, row.ProjectilePrefabAddressable);
        keys.Add(PrefabLoadType::Projectile, row.SteampackProjectilePrefabAddressable);
        for (const auto* key : {&row.ImpactEffectAddressable, &row.MuzzleEffectAddressable,
                                &row.CasingEffectAddressable, &row.PenetrationEffectAddressable})
            keys.Add(PrefabLoadType::Vfx, *key);
    });
    if (arkRead)
    {
        for (const char* key : {"VFX_Ark_Bunker_MuzzleSteampack", "VFX_Ark_Bunker_Steampack_Loop",
                                "VFX_Ark_Module_Enemy_Damage", "VFX_Ark_Module_Enemy_Slowdown"})
            keys.Add(PrefabLoadType::Vfx, key);
        keys.Add(PrefabLoadType::Projectile, "Projectile_ArkBunker_Stimpack");
    }
    // Decided at compile time: with the feature off, none of these keys is ever asked for.
    if constexpr (AncientWeaponFeature::Enabled)
        for (const char* key :
             {"AncientWeapon/VFX_AW_SMTM_Debuff", "AncientWeapon/VFX_Debuff_Brittle", "AncientWeapon/VFX_AW_Omega_Hit",
              "AncientWeapon/VFX_AW_Aegis_Shield", "AncientWeapon/VFX_AW_MonoChrome_Hit_Fire",
              "AncientWeapon/VFX_AW_MonoChrome_Hit_Ice", "AncientWeapon/VFX_AW_MonoChrome_Hit_Elec"})
            keys.Add(PrefabLoadType::Vfx, key);

    // The skill objects of unit casts load only when a unit that casts them is on the roster.
    bool hasStorm = false;
    // The flags gather over the whole roster and the keys are added once after the loop, so it
    // does not matter which row, or how many rows, set them.
    bool hasSnowball = false;
    bool hasVoidlings = false;
    for (const auto& unit : units)
    {
        keys.Add(PrefabLoadType::Unit, unit.PrefabAddressable);
        hasStorm = hasStorm || unit.SkillType == UnitSkillType::ChainLightningOrbs;
        hasSnowball = hasSnowball || unit.SkillType == UnitSkillType::SnowballRollingProjectile;
        // Voidlings hang on the unit's id, unlike the storm and the snowball, which follow the
        // skill type and so cover any unit given that skill.
        hasVoidlings = hasVoidlings || unit.Id == MindControllerUnitConfigId;
        if (unit.Id == BrownBearUnitConfigId)
            keys.Add(PrefabLoadType::GroundZone, BrownBearFireZoneHandler::FireZonePrefabKey);
        if (unit.Id == AssassinUnitConfigId)
        {
            keys.Add(PrefabLoadType::Projectile, UnitVfxKeys::NinjaThrowingStar);
            keys.Add(PrefabLoadType::Projectile, SpinningShurikenService::PrefabKey);
        }
        if (unit.SkillType == UnitSkillType::HighestHpRocketStrike)
            for (const auto key : {UnitVfxKeys::RocketNormal, UnitVfxKeys::RocketExplo, UnitVfxKeys::RocketHit,
                                   UnitVfxKeys::RocketGiant})
                keys.Add(PrefabLoadType::Vfx, key);
    }
    // One flag brings two kinds: the rolling snowball and the icicles both load for a unit with
    // the snowball skill.
    if (hasSnowball)
    {
        keys.Add(PrefabLoadType::Snowball, SnowbeeBehaviour::SnowballPrefab);
        keys.Add(PrefabLoadType::Icicle, IcicleProjectileService::PrefabKey);
    }
    if (hasStorm)
        keys.Add(PrefabLoadType::PsionicStorm, PsionicStormService::PrefabKey);
    if (hasVoidlings)
        for (const auto key : {VoidSpawnService::PrefabKey, VoidSpawnService::SuperiorPrefabKey})
            keys.Add(PrefabLoadType::Voidling, key);

    // Flattens the sets into one list, kind by kind in the order below and by first mention within
    // a kind. A kind missing from this list is never loaded, whatever keys were collected for it,
    // so a new PrefabLoadType must be added here as well as given a registrar.
    std::vector<LoadEntry> entries;
    for (const auto kind :
         {PrefabLoadType::Enemy, PrefabLoadType::Projectile, PrefabLoadType::EnemyProjectile, PrefabLoadType::Vfx,
          PrefabLoadType::Mine, PrefabLoadType::GroundZone, PrefabLoadType::Trail, PrefabLoadType::Unit,
          PrefabLoadType::CircleAreaVfx, PrefabLoadType::AttachedSkillVfx, PrefabLoadType::LaserLine,
          PrefabLoadType::Snowball, PrefabLoadType::PsionicStorm, PrefabLoadType::Icicle, PrefabLoadType::Voidling})
        for (const auto& key : keys.Of(kind))
            entries.push_back({key, kind});
    return entries;
}

// The first call starts the load and stores its task; later calls, during the load or after it,
// get that same task, so no pool is registered twice. This method never clears the task, so a
// failed load is not tried again by calling it once more.
Engine::Task<> PoolInstaller::InitializePoolsIfNeededAsync()
{
    if (!_initialization)
        _initialization = InitializePoolsCoreAsync();
    return *_initialization;
}

// Starts every load, waits for them all, then registers the results. It uses members after its
// waits, so the installer must stay alive until the task is done.
Engine::Task<> PoolInstaller::InitializePoolsCoreAsync()
{
    // Only the kinds with a pool are loaded; all loads start before any is awaited.
    std::vector<LoadEntry> entries;
    // Runs in step with entries: loads[i] belongs to entries[i]. Both are pushed together, and
    // only once a load has really begun, so a skipped key leaves no gap.
    std::vector<Engine::Task<Engine::AssetHandle<Engine::Template>>> loads;
    for (auto& entry : CollectLoadEntries(*_configs))
    {
        if (!_registrars.contains(entry.Kind))
            continue;
        auto load = SafeAddressableLoader::TryBeginLoad<Engine::Template>(*_catalog, entry.Key);
        if (!load)
            continue;
        // The entry is moved only after its key has served to begin the load.
        entries.push_back(std::move(entry));
        loads.push_back(std::move(*load));
    }
    // A missing text or bar template leaves its views out.
    std::vector<OverlayPool> overlays;
    // Paired by index with overlays, in the same way as the loads above.
    std::vector<Engine::Task<Engine::AssetHandle<Engine::Template>>> overlayLoads;
    for (const auto& overlay : _overlayPools)
        if (auto load = SafeAddressableLoader::TryBeginLoad<Engine::Template>(*_catalog, overlay.Key))
        {
            overlays.push_back(overlay);
            overlayLoads.push_back(std::move(*load));
        }
    // The debuff effects in the service's kind order; a missing one silences its kind.
    static constexpr std::array<std::string_view, IDebuffVfxService::TypeCount> DebuffKeys{
        AddressableKeys::DebuffVfxSlow,        AddressableKeys::DebuffVfxStun,      AddressableKeys::DebuffVfxBurn,
        AddressableKeys::DebuffVfxFreeze,      AddressableKeys::DebuffVfxFrostbite, AddressableKeys::DebuffVfxBlind,
        AddressableKeys::DebuffVfxElectrocute, AddressableKeys::DebuffVfxScorch};
    // Unlike the lists above, this one has a task for every key, even one that finds nothing,
    // because the position stands for the debuff kind. Skipping a key would shift every later
    // effect to the wrong kind.
    std::vector<Engine::Task<Engine::AssetHandle<Engine::Template>>> debuffLoads;
    if (_debuffVfx)
        for (const auto key : DebuffKeys)
            debuffLoads.push_back(
                SafeAddressableLoader::LoadAssetAsync<Engine::Template>(_catalog.get(), std::string(key)));
    // The scale overrides are an asset of their own; without it every effect keeps its template's size.
    std::optional<Engine::Task<Engine::AssetHandle<Engine::JsonValue>>> scaleLoad;
    if (_vfx)
        scaleLoad = SafeAddressableLoader::TryBeginLoad<Engine::JsonValue>(*_catalog, AddressableKeys::VfxScaleConfigs);
    // Results are read only after these waits, since Result() further down expects a finished
    // task. The lists can be awaited one after another without loss, as all their loads are
    // already under way.
    co_await Engine::WhenAll(loads);
    co_await Engine::WhenAll(overlayLoads);
    co_await Engine::WhenAll(debuffLoads);
    // Without an effect service, or when the asset comes back empty, SetScaleOverrides is not
    // called at all. Otherwise the overrides reach the service before the effect templates are
    // registered below.
    if (scaleLoad)
        if (const auto& json = co_await *scaleLoad)
        {
            VfxScaleConfigAsset scales;
            scales.ReadJson(*json);
            _vfx->SetScaleOverrides(scales.ToDictionary());
        }
    // The service must have been set before the load began, because the loop expects debuffLoads
    // to hold one task for each kind.
    if (_debuffVfx)
    {
        IDebuffVfxService::Templates templates;
        for (std::size_t i = 0; i < templates.size(); ++i)
            templates[i] = debuffLoads[i].Result();
        _debuffVfx->Initialize(std::move(templates));
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& prefab = loads[i].Result();
        // The root is tested here, after the waits, because the scene may have changed while the
        // templates were loading.
        if (!prefab || !_root)
            continue;
        // The sample stands only for its clones.
        auto sample = prefab->Instantiate(_root);
        sample->SetActive(false);
        // The lookup finds a registrar because entries without one were dropped before loading. A
        // refused sample is destroyed, or it would stay under the root with no pool to use it.
        if (!_registrars[entries[i].Kind](entries[i].Key, sample))
            sample->Destroy();
    }
    for (std::size_t i = 0; i < overlays.size(); ++i)
    {
        const auto& prefab = overlayLoads[i].Result();
        if (!prefab || !_root)
            continue;
        // Overlay samples hang under their named holder instead of directly under the root; apart
        // from that they are treated like the others.
        auto sample = prefab->Instantiate(HolderNamed(overlays[i].HolderName));
        sample->SetActive(false);
        if (!overlays[i].Register(overlays[i].Key, sample))
            sample->Destroy();
    }
}

// Wires an installer to whatever is bound at this moment, so the pools must be bound first.
// Nothing is loaded until InitializePoolsIfNeededAsync is called on the result.
std::shared_ptr<PoolInstaller>
PoolInstaller::CreateForBoundPools(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs,
                                   std::shared_ptr<Engine::AssetCatalog> catalog,
                                   Engine::Handle<Engine::SceneObject> root)
{
    auto pools = std::make_shared<PoolInstaller>(std::move(configs), std::move(catalog), std::move(root));
    pools->SetRegistrar(Contracts::PrefabLoadType::Enemy, PoolRegistrarOf<EnemyFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Projectile, PoolRegistrarOf<ProjectileFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::EnemyProjectile, PoolRegistrarOf<EnemyProjectileFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::CircleAreaVfx, PoolRegistrarOf<CircleAreaVfxFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::AttachedSkillVfx, PoolRegistrarOf<AttachedSkillVfxFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Unit, PoolRegistrarOf<UnitFacade>());
    // Effects get their own registrar, since their area and lifetime must also reach the effect
    // service.
    pools->SetRegistrar(Contracts::PrefabLoadType::Vfx, VfxPoolRegistrar());
    pools->AddOverlayPool("DamageTextCanvas", std::string(DamageTextService::PrefabKey),
                          PoolRegistrarOf<DamageTextView>());
    pools->AddOverlayPool("EnemyBarsCanvas", std::string(EnemyHpBarView::PrefabKey), PoolRegistrarOf<EnemyHpBarView>());
    pools->AddOverlayPool("EnemyBarsCanvas", std::string(EnemyCooldownBarView::PrefabKey),
                          PoolRegistrarOf<EnemyCooldownBarView>());
    pools->AddOverlayPool("EnemyBarsCanvas", std::string(BountyIndicatorView::PrefabKey),
                          PoolRegistrarOf<BountyIndicatorView>());
    // Optional: without the service the debuff templates are not loaded. It is passed on as a raw
    // pointer, so the bound service has to outlive the load.
    if (auto debuffVfx = MainInstaller::TryResolve<IDebuffVfxService>())
        pools->SetDebuffVfxService(debuffVfx->get());
    // Also optional, and passed on in the same way. It decides whether the scale overrides are
    // loaded.
    if (auto vfx = MainInstaller::TryResolve<Contracts::IVfxService>())
        pools->SetVfxService(vfx->get());
    pools->SetRegistrar(Contracts::PrefabLoadType::Mine, PoolRegistrarOf<MineFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::GroundZone, PoolRegistrarOf<GroundZoneFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::LaserLine, PoolRegistrarOf<LaserLineFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Trail, PoolRegistrarOf<TrailEffectFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Snowball, PoolRegistrarOf<SnowballRollingFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::PsionicStorm, PoolRegistrarOf<PsionicStormFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Icicle, PoolRegistrarOf<IcicleFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Voidling, PoolRegistrarOf<VoidlingFacade>());
    return pools;
}

} // namespace Quellmark::Core
