/*
 * Puts real units, combat, projectiles and skill objects on a board with the shipped rows, and
 * replaces the services at the edge with recorders. UnitCastTest wires them up; a test summons a
 * unit, places still enemies, then fills the mana and runs frames until the cast has landed. What
 * happened is read from the enemies' lost health and the recorders' lists. SubSkillBoard adds the
 * sub-skill machinery on request and is linked in after the unit service exists, since its
 * handlers need that service.
 */
#pragma once

#include "engine/async/Clock.h"
#include "engine/core/Numbers.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "framework/services/IRngService.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/enemies/EnemyBattleFixture.h"
#include "game/battle/enemyskills/IEnemySkillService.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/skills/ListedEnemies.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/IPsionicStormService.h"
#include "game/battle/skills/objects/IRocketMissileService.h"
#include "game/battle/skills/objects/ISnowballProjectileService.h"
#include "game/battle/skills/objects/ISpinningShurikenService.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/RocketMissileService.h"
#include "game/battle/skills/objects/SnowballProjectileService.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/battle/support/FixedRng.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/OnscreenEnemyFilter.h"
#include "game/battle/units/StationedMovementComponent.h"
#include "game/battle/units/UnitBoardFixture.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/units/behaviours/AssassinThrowingStars.h"
#include "game/battle/units/behaviours/RocketmanBehaviour.h"
#include "game/battle/units/behaviours/SingleStepBehaviours.h"
#include "game/battle/units/behaviours/SnowbeeBehaviour.h"
#include "game/battle/units/behaviours/UnitSkillBehaviours.h"
#include "game/battle/units/subskills/AssassinSubSkillHandlers.h"
#include "game/battle/units/subskills/BerserkerSubSkillHandlers.h"
#include "game/battle/units/subskills/GuardianSubSkillHandlers.h"
#include "game/battle/units/subskills/MedicSubSkillHandlers.h"
#include "game/battle/units/subskills/ScvSubSkillHandlers.h"
#include "game/battle/units/subskills/ShadowCloneService.h"
#include "game/battle/units/subskills/SubSkillRegistry.h"
#include "game/battle/units/subskills/TorchAndMindControlSubSkillHandlers.h"
#include "game/battle/units/subskills/UnitElementUpgradeBonusBinder.h"
#include "game/battle/units/subskills/UnitSubSkillHandlers.h"
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"
#include "game/battle/upgrades/ISummonProbabilityUpgradeService.h"
#include "game/battle/upgrades/InGameUpgradeServices.h"
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"
#include "game/battle/voidlings/IVoidSpawnService.h"
#include "game/battle/voidlings/VoidlingStatsResolver.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/configs/TraitConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/DebuffContainer.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/types/UnitVfxKeys.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "support/CollectionFakes.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>
#include <string_view>

// Units summoned onto a board of the shipped rows, with what their casts send recorded.
namespace Quellmark::UnitCastTesting {

using Engine::Vector2;

// These must agree with the ids in the shipped unit table; Summon finds no unit for an id that has
// no row there.
constexpr std::int32_t Torch = 1, Assassin = 2, Miner = 3, Snowbee = 4, Medic = 5, DarkPriest = 6, Berserker = 7,
                       Guardian = 8, Voltman = 9, Rocketman = 10, Keycat = 11;

// What the rocketman, the voltman and the snowbee send out; handed on to the real skill objects while
// they are set, so that the casts land on the board.
class RecordedSkillObjects final : public IRocketMissileService,
                                   public IPsionicStormService,
                                   public ISnowballProjectileService
{
public:
    std::vector<RocketMissileSpawnData> Rockets;
    std::vector<RocketGiantSpawnData> Giants;
    std::vector<PsionicStormSpawnData> Storms;
    std::vector<SnowballSpawnData> Snowballs;
    // Null at first, so launches are just recorded. A test points these at the fixture's rockets,
    // storms and snowballs when the damage has to land as well.
    IRocketMissileService* LiveRockets = nullptr;
    IPsionicStormService* LiveStorms = nullptr;
    ISnowballProjectileService* LiveSnowballs = nullptr;

    // One override serves all three interfaces, and it stays 0 however many objects were sent out.
    std::int32_t ActiveCount() const override { return 0; }
    // The data is recorded whether or not a live service is set, and before it is handed on.
    void Launch(const RocketMissileSpawnData& data) override
    {
        Rockets.push_back(data);
        if (LiveRockets)
            LiveRockets->Launch(data);
    }
    void LaunchGiant(const RocketGiantSpawnData& data) override
    {
        Giants.push_back(data);
        if (LiveRockets)
            LiveRockets->LaunchGiant(data);
    }
    void Spawn(const PsionicStormSpawnData& data) override
    {
        Storms.push_back(data);
        if (LiveStorms)
            LiveStorms->Spawn(data);
    }
    void Spawn(const SnowballSpawnData& data) override
    {
        Snowballs.push_back(data);
        if (LiveSnowballs)
            LiveSnowballs->Spawn(data);
    }
    // Empty even while live snowballs roll, so code that asks through this recorder sees none.
    const std::vector<Engine::Handle<SnowballRollingFacade>>& Active() const override { return _none; }
    // Not handed on, because the fixture updates and despawns the real services itself; forwarding
    // would advance them twice a frame.
    void Update(float) override {}
    void DespawnAll() override {}
    int PurgeInCone(const ConeArea&) override { return 0; }

private:
    std::vector<Engine::Handle<SnowballRollingFacade>> _none;
};

// The one-off shots that units ask of the skill firing.
class RecordedSkillShots final : public ISkillService
{
public:
    struct Shot
    {
        SkillId Skill;
        float Damage = 0;
        float Scale = 0;
        std::int32_t Unit = 0;
    };
    std::vector<Shot> Shots;

    void StartAutoFire() override {}
    void StopAutoFire() override {}
    void Update(float) override {}
    void Cleanup() override {}
    SkillDamagePreview GetDamagePreview(SkillId, std::int32_t) override { return {}; }
    // Reports success for every shot, so the caller goes on as if the skill had fired.
    bool TryFireSkillOnce(SkillId skill, float damage, float scale, std::int32_t unit) override
    {
        Shots.push_back({skill, damage, scale, unit});
        return true;
    }
    // Adds up over calls, so two cuts of 1 s read as 2.
    void ReduceAllSkillCooldowns(float seconds) override { CooldownCut += seconds; }

    float CooldownCut = 0;
};

// The free skill draws that the mining unit earns: a skill each, or nothing while the inventory is full.
class RecordedFreeDraws final : public IGachaService
{
public:
    bool Full = false;
    std::int32_t Draws = 0;

    std::int32_t GetCurrentCost() const override { return 0; }
    bool CanDraw() const override { return !Full; }
    std::optional<SkillId> DrawSkill() override { return std::nullopt; }
    // Draws counts attempts, including those made while Full is set and nothing is given. A
    // successful draw is the same fire skill of grade 1 each time.
    std::optional<SkillId> DrawSkillFree(SkillAcquireSource, Vector2) override
    {
        ++Draws;
        return Full ? std::nullopt : std::optional(SkillId::Create(ElementType::Fire, 1));
    }
    bool CanMerge(SkillId) const override { return false; }
    bool CanSynthesizeFurther(SkillId) const override { return false; }
    std::optional<SkillId> MergeSkill(SkillId) override { return std::nullopt; }
    std::int32_t MergeRequiredCount() const override { return 3; }
    const std::array<float, 6>& GetGradeProbabilities() const override { return _grades; }
    void SyncCapacityBonus() override {}

private:
    std::array<float, 6> _grades{};
};

// The summon-probability upgrade's free levels, up to its top.
class FreeSummonLevels final : public ISummonProbabilityUpgradeService
{
public:
    // This flag alone stops the free levels; MaxLevel is not consulted when one is granted.
    bool AtMax = false;
    std::int32_t Granted = 0;

    std::int32_t CurrentLevel() const override { return Granted; }
    std::int32_t MaxLevel() const override { return 10; }
    std::int32_t NextGasCost() const override { return 0; }
    UpgradeCurrencyType NextCostCurrency() const override { return {}; }
    const std::vector<float>& GetGradeWeights() const override { return _weights; }
    bool CanUpgrade() const override { return false; }
    bool TryUpgrade() override { return false; }
    // While AtMax is set the && stops before the increment, so the level stays put and the result
    // is false. Otherwise the comma raises the level and yields true.
    bool TryGrantFreeLevel() override { return !AtMax && (++Granted, true); }
    void ResetToBaseline() override {}

private:
    std::vector<float> _weights;
};

// What the dark priest asks of its voidlings: how many, and whether superior ones and chains are on.
class RecordedVoidSpawns final : public IVoidSpawnService
{
public:
    // A running sum of what was asked for, which ActiveCount also reports. It drops to 0 with
    // DespawnAll and at no other time, since no voidling exists that could die.
    std::int32_t Spawned = 0;
    bool Superior = false;
    float SuperiorChance = 0;
    bool Chain = false;
    std::int32_t ChainPerKill = 0;

    std::int32_t ActiveCount() const override { return Spawned; }
    void ApplyDamageToVoidling(const Engine::Handle<VoidlingFacade>&, std::int32_t) override {}
    void DespawnAll() override { Spawned = 0; }
    Engine::Handle<VoidlingFacade> TryGetNearestVoidling(Vector2, float) const override { return {}; }
    Engine::Handle<VoidlingFacade> TryGetVoidlingById(std::int32_t) const override { return {}; }
    void Update(float) override {}
    void Spawn(Vector2, std::int32_t count, const VoidlingStats&, std::int32_t, std::int32_t) override
    {
        Spawned += count;
    }
    // Keeps the last setting and not a history; a later call with enabled off overwrites both
    // fields.
    void SetChainSpawn(bool enabled, const VoidlingStats&, std::int32_t, std::int32_t countPerKill) override
    {
        Chain = enabled;
        ChainPerKill = countPerKill;
    }
    void SetSuperiorVoidling(bool enabled, float chancePercent, const VoidlingStatMultipliers&, std::int32_t) override
    {
        Superior = enabled;
        SuperiorChance = chancePercent;
    }
};

// Rolls no critical hit for any skill or unit, so the damage expected in a test is a single
// number.
class NoCriticals final : public Contracts::ICriticalProvider
{
public:
    Contracts::CriticalRoll RollCritical(SkillId, std::int32_t) override { return {false, 0}; }
};

// Debuffs by enemy: the last one of each kind.
class RecordedDebuffs final : public Contracts::IDebuffService
{
public:
    struct Applied
    {
        DebuffType Type = DebuffType::None;
        float Duration = 0;
        float Value = 0;
    };
    // Applications are appended in order and not merged, so a test can count repeats, as with the
    // burns of one flame. The key is the model's address; removing debuffs leaves the list as it
    // is.
    std::map<const EnemyModel*, std::vector<Applied>> On;
    // Decides what the caller is told about a mind control; the attempt is recorded either way.
    bool AcceptMindControl = false;

    void ApplyDebuff(EnemyModel& target, DebuffType type, float duration, float value, Vector2) override
    {
        On[&target].push_back({type, duration, value});
    }
    void ApplyKnockback(EnemyModel& target, Vector2, float force, float duration) override
    {
        // The force goes into Value and the duration into Duration, the reverse of the order in
        // which they arrive.
        On[&target].push_back({DebuffType::Knockback, duration, force});
    }
    bool ApplyMindControl(EnemyModel& target, float duration, float, std::int32_t, Vector2, std::int32_t) override
    {
        On[&target].push_back({DebuffType::MindControl, duration, 0});
        return AcceptMindControl;
    }
    void RemoveAllDebuffs(EnemyModel&) override {}
    void TickDebuffs(EnemyModel&, Vector2, float) override {}
    void ShowMissText(Vector2) override {}
};

// Each floating number of a unit's hit, and whether the enemies had been stunned by then.
class NumbersAfterDebuffs final : public Contracts::IDamageTextService
{
public:
    // Keeps a reference, so the debuff recorder has to outlive this one; the fixture declares it
    // first for that reason.
    explicit NumbersAfterDebuffs(const RecordedDebuffs& debuffs)
        : _debuffs(debuffs)
    {}
    std::vector<bool> StunnedBefore;

    void SetEnabled(bool) override {}
    void ShowDamageText(std::int32_t, Vector2, FloatingTextStyle) override { Note(); }
    void ShowDamageText(std::int32_t, Vector2, Engine::Color, FloatingTextStyle) override { Note(); }
    void ShowLabel(const std::string&, Vector2, FloatingTextStyle) override {}
    Contracts::DamageTextHandle OpenAccumulatedText(Vector2, FloatingTextStyle) override { return {}; }
    bool AccumulateDamage(Contracts::DamageTextHandle, std::int32_t, Vector2) override { return false; }
    void CloseAccumulatedText(Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}

private:
    // Looks through all enemies and adds one entry per number shown. True means that some enemy
    // had been stunned by then, which need not be the one the number belongs to.
    void Note()
    {
        bool stunned = false;
        for (const auto& [model, applied] : _debuffs.On)
            for (const auto& a : applied)
                stunned = stunned || a.Type == DebuffType::Stun;
        StunnedBefore.push_back(stunned);
    }
    const RecordedDebuffs& _debuffs;
};

// Loads a table from its JSON file and registers it, so the tests run on the same rows as the
// game. A failed assertion returns from this helper alone: the fixture's constructor carries on,
// and the test is marked as failed.
inline void AddShippedTable(Tavrik::DataExtensions::ConfigsProvider& configs, const char* table)
{
    namespace fs = std::filesystem;
    // Without the variable, the path is taken from the working directory, which then has to be the
    // source root.
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    std::ifstream file(fs::path(source ? source : ".") / "content" / "configs" / (std::string(table) + ".json"),
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const auto json = Engine::JsonValue::Parse(text.str());
    auto asset = ConfigTables::AssetFromJson(table, &json);
    ASSERT_TRUE(asset) << table;
    asset->RegisterTo(configs);
}

// Every unit at level 12, where each of its sub-skills is open.
class LevelTwelveUnits final : public ::Testing::NeutralUnitCollection
{
public:
    std::int32_t GetUnitLevel(std::int32_t) const override { return 12; }
};

// The spinning shurikens thrown, by where from, which way and how hard.
class RecordedShurikens final : public ISpinningShurikenService
{
public:
    struct Throw
    {
        Vector2 From;
        Vector2 Direction;
        std::int32_t Damage = 0;
    };
    std::vector<Throw> Thrown;

    // Thrown shurikens are not removed again, so this counts every throw so far.
    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(Thrown.size()); }
    // Keeps the origin, direction and damage; the other arguments are dropped.
    void Spawn(Vector2 from, Vector2 direction, float, float, std::int32_t damage, std::int32_t, bool, bool) override
    {
        Thrown.push_back({from, direction, damage});
    }
    void Update(float) override {}
    void DespawnAll() override {}
    int PurgeInCone(const ConeArea&) override { return 0; }
};

// The real projectiles, with a list of what was thrown.
class ThrownProjectiles final : public IProjectileService
{
public:
    explicit ThrownProjectiles(IProjectileService& inner)
        : _inner(inner)
    {}

    std::vector<ProjectileSpawnData> Spawned;

    // Recorded first, then passed to the real service, so the projectile flies and hits as usual.
    void SpawnProjectile(const ProjectileSpawnData& data) override
    {
        Spawned.push_back(data);
        _inner.SpawnProjectile(data);
    }
    void Update(float deltaTime) override { _inner.Update(deltaTime); }
    void DespawnAll() override { _inner.DespawnAll(); }
    int PurgeInCone(const ConeArea& area) override { return _inner.PurgeInCone(area); }

private:
    IProjectileService& _inner;
};

// The sub-skills as the game makes them: unit stats from the level rows, the effective sub-skill rows,
// the registry with every handler and binder, the shadow clones, the fire zones and the upgrades that
// the binders raise. Its chances all succeed.
struct SubSkillBoard
{
    // Members are built in the order of their declaration, which the initialisers rely on: the
    // level lookup and the upgrades come before the stats that point to them, the rows before the
    // registry, and the zone pool before the zones. Moving a member can pass on something not yet
    // built.
    SubSkillBoard(Testing::EnemyBattle& battle, ICombatService& combat, Contracts::IDebuffService& debuffs,
                  IProjectileService& projectiles, PrefabPoolRegistry<UnitFacade>& unitPool,
                  ::Testing::ToastLog& toasts, ::Testing::KeyTexts& texts)
        : battle(battle)
        , debuffs(debuffs)
        , levelEffects(battle.Configs->GetConfigsList<UnitLevelEffectConfig>())
        , upgrades(*battle.Configs, battle.Commands, &battle.Broker, &toasts, texts, battle.Session, nullptr)
        , stats(*battle.Configs, &collection, &levelEffects, &upgrades, nullptr, &battle.Session, nullptr, nullptr,
                nullptr)
        , rows(*battle.Configs, &upgrades, nullptr)
        , registry(*battle.Configs, &rows, &battle.Broker)
        , zones(zonePool, combat, nullptr, nullptr, &debuffs, *battle.Spawner)
        , thrown(projectiles)
        , clones(&unitPool, &thrown, *battle.Configs, &rows)
    {
        // This fixed roll belongs to the sub-skills alone; the battle's own generator is left as
        // it was, so other rolls are not forced to succeed.
        sure.IntValue = 0;
        auto zone = Engine::SceneObject::Create("FireZone");
        zone->SetActive(false);
        // The zone view is registered under the handler's own key, so the two cannot drift apart.
        zonePool.RegisterPool(BrownBearFireZoneHandler::FireZonePrefabKey, zone->AddComponent<GroundZoneFacade>(), 1);
        // Makes one upgrade service per element. It captures by reference, which is fine because
        // it is used just below and does not leave the constructor.
        auto element = [&](ElementType type) {
            return std::make_shared<SkillElementUpgradeService>(type, *battle.Configs, battle.Commands, &battle.Broker,
                                                                &toasts, texts, battle.Session, nullptr, nullptr);
        };
        elements = std::make_unique<SkillElementUpgradeRegistry>(element(ElementType::Fire), element(ElementType::Ice),
                                                                 element(ElementType::Thunder));
    }

    // The zones are despawned while their pool still works, and the pool is disposed after them.
    // As this is the destructor's body, every member is still alive.
    ~SubSkillBoard()
    {
        zones.DespawnAll();
        zonePool.Dispose();
    }

    // Runs after the unit service is built, as the handlers take a reference to it. It also swaps
    // the projectile service for the recording one, so the fixture must call it after setting its
    // own, or the throws would go unrecorded.
    void Link(UnitService& units)
    {
        // The returned binders are held for the board's lifetime, since dropping them would
        // destroy them.
        binders = RegisterUnitSubSkills(registry, UnitSubSkillServices{
                                                      .Units = units,
                                                      .Configs = *battle.Configs,
                                                      .Rng = sure,
                                                      .MessageBroker = battle.Broker,
                                                      .UnitCollection = collection,
                                                      .Session = battle.Session,
                                                      .Board = battle.Board,
                                                      .EnemySpawner = *battle.Spawner,
                                                      .PlainRows = &rows,
                                                      .Commands = &battle.Commands,
                                                      .GroundZones = &zones,
                                                      .Shurikens = &shurikens,
                                                      .Debuffs = &debuffs,
                                                      .UnitUpgrades = &upgrades,
                                                      .ElementUpgrades = elements.get(),
                                                  });
        units.SetProjectileService(&thrown);
        units.SetSubSkillServices(&registry, &rows, &clones);
    }

    Testing::EnemyBattle& battle;
    Contracts::IDebuffService& debuffs;
    LevelTwelveUnits collection;
    UnitLevelEffectLookup levelEffects;
    InGameUnitUpgradeService upgrades;
    UnitStatsResolver stats;
    UnitSubSkillStatsResolver rows;
    ::Testing::FixedRng sure;
    SubSkillRegistry registry;
    PrefabPoolRegistry<GroundZoneFacade> zonePool;
    GroundZoneService zones;
    RecordedShurikens shurikens;
    std::unique_ptr<SkillElementUpgradeRegistry> elements;
    // Wraps the fixture's projectiles, so throws of units and shadow clones land in one list and
    // still hit the enemies.
    ThrownProjectiles thrown;
    ShadowCloneService clones;
    // Held as pointers to void because nothing is called on them; each shared_ptr still destroys
    // its object as the right type.
    std::vector<std::shared_ptr<void>> binders;
};

// The enemy battle with the shipped unit rows, the real damage pipeline and projectiles, and the unit
// service with every cast behaviour.
class UnitCastTest : public ::testing::Test
{
protected:
    // With effects, the cast behaviours show theirs through `effects` and read the lifetimes it is told.
    explicit UnitCastTest(bool withSubSkills = false, bool withEffects = false)
    {
        for (const char* table :
             {"UnitConfigs", "UnitSpawnOffsetConfigs", "TraitConfigs", "UnitSubSkillConfigs", "SkillConfigs"})
            AddShippedTable(*battle.Configs, table);
        if (withSubSkills)
        {
            // These rows have to be loaded before the board below is made, because it reads the
            // level effects in its initialisers.
            for (const char* table : {"UnitLevelEffectConfigs", "UnitLevelConfigs", "UnitInGameUpgradeConfigs",
                                      "SkillElementUpgradeConfigs"})
                AddShippedTable(*battle.Configs, table);
            subSkills = std::make_unique<SubSkillBoard>(battle, combat, debuffs, projectiles, unitPool, toasts, texts);
        }
        // Pins the damage variance to one roll, so the health an enemy loses can be checked as an
        // exact number.
        variance->IntValue = 100;

        auto star = Engine::SceneObject::Create("Star");
        auto projectile = star->AddComponent<ProjectileFacade>();
        projectile->SetHitGeometry({.Radius = 0.3f});
        // Like the other templates here, the star is inactive so that the original does not fly or
        // hit anything itself.
        star->SetActive(false);
        projectilePool.RegisterPool(std::string(UnitVfxKeys::NinjaThrowingStar), projectile, 8);

        auto storm = Engine::SceneObject::Create("Storm");
        storm->SetActive(false);
        stormPool.RegisterPool(std::string(PsionicStormService::PrefabKey), storm->AddComponent<PsionicStormFacade>(),
                               1);
        auto ball = Engine::SceneObject::Create("Snowball");
        ball->SetActive(false);
        snowballPool.RegisterPool(std::string(SnowbeeBehaviour::SnowballPrefab),
                                  ball->AddComponent<SnowballRollingFacade>(), 1);

        // One view pool for each shipped unit, under the address in its row, so any of them can be
        // summoned. The view has the stationed movement whatever the row says, so units do not
        // chase.
        for (const auto& row : battle.Configs->GetConfigsList<UnitConfig>())
        {
            auto prefab = Engine::SceneObject::Create("Unit_" + row.Name);
            prefab->SetActive(false);
            auto facade = prefab->AddComponent<UnitFacade>();
            prefab->AddComponent<StationedMovementComponent>();
            unitPool.RegisterPool(row.PrefabAddressable, facade, 1);
        }

        // Optional services are passed as null when the test did not ask for them: the effects
        // without withEffects, the unit levels and upgrades without withSubSkills.
        auto behaviours = BuildUnitSkillBehaviours(UnitSkillBehaviourServices{
            .Configs = *battle.Configs,
            .Combat = combat,
            .Session = battle.Session,
            .SessionCommands = battle.Commands,
            .Rng = battle.Rng,
            .Board = battle.Board,
            .MessageBroker = &battle.Broker,
            .Debuffs = &debuffs,
            .DamageTexts = &numbers,
            .Vfx = withEffects ? &effects : nullptr,
            .Traits = &traits,
            .UnitCollection = subSkills ? &subSkills->collection : nullptr,
            .Gacha = &freeDraws,
            .SummonProbability = &summonLevels,
            .UnitUpgrades = subSkills ? &subSkills->upgrades : nullptr,
            .VoidSpawns = &voidSpawns,
        });
        // Takes over the behaviours built above. Without sub-skills there is no stats resolver, so
        // the units keep their plain row values.
        units = std::make_shared<UnitService>(UnitServiceDependencies{
            .Configs = *battle.Configs,
            .EnemySpawner = *battle.Spawner,
            .Combat = combat,
            .SessionCommands = battle.Commands,
            .Rng = battle.Rng,
            .Toasts = toasts,
            .Localization = texts,
            .Session = battle.Session,
            .Board = battle.Board,
            .UnitPool = unitPool,
            .MessageBroker = &battle.Broker,
            .Debuffs = &debuffs,
            .StatsResolver = subSkills ? &subSkills->stats : nullptr,
            .Traits = &traits,
            .MatchedWeapons = &matchedWeapons,
            .Behaviours = std::move(behaviours),
        });
        units->SetProjectileService(&projectiles);
        units->SetSkillService(&skillShots);
        // The same recorder stands in for rockets, storms and snowballs, which is why it is passed
        // three times.
        units->SetSkillObjectServices(&skillObjects, &skillObjects, &skillObjects);
        units->SetSpawnPresentationEnabled(false);
        // Has to follow the projectile service set above, which it replaces with the recording
        // one.
        if (subSkills)
            subSkills->Link(*units);
        // Comes last, when every service has been set and the sub-skills are linked.
        units->StartService();
    }

    // Work is wound down before the pools go: the units stop and get one update with no time
    // passing, then the projectiles and skill objects are despawned, and the pools that held their
    // views are disposed last.
    ~UnitCastTest() override
    {
        units->StopService();
        units->Update(0);
        projectiles.DespawnAll();
        DespawnSkillObjects();
        projectilePool.Dispose();
        stormPool.Dispose();
        snowballPool.Dispose();
        unitPool.Dispose();
    }

    // The updates of length 0 give each service a pass after the despawning without any time going
    // by. Tests can also call this to empty the board between two casts.
    void DespawnSkillObjects()
    {
        rockets.DespawnAll();
        storms.DespawnAll();
        snowballs.DespawnAll();
        rockets.Update(0);
        storms.Update(0);
        snowballs.Update(0);
    }

    // Gives the first active unit with this id, so a second summon of the same id may return the
    // earlier unit. Null if none is on the board, which a test should assert before using it.
    std::shared_ptr<ActiveUnit> Summon(std::int32_t unitId)
    {
        units->ForceSummon(unitId);
        for (const auto& unit : units->ActiveUnits())
            if (unit->ConfigId == unitId)
                return unit;
        return nullptr;
    }

    // Speed 0 keeps the enemy where it was placed, so distances hold for the whole run. With
    // health other than 1000, pass the same number to Lost.
    Engine::Handle<EnemyFacade> Enemy(Vector2 position, std::int64_t hp = 1000)
    {
        auto data = battle.Data(1);
        data.Hp = hp;
        data.MoveSpeed = 0;
        return battle.Spawner->SpawnEnemy(data, position, false);
    }

    // Fills the unit's mana and runs the board until the cast and whatever it sent out have landed.
    void CastAndRun(const std::shared_ptr<ActiveUnit>& unit, float seconds = 1.5f)
    {
        // A full bar lets the unit cast in the first frame. Run then empties it after each frame,
        // so one call brings about one cast.
        unit->CurrentMana = unit->Stats.ManaAmount;
        Run(seconds, unit.get());
    }

    // Frames of the units, the projectiles and the loop; the watched unit gathers no new mana.
    void Run(float seconds, ActiveUnit* watched = nullptr)
    {
        // Time moves in whole steps of 1/30 s, so 0.01 s still runs one full frame, 0.5 s about 15
        // frames, and 0 s none.
        constexpr float step = 1.0f / 30.0f;
        // The cast relies on the battle's loop running on a virtual clock; with another kind of
        // clock it would be undefined behaviour.
        auto& clock = static_cast<Engine::VirtualClock&>(battle.Loop.Clock());
        for (float t = 0; t < seconds; t += step)
        {
            // The units go first, so what they launch already moves in the same frame. The clock
            // and the loop come after all services, so delayed steps of a cast resume once the
            // board has been updated.
            units->Update(step);
            if (subSkills)
            {
                subSkills->clones.Update(step);
                subSkills->zones.Update(step);
            }
            projectiles.Update(step);
            rockets.Update(step);
            storms.Update(step);
            snowballs.Update(step);
            clock.Advance(step);
            battle.Loop.RunFrames(1);
            // Emptied after the update and not before it, or the mana that CastAndRun filled in
            // would be gone before the unit could cast.
            if (watched)
                watched->CurrentMana = 0;
        }
    }

    // Health lost since the spawn: with 988 left of 1000 it gives 12. A wrong starting health
    // shifts the result by the difference.
    static std::int64_t Lost(const Engine::Handle<EnemyFacade>& enemy, std::int64_t hp = 1000)
    {
        return hp - enemy->Model()->CurrentHp.Value();
    }

    // Declared first because most members below refer to it; members are destroyed in reverse, so
    // it goes last.
    Testing::EnemyBattle battle;
    std::shared_ptr<::Testing::FixedRng> variance = std::make_shared<::Testing::FixedRng>();
    NoCriticals criticals;
    // Takes the fixed variance and the provider without criticals, both declared above it so that
    // they exist by now. The null services leave their bonuses out of the damage.
    CombatService combat{battle.Commands, nullptr, criticals, variance, nullptr,
                         nullptr,         nullptr, nullptr,   nullptr,  nullptr};
    RecordedDebuffs debuffs;
    Testing::RecordingVfx effects;
    NumbersAfterDebuffs numbers{debuffs};
    ::Testing::SetTraits traits;
    ::Testing::ToastLog toasts;
    ::Testing::KeyTexts texts;
    PrefabPoolRegistry<ProjectileFacade> projectilePool;
    // Left empty, since the projectiles are set up from their spawn data here.
    Tavrik::DataExtensions::ConfigsProvider projectileConfigs;
    ProjectileService projectiles{projectilePool,  combat, nullptr,           nullptr,       nullptr,
                                  *battle.Spawner, 20,     projectileConfigs, &battle.Board, nullptr};
    PrefabPoolRegistry<UnitFacade> unitPool;
    RecordedSkillShots skillShots;
    RecordedSkillObjects skillObjects;
    RecordedFreeDraws freeDraws;
    FreeSummonLevels summonLevels;
    RecordedVoidSpawns voidSpawns;
    PrefabPoolRegistry<PsionicStormFacade> stormPool;
    PrefabPoolRegistry<SnowballRollingFacade> snowballPool;
    RocketMissileService rockets{combat,  &debuffs, battle.Rng,           nullptr,
                                 nullptr, nullptr,  battle.Spawner.get(), nullptr};
    PsionicStormService storms{stormPool, combat, &debuffs, nullptr, battle.Broker, battle.Rng};
    SnowballProjectileService snowballs{snowballPool, combat, &debuffs, nullptr, nullptr, nullptr, &battle.Session};
    // Null unless the test asked for sub-skills, so check it before use. Declared after the
    // projectiles and pools that it refers to, and so destroyed before them.
    std::unique_ptr<SubSkillBoard> subSkills;
    UnitMatchedWeaponState matchedWeapons;
    // Declared last and so released first, while the services it points to are still alive.
    std::shared_ptr<UnitService> units;
};

// One unit's cast on a board of still enemies, and what it must have done once its work has landed.
struct UnitCast
{
    const char* Name;
    std::int32_t UnitId;
    // Where the enemies stand, from where the unit casts.
    std::vector<Vector2> Offsets;
    // Starting health of the enemies, in the order of their offsets, so entry 0 here and in Lost
    // belongs to the enemy at Offsets[0].
    std::vector<std::int64_t> Hps;
    // Health lost by each enemy; -1 for "some".
    std::vector<std::int64_t> Lost;
    DebuffType Debuff = DebuffType::None;
    float DebuffDuration = 0;
    // The same time that CastAndRun uses by default; a cast whose work lands later needs more.
    float Seconds = 1.5f;
    // Empty unless a case has more to check, so test it before calling: an empty std::function
    // throws.
    std::function<void(const ActiveUnit&)> Check = {};
};

} // namespace Quellmark::UnitCastTesting
