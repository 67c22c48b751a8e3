// Each unit's cast, with its shipped row, against real enemies on a real board.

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

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string_view>

namespace Quellmark {
namespace {

using Engine::Vector2;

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
    IRocketMissileService* LiveRockets = nullptr;
    IPsionicStormService* LiveStorms = nullptr;
    ISnowballProjectileService* LiveSnowballs = nullptr;

    std::int32_t ActiveCount() const override { return 0; }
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
    const std::vector<Engine::Handle<SnowballRollingFacade>>& Active() const override { return _none; }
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
    bool TryFireSkillOnce(SkillId skill, float damage, float scale, std::int32_t unit) override
    {
        Shots.push_back({skill, damage, scale, unit});
        return true;
    }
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
    bool AtMax = false;
    std::int32_t Granted = 0;

    std::int32_t CurrentLevel() const override { return Granted; }
    std::int32_t MaxLevel() const override { return 10; }
    std::int32_t NextGasCost() const override { return 0; }
    UpgradeCurrencyType NextCostCurrency() const override { return {}; }
    const std::vector<float>& GetGradeWeights() const override { return _weights; }
    bool CanUpgrade() const override { return false; }
    bool TryUpgrade() override { return false; }
    bool TryGrantFreeLevel() override { return !AtMax && (++Granted, true); }
    void ResetToBaseline() override {}

private:
    std::vector<float> _weights;
};

// What the dark priest asks of its voidlings: how many, and whether superior ones and chains are on.
class RecordedVoidSpawns final : public IVoidSpawnService
{
public:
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
    std::map<const EnemyModel*, std::vector<Applied>> On;
    bool AcceptMindControl = false;

    void ApplyDebuff(EnemyModel& target, DebuffType type, float duration, float value, Vector2) override
    {
        On[&target].push_back({type, duration, value});
    }
    void ApplyKnockback(EnemyModel& target, Vector2, float force, float duration) override
    {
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

void AddShippedTable(Tavrik::DataExtensions::ConfigsProvider& configs, const char* table)
{
    namespace fs = std::filesystem;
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

    std::int32_t ActiveCount() const override { return static_cast<std::int32_t>(Thrown.size()); }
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
        sure.IntValue = 0;
        auto zone = Engine::SceneObject::Create("FireZone");
        zone->SetActive(false);
        zonePool.RegisterPool(BrownBearFireZoneHandler::FireZonePrefabKey, zone->AddComponent<GroundZoneFacade>(), 1);
        auto element = [&](ElementType type) {
            return std::make_shared<SkillElementUpgradeService>(type, *battle.Configs, battle.Commands, &battle.Broker,
                                                                &toasts, texts, battle.Session, nullptr, nullptr);
        };
        elements = std::make_unique<SkillElementUpgradeRegistry>(element(ElementType::Fire), element(ElementType::Ice),
                                                                 element(ElementType::Thunder));
    }

    ~SubSkillBoard()
    {
        zones.DespawnAll();
        zonePool.Dispose();
    }

    void Link(UnitService& units)
    {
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
    ThrownProjectiles thrown;
    ShadowCloneService clones;
    std::vector<std::shared_ptr<void>> binders;
};

// The enemy battle with the shipped unit rows, the real damage pipeline and projectiles, and the unit
// service with every cast behaviour.
class UnitCastTest : public ::testing::Test
{
protected:
    explicit UnitCastTest(bool withSubSkills = false)
    {
        for (const char* table :
             {"UnitConfigs", "UnitSpawnOffsetConfigs", "TraitConfigs", "UnitSubSkillConfigs", "SkillConfigs"})
            AddShippedTable(*battle.Configs, table);
        if (withSubSkills)
        {
            for (const char* table : {"UnitLevelEffectConfigs", "UnitLevelConfigs", "UnitInGameUpgradeConfigs",
                                      "SkillElementUpgradeConfigs"})
                AddShippedTable(*battle.Configs, table);
            subSkills = std::make_unique<SubSkillBoard>(battle, combat, debuffs, projectiles, unitPool, toasts, texts);
        }
        variance->IntValue = 100;

        auto star = Engine::SceneObject::Create("Star");
        auto projectile = star->AddComponent<ProjectileFacade>();
        projectile->SetHitGeometry({.Radius = 0.3f});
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

        for (const auto& row : battle.Configs->GetConfigsList<UnitConfig>())
        {
            auto prefab = Engine::SceneObject::Create("Unit_" + row.Name);
            prefab->SetActive(false);
            auto facade = prefab->AddComponent<UnitFacade>();
            prefab->AddComponent<StationedMovementComponent>();
            unitPool.RegisterPool(row.PrefabAddressable, facade, 1);
        }

        auto behaviours = BuildUnitSkillBehaviours(UnitSkillBehaviourServices{
            .Configs = *battle.Configs,
            .Combat = combat,
            .Session = battle.Session,
            .SessionCommands = battle.Commands,
            .Rng = battle.Rng,
            .Board = battle.Board,
            .MessageBroker = &battle.Broker,
            .Debuffs = &debuffs,
            .Traits = &traits,
            .UnitCollection = subSkills ? &subSkills->collection : nullptr,
            .Gacha = &freeDraws,
            .SummonProbability = &summonLevels,
            .UnitUpgrades = subSkills ? &subSkills->upgrades : nullptr,
            .VoidSpawns = &voidSpawns,
        });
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
            .Behaviours = std::move(behaviours),
        });
        units->SetProjectileService(&projectiles);
        units->SetSkillService(&skillShots);
        units->SetSkillObjectServices(&skillObjects, &skillObjects, &skillObjects);
        units->SetSpawnPresentationEnabled(false);
        if (subSkills)
            subSkills->Link(*units);
        units->StartService();
    }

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

    void DespawnSkillObjects()
    {
        rockets.DespawnAll();
        storms.DespawnAll();
        snowballs.DespawnAll();
        rockets.Update(0);
        storms.Update(0);
        snowballs.Update(0);
    }

    std::shared_ptr<ActiveUnit> Summon(std::int32_t unitId)
    {
        units->ForceSummon(unitId);
        for (const auto& unit : units->ActiveUnits())
            if (unit->ConfigId == unitId)
                return unit;
        return nullptr;
    }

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
        unit->CurrentMana = unit->Stats.ManaAmount;
        Run(seconds, unit.get());
    }

    // Frames of the units, the projectiles and the loop; the watched unit gathers no new mana.
    void Run(float seconds, ActiveUnit* watched = nullptr)
    {
        constexpr float step = 1.0f / 30.0f;
        auto& clock = static_cast<Engine::VirtualClock&>(battle.Loop.Clock());
        for (float t = 0; t < seconds; t += step)
        {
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
            if (watched)
                watched->CurrentMana = 0;
        }
    }

    static std::int64_t Lost(const Engine::Handle<EnemyFacade>& enemy, std::int64_t hp = 1000)
    {
        return hp - enemy->Model()->CurrentHp.Value();
    }

    Testing::EnemyBattle battle;
    std::shared_ptr<::Testing::FixedRng> variance = std::make_shared<::Testing::FixedRng>();
    NoCriticals criticals;
    CombatService combat{battle.Commands, nullptr, criticals, variance, nullptr,
                         nullptr,         nullptr, nullptr,   nullptr,  nullptr};
    RecordedDebuffs debuffs;
    ::Testing::SetTraits traits;
    ::Testing::ToastLog toasts;
    ::Testing::KeyTexts texts;
    PrefabPoolRegistry<ProjectileFacade> projectilePool;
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
    std::unique_ptr<SubSkillBoard> subSkills;
    std::shared_ptr<UnitService> units;
};

// One unit's cast on a board of still enemies, and what it must have done once its work has landed.
struct UnitCast
{
    const char* Name;
    std::int32_t UnitId;
    // Where the enemies stand, from where the unit casts.
    std::vector<Vector2> Offsets;
    std::vector<std::int64_t> Hps;
    // Health lost by each enemy; -1 for "some".
    std::vector<std::int64_t> Lost;
    DebuffType Debuff = DebuffType::None;
    float DebuffDuration = 0;
    float Seconds = 1.5f;
    std::function<void(const ActiveUnit&)> Check = {};
};

// Each of the shipped units comes to the board from the player's summon once its skills are held, and
// is refused with the condition toast before; the held skills stay where they are either way.
TEST_F(UnitCastTest, EveryShippedUnitIsSummonedOnceItsSkillsAreHeldAndTakesNone)
{
    auto& inventory = battle.Session.SkillInventory();
    const auto rows = battle.Configs->GetConfigsList<UnitConfig>();
    ASSERT_EQ(rows.size(), 11u);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.Name);
        toasts.Shown.clear();
        std::vector<std::pair<SkillId, std::int32_t>> needs;
        UnitRequirements::ForEachRequirement(
            row, [&](SkillId skill, std::int32_t count) { needs.emplace_back(skill, count); });
        if (!needs.empty())
        {
            units->Summon(row.Id);
            EXPECT_FALSE(units->IsActive(row.Id));
            EXPECT_EQ(toasts.Shown,
                      (std::vector<std::string>{std::string(LocalizationKeys::ToastUnitSummonConditionNotMet)}));
        }
        for (const auto& [skill, count] : needs)
            inventory.UpdateSlot(skill, count, 0, 0);
        units->Summon(row.Id);
        ASSERT_TRUE(units->IsActive(row.Id));
        EXPECT_TRUE(units->TryGetUnitFacade(row.Id));
        for (const auto& [skill, count] : needs)
            EXPECT_EQ(inventory.GetSlot(skill).Count, count) << "counted, not spent";
        EXPECT_EQ(toasts.Shown.size(), needs.empty() ? 0u : 1u);
        units->Dismiss(row.Id);
        for (const auto& [skill, count] : needs)
            inventory.UpdateSlot(skill, 0, 0, 0);
    }
}

// Every unit's cast with its shipped row: the fighting units hurt the enemies that it reaches, through
// the real damage pipeline and skill objects; the others heal, pay, summon or fire a copied skill.
TEST_F(UnitCastTest, EachUnitsCastHasItsEffectOnEnemiesAlliesOrCurrencies)
{
    skillObjects.LiveRockets = &rockets;
    skillObjects.LiveStorms = &storms;
    skillObjects.LiveSnowballs = &snowballs;
    auto& player = battle.Session.Player();
    std::int64_t hpBefore = 0;
    std::int64_t mineralsBefore = 0;
    const std::vector<UnitCast> cases{
        // One flame tick of the whole 3 when the flame has no drawn length; every tick burns for 3 s.
        {"torch", Torch, {{0.5f, 0}, {0, 4}}, {1000, 1000}, {3, 0}, DebuffType::Burn, 3},
        // Five stars of 4 fan out over 60 degrees: the one ahead and the one 15 degrees off are hit.
        {"assassin", Assassin, {{3, 0}, {3, 0.8f}}, {1000, 1000}, {4, 4}},
        // The strike goes to the sturdier enemy.
        {"berserker", Berserker, {{1, 0}, {0, 1}}, {1000, 1500}, {0, 2}},
        // One blow of 6 and its stun.
        {"guardian", Guardian, {{0, 1}}, {1000}, {6}, DebuffType::Stun, 1.2f},
        // The storm strikes for 3 every half second while the enemy stands under it.
        {"voltman", Voltman, {{3, 0}}, {1000}, {-1}},
        // From its post at (-1.7, -1.3) the rocket flies 2.8 at 2 a second to the sturdier enemy and
        // bursts on it and its neighbour; the third stands beyond the rocketman's reach.
        {"rocketman",
         Rocketman,
         {{-1.7f, 1.5f}, {-1.2f, 1.5f}, {2.5f, -1.3f}},
         {1500, 1000, 1000},
         {-1, -1, 0},
         DebuffType::None,
         0,
         2.5f},
        // The snowball rolls into the enemy, bursts and slows it for 2 s.
        {"snowbee", Snowbee, {{-1.2f, 0}}, {1000}, {-1}, DebuffType::Slow, 2},
        // No element leads yet: thunder, whose sixth grade fires once per copy with the keycat's damage.
        {"keycat",
         Keycat,
         {{1.2f, 0}},
         {1000},
         {},
         DebuffType::None,
         0,
         1.5f,
         [this](const ActiveUnit& keycat) {
             ASSERT_EQ(skillShots.Shots.size(), 1u);
             EXPECT_EQ(skillShots.Shots[0].Skill.ToConfigId(), 306);
             EXPECT_FLOAT_EQ(skillShots.Shots[0].Damage, keycat.Stats.BaseDamage);
             EXPECT_FLOAT_EQ(skillShots.Shots[0].Scale, 1);
             EXPECT_EQ(skillShots.Shots[0].Unit, Keycat);
         }},
        // Voidlings appear by the priest.
        {"dark priest",
         DarkPriest,
         {{1.5f, 0}},
         {1000},
         {},
         DebuffType::None,
         0,
         1.5f,
         [this](const ActiveUnit&) { EXPECT_GE(voidSpawns.ActiveCount(), 1); }},
        // 3 % of the bunker's 1,000.
        {"medic",
         Medic,
         {},
         {},
         {},
         DebuffType::None,
         0,
         1.5f,
         [&](const ActiveUnit&) { EXPECT_EQ(player.CurrentHp.Value(), hpBefore + 30); }},
        // Between 5 and 15 minerals, and the next trip has begun.
        {"miner",
         Miner,
         {},
         {},
         {},
         DebuffType::None,
         0,
         1.5f,
         [&](const ActiveUnit& miner) {
             const auto paid = player.Mineral.Value() - mineralsBefore;
             EXPECT_GE(paid, 5);
             EXPECT_LE(paid, 15);
             EXPECT_TRUE(miner.IsMining);
         }},
    };
    for (const auto& cast : cases)
    {
        SCOPED_TRACE(cast.Name);
        battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 100});
        hpBefore = player.CurrentHp.Value();
        auto unit = Summon(cast.UnitId);
        ASSERT_TRUE(unit && unit->Facade);
        mineralsBefore = player.Mineral.Value();
        const auto origin = units->GetSkillOrigin(*unit);
        std::vector<Engine::Handle<EnemyFacade>> enemies;
        for (std::size_t i = 0; i < cast.Offsets.size(); ++i)
            enemies.push_back(Enemy(origin + cast.Offsets[i], cast.Hps[i]));
        CastAndRun(unit, cast.Seconds);
        for (std::size_t i = 0; i < cast.Lost.size(); ++i)
            if (cast.Lost[i] < 0)
                EXPECT_GT(Lost(enemies[i], cast.Hps[i]), 0) << "enemy " << i;
            else
                EXPECT_EQ(Lost(enemies[i], cast.Hps[i]), cast.Lost[i]) << "enemy " << i;
        if (cast.Debuff != DebuffType::None)
        {
            const auto& applied = debuffs.On[enemies[0]->Model().get()];
            const auto found = std::find_if(applied.begin(), applied.end(),
                                            [&](const RecordedDebuffs::Applied& a) { return a.Type == cast.Debuff; });
            ASSERT_NE(found, applied.end());
            EXPECT_FLOAT_EQ(found->Duration, cast.DebuffDuration);
        }
        if (cast.Check)
            cast.Check(*unit);
        units->Dismiss(cast.UnitId);
        DespawnSkillObjects();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        player.CurrentHp.SetValue(player.MaxHp());
        debuffs.On.clear();
        skillShots.Shots.clear();
    }
}

TEST_F(UnitCastTest, TheRocketStormAndSnowballCastsSendTheirSkillObjectsAtTheTarget)
{
    auto rocketman = Summon(Rocketman);
    const auto from = units->ResolveUnitFiringPosition(*rocketman);
    const float range = rocketman->Stats.SkillRange;
    Enemy(from + Vector2{0, range});
    CastAndRun(rocketman);
    ASSERT_EQ(skillObjects.Rockets.size(), 1u);
    const auto& rocket = skillObjects.Rockets[0];
    // The whole range with a top factor of 1.1: 6 x 1.1.
    EXPECT_EQ(rocket.Damage, 7);
    EXPECT_FLOAT_EQ(rocket.Speed, 2);
    EXPECT_FLOAT_EQ(rocket.ExplosionRadius, 2);
    EXPECT_FLOAT_EQ(rocket.ImpactPosition.Y, from.Y + range);
    EXPECT_EQ(rocket.Split.Count, 0);
    units->Dismiss(Rocketman);
    battle.Spawner->DespawnAll();
    battle.Spawner->Update(0);

    auto voltman = Summon(Voltman);
    const auto struck = Enemy(units->ResolveUnitFiringPosition(*voltman) + Vector2{3, 0});
    CastAndRun(voltman);
    ASSERT_EQ(skillObjects.Storms.size(), 1u);
    const auto& storm = skillObjects.Storms[0];
    EXPECT_FLOAT_EQ(storm.Origin.X, struck->Position().X);
    EXPECT_EQ(storm.Damage, 3);
    EXPECT_FLOAT_EQ(storm.Duration, 3);
    EXPECT_FLOAT_EQ(storm.Period, 0.5f);
    EXPECT_FLOAT_EQ(storm.Radius, 1.5f);
    EXPECT_FALSE(storm.ApplyElectrocute);
    EXPECT_FLOAT_EQ(storm.StormGrowthMaxScale, 1);
    EXPECT_EQ(storm.ManaGainPerKill, 0);
    units->Dismiss(Voltman);
    battle.Spawner->DespawnAll();
    battle.Spawner->Update(0);

    auto snowbee = Summon(Snowbee);
    Enemy(units->ResolveUnitFiringPosition(*snowbee) + Vector2{-0.6f, 0});
    CastAndRun(snowbee);
    ASSERT_EQ(skillObjects.Snowballs.size(), 1u);
    const auto& ball = skillObjects.Snowballs[0];
    EXPECT_NEAR(ball.Direction.X, -1, 1e-5f);
    EXPECT_EQ(ball.BaseDamage, 3);
    EXPECT_FLOAT_EQ(ball.MaxDistance, snowbee->Stats.SkillRange);
    EXPECT_FLOAT_EQ(ball.ExplosionRadius, 2);
    EXPECT_FLOAT_EQ(ball.SlowDuration, 2);
    EXPECT_FLOAT_EQ(ball.SlowRatio, 0.3f);
    EXPECT_EQ(ball.PrefabAddressable, "Prefabs/VFX/VFX_Snowman_Snow");
    EXPECT_FALSE(ball.SpawnIcicles);
}

TEST_F(UnitCastTest, EveryUnitIsSummonedGathersItsManaAndCasts)
{
    struct Case
    {
        const char* Name;
        std::int32_t UnitId;
        // What the cast leaves behind, with the one enemy standing between the unit and the bunker.
        std::function<bool(const Engine::Handle<EnemyFacade>&)> Cast;
    };
    const auto hurt = [](const Engine::Handle<EnemyFacade>& enemy) { return Lost(enemy, 100000) > 0; };
    std::int64_t bunkerHp = 0;
    std::int64_t minerals = 0;
    const std::vector<Case> cases{
        {"torch", Torch, hurt},
        {"assassin", Assassin, hurt},
        {"miner", Miner, [&](const auto&) { return battle.Session.Player().Mineral.Value() > minerals; }},
        {"snowbee", Snowbee, [&](const auto&) { return !skillObjects.Snowballs.empty(); }},
        {"medic", Medic, [&](const auto&) { return battle.Session.Player().CurrentHp.Value() > bunkerHp; }},
        {"dark priest", DarkPriest, [&](const auto&) { return voidSpawns.Spawned > 0; }},
        {"berserker", Berserker, hurt},
        {"guardian", Guardian, hurt},
        {"voltman", Voltman, [&](const auto&) { return !skillObjects.Storms.empty(); }},
        {"rocketman", Rocketman, [&](const auto&) { return !skillObjects.Rockets.empty(); }},
        {"keycat", Keycat, [&](const auto&) { return !skillShots.Shots.empty(); }},
    };
    ASSERT_EQ(cases.size(), battle.Configs->GetConfigsList<UnitConfig>().size()) << "every shipped unit is here";
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 100});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        bunkerHp = battle.Session.Player().CurrentHp.Value();
        minerals = battle.Session.Player().Mineral.Value();
        auto unit = Summon(c.UnitId);
        ASSERT_TRUE(unit && unit->Facade);
        EXPECT_FLOAT_EQ(unit->CurrentMana, 0);
        const auto between = (units->ResolveUnitFiringPosition(*unit) + battle.Board.PlayerPosition()) * 0.5f;
        const auto enemy = Enemy(between, 100000);

        // From empty to full at its own rate, then the cast empties the bar and starts the lock.
        const float fill = unit->Stats.ManaAmount / unit->Stats.ManaRecoveryRate;
        float elapsed = 0;
        float fullest = 0;
        while (unit->ManaLockRemaining <= 0 && elapsed < fill + 1)
        {
            fullest = std::max(fullest, unit->CurrentMana);
            Run(1.0f / 30.0f);
            elapsed += 1.0f / 30.0f;
        }
        ASSERT_GT(unit->ManaLockRemaining, 0) << "it has not cast within " << elapsed << " s";
        EXPECT_NEAR(elapsed, fill, 0.1f);
        EXPECT_GT(fullest, unit->Stats.ManaAmount * 0.9f);
        EXPECT_FLOAT_EQ(unit->CurrentMana, 0);
        EXPECT_FLOAT_EQ(unit->ManaLockRemaining, unit->Stats.ManaLockDuration);
        // The keycat taps its key instead of attacking (these views have no animator to show the tap).
        if (c.UnitId == Keycat)
            EXPECT_EQ(unit->Facade->ReplayAttackSeq(), 0);
        else
            EXPECT_GE(unit->Facade->ReplayAttackSeq(), 1);
        // The view turns toward the enemy; a stationed unit's skill range reaches from the bunker.
        const auto aim = (enemy->Position() - units->ResolveUnitFiringPosition(*unit)).Normalized();
        EXPECT_NEAR(unit->Facade->AttackDirection().X, aim.X, 1e-4f);
        EXPECT_NEAR(unit->Facade->AttackDirection().Y, aim.Y, 1e-4f);

        Run(1.5f, unit.get());
        EXPECT_TRUE(c.Cast(enemy)) << "its cast has no effect";
        units->Dismiss(c.UnitId);
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
    }
}

TEST_F(UnitCastTest, AStationedUnitsModeReachesFromTheBunkerAndItsPlainAimFromItsView)
{
    auto voltman = Summon(Voltman);
    const auto view = units->ResolveUnitFiringPosition(*voltman);
    const auto bunker = battle.Board.PlayerPosition();
    ASSERT_GT((view - bunker).Length(), 0.5f);
    // Just inside the range from the view, on the far side from the bunker: beyond it from there.
    const float reach = voltman->Stats.SkillRange - 0.2f;
    ASSERT_GT((view - bunker).Length() + reach, voltman->Stats.SkillRange);
    Enemy(view + (view - bunker).Normalized() * reach);
    voltman->CurrentMana = voltman->Stats.ManaAmount;
    Run(0.2f);
    EXPECT_FLOAT_EQ(voltman->ManaLockRemaining, 0) << "the densest pick looks from the bunker";
    EXPECT_GE(voltman->CurrentMana, voltman->Stats.ManaAmount) << "the full bar waits";
    voltman->Config.TargetingMode = UnitTargetingMode::None;
    Run(1.0f / 30.0f);
    EXPECT_GT(voltman->ManaLockRemaining, 0) << "the nearest pick looks from the view";
    EXPECT_EQ(skillObjects.Storms.size(), 1u);
}

TEST_F(UnitCastTest, EachTargetingModePicksByItsOwnRule)
{
    auto rocketman = Summon(Rocketman);
    const auto view = units->ResolveUnitFiringPosition(*rocketman);
    const auto bunker = battle.Board.PlayerPosition();
    const auto away = (view - bunker).Normalized();
    // In reach of the view: one beside it, the sturdiest, and one halfway to the bunker.
    const auto beside = Enemy(view + Vector2{-away.Y, away.X} * 0.5f);
    const auto sturdy = Enemy(view + away * 1.0f, 5000);
    const auto halfway = Enemy((view + bunker) * 0.5f);
    // A crowd of four on the bunker's far side, in its reach of 4 but out of the view's.
    const auto crowd = bunker - away * 2.5f;
    for (const auto offset : {Vector2{0, 0}, Vector2{0.3f, 0}, Vector2{0, 0.3f}, Vector2{0.3f, 0.3f}})
        Enemy(crowd + offset);
    ASSERT_GT((crowd - view).Length(), 4);
    const float range = rocketman->Stats.SkillRange;

    EXPECT_EQ(units->SelectTargetByMode(*rocketman, UnitTargetingMode::BunkerNearest, range), halfway);
    const auto densest = units->SelectTargetByMode(*rocketman, UnitTargetingMode::Densest, range);
    ASSERT_TRUE(densest);
    EXPECT_LT((densest->Position() - crowd).Length(), 0.5f) << "one of the crowd";
    EXPECT_EQ(units->SelectTargetByMode(*rocketman, UnitTargetingMode::HighestMaxHp, range), sturdy);
    EXPECT_FALSE(units->SelectTargetByMode(*rocketman, UnitTargetingMode::None, range));
    EXPECT_EQ(units->ResolveTargetingMode(*rocketman), UnitTargetingMode::HighestMaxHp) << "its row's mode";
    EXPECT_EQ(units->SelectHighestHpSkillTarget(*rocketman), sturdy);
    EXPECT_FLOAT_EQ(units->ResolveAimPoint(*rocketman, beside).X, beside->Position().X);
    EXPECT_FLOAT_EQ(units->ResolveAimPoint(*rocketman, {}).X, view.X) << "no target: its own place";
}

TEST_F(UnitCastTest, APercentOfCurrentHealthHitsAtLeastOneAndHarderOnABoundEnemy)
{
    struct Case
    {
        float Ratio;
        std::int64_t Hp;
        bool Stunned;
        float Bound;
        std::int64_t Lost;
    };
    auto unit = Summon(Berserker);
    const auto at = units->GetSkillOrigin(*unit) + Vector2{1, 0};
    for (const auto& c :
         {Case{0.001f, 100, false, 1.5f, 1}, Case{0.001f, 100, true, 1.5f, 2}, Case{0.1f, 1000, true, 1, 100},
          Case{0.25f, 1000, false, 2, 250}, Case{0.25f, 1000, true, 2, 500}})
    {
        SCOPED_TRACE(testing::Message() << c.Ratio << " of " << c.Hp << (c.Stunned ? ", stunned" : ""));
        const auto enemy = Enemy(at, c.Hp);
        if (c.Stunned)
        {
            auto stun = std::make_shared<DebuffInstance>();
            stun->Type = DebuffType::Stun;
            stun->RemainingDuration = 5;
            enemy->Model()->Debuffs.Set(DebuffType::Stun, stun);
        }
        auto stats = unit->Stats;
        stats.BoundDamageTakenMultiplier = c.Bound;
        units->ApplyPercentCurrentHpDamage(stats, enemy, c.Ratio, std::nullopt, Berserker);
        EXPECT_EQ(Lost(enemy, c.Hp), c.Lost);
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
    }
}

TEST_F(UnitCastTest, ASkillConsumingCastWaitsWithAFullBarForASkillToConsume)
{
    auto unit = Summon(Voltman);
    unit->Config.SkillType = UnitSkillType::SkillConsumeExplosion;
    const auto enemy = Enemy(units->GetSkillOrigin(*unit) + Vector2{1, 0});
    unit->CurrentMana = unit->Stats.ManaAmount;
    Run(0.2f);
    EXPECT_FLOAT_EQ(unit->ManaLockRemaining, 0) << "nothing to consume";
    EXPECT_GE(unit->CurrentMana, unit->Stats.ManaAmount);
    EXPECT_EQ(Lost(enemy), 0);
    auto& inventory = battle.Session.SkillInventory();
    const auto skill = SkillId::FromConfigId(101);
    inventory.UpdateSlot(skill, 2, 0, 0);
    Run(1.0f / 30.0f);
    EXPECT_GT(unit->ManaLockRemaining, 0);
    EXPECT_EQ(inventory.GetSlot(skill).Count, 1) << "one skill consumed";
    EXPECT_EQ(unit->PermanentStacks, 1);
    EXPECT_GT(Lost(enemy), 0);
    inventory.UpdateSlot(skill, 0, 0, 0);
}

TEST(RocketmanBehaviour, TheRocketHitsHarderTheFartherItFliesUpToItsRange)
{
    struct Case
    {
        float Distance, Range, Top, Factor;
    };
    for (const auto& c : {Case{5, 10, 3, 2}, Case{10, 10, 3, 3}, Case{15, 10, 3, 3}, Case{0, 10, 3, 1},
                          Case{10, 10, 0.5f, 2}, Case{5, 0, 3, 1}})
        EXPECT_FLOAT_EQ(RocketmanBehaviour::ResolveDistanceMultiplier(c.Distance, c.Range, c.Top), c.Factor)
            << c.Distance << " of " << c.Range;
}

// Enemy views are pooled. When a delayed cast's target dies and its view passes to a newcomer before
// the effect lands, the cast treats the target as the dead one it is: the rocketman picks the sturdiest
// enemy again, and the berserker's strike finds the sturdiest by itself; neither lands on the newcomer.
TEST_F(UnitCastTest, ADelayedCastWhoseTargetsViewPassedToAnotherEnemyTreatsTheTargetAsDead)
{
    struct Case
    {
        const char* Name;
        std::int32_t UnitId;
        bool DoubleCast;
        // How long after the cast the target's view passes on, and how long the board runs then.
        float Recycle;
        float After;
    };
    for (const auto& c :
         {Case{"rocketman", Rocketman, false, 0.1f, 0.6f}, Case{"rocketman's second cast", Rocketman, true, 0.4f, 1.0f},
          Case{"berserker", Berserker, false, 0.1f, 0.5f}})
    {
        SCOPED_TRACE(c.Name);
        if (c.DoubleCast)
            traits.UnitTraits[{c.UnitId, TraitEffectType::DarkPriestDoubleCast}] = 1;
        auto unit = Summon(c.UnitId);
        ASSERT_TRUE(unit && unit->Facade);
        const bool rocket = c.UnitId == Rocketman;
        const auto from = rocket ? units->ResolveUnitFiringPosition(*unit) : units->GetSkillOrigin(*unit);
        const auto target = Enemy(from + (rocket ? Vector2{0, 3} : Vector2{1, 0}), 3000);
        const auto sturdy = Enemy(from + (rocket ? Vector2{1, 2} : Vector2{0, 1}), 2000);
        CastAndRun(unit, 1.0f / 30.0f);
        Run(c.Recycle - 1.0f / 30.0f, unit.get());
        const auto rocketsBefore = skillObjects.Rockets.size();
        const auto targetLost = Lost(target, 3000);
        battle.Spawner->DespawnEnemy(target);
        const auto newcomer = Enemy(from + (rocket ? Vector2{-1, 2.5f} : Vector2{-1, 0}), 100);
        ASSERT_EQ(newcomer, target) << "the pool hands the same view on";
        ASSERT_NE(newcomer->InstanceId(), 0);
        Run(c.After, unit.get());
        EXPECT_EQ(Lost(newcomer, 100), 0);
        if (rocket)
        {
            ASSERT_EQ(skillObjects.Rockets.size(), rocketsBefore + 1);
            EXPECT_FLOAT_EQ(skillObjects.Rockets.back().ImpactPosition.X, sturdy->Position().X);
            EXPECT_FLOAT_EQ(skillObjects.Rockets.back().ImpactPosition.Y, sturdy->Position().Y);
        }
        else
        {
            EXPECT_EQ(targetLost, 0) << "the strike had not landed yet";
            EXPECT_GT(Lost(sturdy, 2000), 0);
        }
        units->Dismiss(c.UnitId);
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        skillObjects.Rockets.clear();
        traits.UnitTraits.clear();
    }
}

// A dash-strike assassin whose target leaves during the wind-up or the dash, its view passing on to a
// newcomer elsewhere, treats the target as gone: it neither dashes at the newcomer, nor throws at it.
TEST_F(UnitCastTest, ADashWhoseTargetsViewPassedToAnotherEnemyLeavesTheNewcomerAlone)
{
    struct Case
    {
        const char* Name;
        // How long after the cast the target's view passes on.
        float Recycle;
    };
    for (const auto& c : {Case{"during the wind-up", 0.04f}, Case{"during the dash", 0.15f}})
    {
        SCOPED_TRACE(c.Name);
        traits.UnitTraits[{Assassin, TraitEffectType::ZidavaDashStrike}] = 150;
        auto assassin = Summon(Assassin);
        ASSERT_TRUE(assassin && assassin->Facade);
        const auto start = units->ResolveUnitFiringPosition(*assassin);
        const auto target = Enemy(start + Vector2{2, 0}, 3000);
        CastAndRun(assassin, c.Recycle);
        battle.Spawner->DespawnEnemy(target);
        // Above where the dash ends, off its line and out of the fan thrown along it.
        const auto newcomer = Enemy(start + Vector2{3, 2.5f}, 100);
        ASSERT_EQ(newcomer, target) << "the pool hands the same view on";
        Run(0.8f, assassin.get());
        EXPECT_EQ(Lost(newcomer, 100), 0);
        EXPECT_NEAR(assassin->Facade->Position().Y, start.Y, 1e-3f) << "the dash went along its own line";
        units->Dismiss(Assassin);
        projectiles.DespawnAll();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        traits.UnitTraits.clear();
    }
}

// A run that ends while a fan still winds up, between its stars or in the middle of a dash leaves
// nothing of it for the next run: no star, no cut.
TEST_F(UnitCastTest, StarsAndDashesStillToComeWhenTheRunEndsAreDropped)
{
    struct Case
    {
        const char* Name;
        bool Dash;
        // How long the cast runs before the run ends, and the stars thrown by then.
        float Seconds;
        std::size_t Thrown;
    };
    for (const auto& c : {Case{"winding up", false, 0.1f, 0}, Case{"between the stars", false, 0.25f, 1},
                          Case{"dashing", true, 0.12f, 0}})
    {
        SCOPED_TRACE(c.Name);
        if (c.Dash)
            traits.UnitTraits[{Assassin, TraitEffectType::ZidavaDashStrike}] = 150;
        auto assassin = Summon(Assassin);
        ASSERT_TRUE(assassin && assassin->Facade);
        assassin->Config.ShotIntervalSec = 0.1f;
        const auto target = Enemy(units->GetSkillOrigin(*assassin) + Vector2{2, 0});
        CastAndRun(assassin, c.Seconds);
        const auto thrown = projectiles.ActiveCount() + projectiles.FadingCount();
        ASSERT_EQ(thrown, c.Thrown);
        const auto lost = Lost(target);
        units->StopService();
        units->Update(0);
        units->StartService();
        Run(0.8f);
        EXPECT_EQ(projectiles.ActiveCount() + projectiles.FadingCount(), thrown);
        if (c.Thrown == 0)
            EXPECT_EQ(Lost(target), lost);
        projectiles.DespawnAll();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        traits.UnitTraits.clear();
    }
}

// With the dash-strike trait the assassin dashes 1 beyond the nearest enemy (at least the trait row's 2),
// cuts every enemy on its path for the trait's share of a star's damage, and then throws its fan.
TEST_F(UnitCastTest, TheDashStrikeLungesBeyondItsTargetCuttingItsPathThenThrowsItsFan)
{
    traits.UnitTraits[{Assassin, TraitEffectType::ZidavaDashStrike}] = 150;
    auto assassin = Summon(Assassin);
    ASSERT_TRUE(assassin && assassin->Facade);
    const auto start = units->ResolveUnitFiringPosition(*assassin);
    const auto target = Enemy(start + Vector2{2, 0});
    const auto beyond = Enemy(start + Vector2{2.6f, 0.2f});
    const auto aside = Enemy(start + Vector2{1, -2.5f});
    CastAndRun(assassin);
    // 150 % of a star's 4 on the path; the target also takes the stars thrown back at it.
    EXPECT_GE(Lost(beyond), 6);
    EXPECT_GE(Lost(target), 6 + 4);
    EXPECT_EQ(Lost(aside), 0);
    const auto end = assassin->Facade->Position();
    EXPECT_NEAR(end.X, start.X + 3, 1e-3f);
    EXPECT_NEAR(end.Y, start.Y, 1e-3f);
}

// Hears which enemies were taken over; every other skill call does nothing.
class ControlledEnemySkills final : public IEnemySkillService
{
public:
    std::vector<Engine::Handle<EnemyFacade>> Controlled;

    void OnEnemySpawned(const Engine::Handle<EnemyFacade>&) override {}
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>&) override {}
    void OnEnemyMindControlled(const Engine::Handle<EnemyFacade>& enemy) override { Controlled.push_back(enemy); }
    void Update(float) override {}
    void ClearAll() override {}
    std::optional<float> EvadeChanceOverridePercent() const override { return std::nullopt; }
    void SetEvadeChanceOverridePercent(std::optional<float>) override {}
    void CollectActiveEvasionFields(std::vector<EnemyEvasionFieldInfo>*) const override {}
    void CollectActiveShields(std::vector<EnemyShieldInfo>*) const override {}
    bool BreakShield(const Engine::Handle<EnemyFacade>&) override { return false; }
    std::int32_t ForceActivateSkills(const Engine::Handle<EnemyFacade>&) override { return 0; }
    std::int32_t ReplaceSkills(const Engine::Handle<EnemyFacade>&, std::string_view) override { return 0; }
};

TEST_F(UnitCastTest, AMindControlProcTakesOverTheFirstEnemyInRangeAndClaimsItsReward)
{
    ControlledEnemySkills enemySkills;
    units->SetEnemySkillService(&enemySkills);
    auto priest = Summon(DarkPriest);
    const auto far = Enemy(units->GetSkillOrigin(*priest) + Vector2{7, 0});
    const auto near = Enemy(units->GetSkillOrigin(*priest) + Vector2{0, 3});
    std::vector<EnemyDiedMessage> died;
    Engine::LifetimeToken listening;
    battle.Broker.Subscribe<EnemyDiedMessage>(
        {listening, [&](const EnemyDiedMessage& message) { died.push_back(message); }});

    EXPECT_FALSE(units->TryApplyMindControlProc(DarkPriest, 4, 1));
    EXPECT_FALSE(near->Model()->IsRewardClaimed);
    debuffs.AcceptMindControl = true;
    EXPECT_TRUE(units->TryApplyMindControlProc(DarkPriest, 4, 1));
    EXPECT_TRUE(near->Model()->IsRewardClaimed);
    EXPECT_FALSE(far->Model()->IsRewardClaimed);
    // The taken-over enemy's own skills stop.
    ASSERT_EQ(enemySkills.Controlled.size(), 1u);
    EXPECT_EQ(enemySkills.Controlled[0], near);
    ASSERT_EQ(died.size(), 1u);
    EXPECT_FALSE(died[0].IsActualKill);
    listening.End();
}

TEST(AssassinThrowingStars, TheFanWidensByFifteenDegreesASteadyStarAndStopsShortOfAFullCircle)
{
    struct Case
    {
        float Bonus;
        std::int32_t Count;
        float Spread;
    };
    for (const auto& c : {Case{0, 5, 60}, Case{-20, 5, 60}, Case{30, 7, 90}, Case{300, 24, 345}, Case{900, 24, 345}})
    {
        const auto fan = AssassinThrowingStars::ResolveMainFan(c.Bonus);
        EXPECT_EQ(fan.Count, c.Count) << c.Bonus;
        EXPECT_FLOAT_EQ(fan.SpreadDeg, c.Spread) << c.Bonus;
    }
}

// The range query that the casts share leaves mind-controlled enemies alone; the capsule of a dash does not.
TEST_F(UnitCastTest, OnlyTheCapsuleVisitsAMindControlledEnemy)
{
    const auto origin = battle.Board.PlayerPosition();
    const auto free = Enemy(origin + Vector2{1, 0});
    const auto controlled = Enemy(origin + Vector2{2, 0});
    auto control = std::make_shared<DebuffInstance>();
    control->Type = DebuffType::MindControl;
    control->RemainingDuration = 5;
    controlled->Model()->Debuffs.Set(DebuffType::MindControl, control);
    Enemy(origin + Vector2{0, 3});
    std::vector<Engine::Handle<EnemyFacade>> inRange, inCapsule;
    // Exactly at the range counts.
    units->ForEachAliveEnemyInRange(origin, 2, [&](const Engine::Handle<EnemyFacade>& e) { inRange.push_back(e); });
    units->ForEachAliveEnemyInCapsule(origin, origin + Vector2{2, 0}, 0.5f,
                                      [&](const Engine::Handle<EnemyFacade>& e) { inCapsule.push_back(e); });
    EXPECT_EQ(inRange, (std::vector{free}));
    EXPECT_EQ(inCapsule, (std::vector{free, controlled}));
}

TEST(OnscreenEnemyFilter, TheGrownViewHoldsItsLeftAndBottomEdgesButNotItsRightAndTop)
{
    Engine::Loop loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager scenes{loop};
    auto camera = scenes.MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetWindowViewport({0, 0, 540, 960});
    CameraController controller(camera, -1.0f);
    OnscreenEnemyFilter filter(&controller);
    const OnscreenEnemyFilter::EnemyList none;
    filter.Rebuild(none, nullptr);
    const auto view = controller.ComputeViewportWorldRect(OnscreenEnemyFilter::OnscreenMargin);
    const float midX = view.X + view.Width / 2;
    const float midY = view.Y + view.Height / 2;
    EXPECT_TRUE(filter.IsOnscreen({view.X, midY}));
    EXPECT_TRUE(filter.IsOnscreen({midX, view.Y}));
    EXPECT_FALSE(filter.IsOnscreen({view.X + view.Width, midY}));
    EXPECT_FALSE(filter.IsOnscreen({midX, view.Y + view.Height}));
    EXPECT_TRUE(filter.IsOnscreen({view.X + view.Width - 0.01f, midY}));
    // The margin lets a little beyond the camera's own view count.
    EXPECT_TRUE(filter.IsOnscreen({midX, controller.ComputeViewportWorldRect(0).YMax() + 0.4f}));

    OnscreenEnemyFilter blind(nullptr);
    EXPECT_TRUE(blind.IsOnscreen({1e30f, -1e30f})) << "without a camera everything is on screen";
    EXPECT_EQ(&blind.ResolveTargetCandidates(none), &none);
    EXPECT_NE(&filter.ResolveTargetCandidates(none), &none);
}

class OnscreenEnemyFilterTest : public ::Testing::PhysicsTest
{};

// Over the places that the spawner keeps, the filter holds what its reads of each enemy hold, in list
// order: on each edge of the view and just within or beyond it, with a place kept as not a number for
// an enemy whose object is gone, and with an enemy whose object went after its place was kept.
TEST_F(OnscreenEnemyFilterTest, OverKeptPlacesItHoldsWhatItsReadsOfEachEnemyHold)
{
    auto camera = Scenes().MainCamera()->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetWindowViewport({0, 0, 540, 960});
    CameraController controller(camera, -1.0f);
    OnscreenEnemyFilter read(&controller);
    OnscreenEnemyFilter kept(&controller);
    const auto view = controller.ComputeViewportWorldRect(OnscreenEnemyFilter::OnscreenMargin);
    const float midX = view.X + view.Width / 2;
    const float midY = view.Y + view.Height / 2;
    SkillTesting::ListedEnemies listed;
    for (const auto at :
         {Vector2{view.X, midY}, Vector2{midX, view.Y}, Vector2{view.XMax(), midY}, Vector2{midX, view.YMax()},
          Vector2{view.XMax() - 0.01f, midY}, Vector2{midX, midY}, Vector2{std::nextafter(view.X, -1e9f), midY},
          Vector2{midX, view.YMax() - 0.001f}, Vector2{-40, 70}})
        listed.Add(at);
    std::vector<Vector2> places;
    const auto expectSame = [&](std::size_t onscreen) {
        read.Rebuild(listed.Enemies, nullptr);
        kept.Rebuild(listed.Enemies, &places);
        EXPECT_EQ(kept.ResolveTargetCandidates(listed.Enemies), read.ResolveTargetCandidates(listed.Enemies));
        EXPECT_EQ(read.ResolveTargetCandidates(listed.Enemies).size(), onscreen);
    };
    for (const auto& enemy : listed.Enemies)
        places.push_back(enemy->Position());
    expectSame(5);

    listed.Enemies[0]->Owner().Destroy();
    places[0] = {std::numeric_limits<float>::quiet_NaN(), 0.0f};
    listed.Enemies[5]->Owner().Destroy();
    Engine::SceneManager::Current().DestroyDoomed();
    expectSame(3);
}

// The unit service with the sub-skills of units at level 12, each case with only the sub-skills named.
class UnitSubSkillTest : public UnitCastTest
{
protected:
    UnitSubSkillTest()
        : UnitCastTest(true)
    {
        battle.Broker.Subscribe<UnitSubSkillProcMessage>(
            {listening, [this](const UnitSubSkillProcMessage& message) { procs.push_back(message.SubSkillId); }});
    }

    ~UnitSubSkillTest() override { listening.End(); }

    std::shared_ptr<ActiveUnit> SummonWith(std::int32_t unitId, std::set<std::int32_t> subSkillIds)
    {
        auto unit = Summon(unitId);
        if (unit)
            unit->Stats.UnlockedSubSkills = std::make_shared<const EffectiveUnitStats::SubSkillSet>(subSkillIds);
        return unit;
    }

    void ClearBoard()
    {
        units->DismissAll();
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        projectiles.DespawnAll();
        debuffs.On.clear();
        procs.clear();
        subSkills->shurikens.Thrown.clear();
        subSkills->thrown.Spawned.clear();
        skillObjects = {};
        skillShots = {};
        freeDraws = {};
        summonLevels = {};
        voidSpawns = {};
        debuffs.AcceptMindControl = false;
        battle.Session.Player().ShieldCount.SetValue(0);
        battle.Session.Player().CurrentHp.SetValue(battle.Session.Player().MaxHp());
    }

    bool HasDebuff(const Engine::Handle<EnemyFacade>& enemy, DebuffType type) const
    {
        const auto found = debuffs.On.find(enemy->Model().get());
        if (found == debuffs.On.end())
            return false;
        return std::any_of(found->second.begin(), found->second.end(),
                           [type](const RecordedDebuffs::Applied& applied) { return applied.Type == type; });
    }

    // One mining trip ended and the next begun, without the wait of the lock after a cast.
    void Trip(const std::shared_ptr<ActiveUnit>& miner)
    {
        miner->ManaLockRemaining = 0;
        CastAndRun(miner, 0.1f);
    }

    std::vector<std::int32_t> procs;
    Engine::LifetimeToken listening;
};

TEST_F(UnitSubSkillTest, TheMedicsBlindFindsTheSturdiestEnemyWithinItsRangeOfFiveFromTheBunker)
{
    auto medic = SummonWith(Medic, {5009});
    ASSERT_FLOAT_EQ(medic->Stats.SkillRange, 5);
    const auto bunker = battle.Board.PlayerPosition();
    const auto weaker = Enemy(bunker + Vector2{1, 0}, 1000);
    const auto sturdiest = Enemy(bunker + Vector2{0, 4.9f}, 2000);
    const auto beyond = Enemy(bunker + Vector2{0, -5.2f}, 9000);
    CastAndRun(medic);
    EXPECT_TRUE(HasDebuff(sturdiest, DebuffType::Blind));
    EXPECT_FALSE(HasDebuff(weaker, DebuffType::Blind));
    EXPECT_FALSE(HasDebuff(beyond, DebuffType::Blind)) << "5.2 from the bunker is out of its reach";
}

TEST_F(UnitSubSkillTest, EachSubSkillWithARuleActsOnEnemiesAlliesOrTheBunker)
{
    struct Board
    {
        std::shared_ptr<ActiveUnit> Unit;
        Engine::Handle<EnemyFacade> Enemy;
    };
    struct Case
    {
        const char* Name;
        std::int32_t UnitId;
        std::set<std::int32_t> SubSkills;
        // The proc message that the cast announces; 0 for none.
        std::int32_t Proc;
        std::function<void(Board&)> Check;
        bool Casts = true;
    };
    auto& player = battle.Session.Player();
    const std::vector<Case> cases{
        {"fire zone on the bunker",
         Torch,
         {1003},
         0,
         [this](Board& b) {
             ASSERT_EQ(subSkills->zones.ActiveZones().size(), 1u);
             const auto zone = subSkills->zones.ActiveZones()[0];
             EXPECT_NEAR((zone->Owner().Transform().Position().XY() - battle.Board.PlayerPosition()).SqrLength(), 0,
                         1e-6f);
             EXPECT_GT(Lost(b.Enemy), 0);
             units->Dismiss(Torch);
             EXPECT_TRUE(subSkills->zones.ActiveZones().empty());
         },
         false},
        {"steampack",
         Torch,
         {1004, 1009},
         1004,
         [](Board& b) {
             EXPECT_TRUE(b.Unit->IsSteampackActive());
             EXPECT_FLOAT_EQ(b.Unit->SteampackDamageMul, 1.2f);
         }},
        {"spinning shuriken",
         Assassin,
         {2003},
         0,
         [this](Board& b) {
             ASSERT_EQ(subSkills->shurikens.Thrown.size(), 1u);
             const auto& thrown = subSkills->shurikens.Thrown[0];
             const auto toEnemy = (b.Enemy->Position() - thrown.From).Normalized();
             EXPECT_NEAR(thrown.Direction.X, toEnemy.X, 1e-4f);
             EXPECT_NEAR(thrown.Direction.Y, toEnemy.Y, 1e-4f);
         }},
        // The boosted extra fan holds 3 x 1.5 + 0.5 = 5 stars, beside the main fan's 5.
        {"triple throw",
         Assassin,
         {2004, 2009},
         2004,
         [this](Board&) { EXPECT_EQ(subSkills->thrown.Spawned.size(), 10u); }},
        // Beside the medic's own heal, 3 % of the bunker's 1,000.
        {"bunker heal",
         Medic,
         {5003},
         5003,
         [&player](Board& b) {
             const auto own = Engine::RoundToInt(static_cast<float>(player.MaxHp()) * b.Unit->Stats.HealPercent / 100);
             EXPECT_EQ(player.CurrentHp.Value(), player.MaxHp() - 500 + own + 30);
         }},
        {"wound infection",
         Medic,
         {5004},
         5004,
         [this](Board& b) { EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::HealReduction)); }},
        {"blind", Medic, {5009}, 5009, [this](Board& b) { EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::Blind)); }},
        {"mana to another unit",
         Medic,
         {5006},
         5006,
         [this](Board&) {
             const auto& torch = *units->ActiveUnits().front();
             EXPECT_GE(torch.CurrentMana, 0.3f * torch.Stats.ManaAmount);
         }},
        {"mind dominate",
         DarkPriest,
         {6006},
         6006,
         [this](Board& b) { EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::MindControl)); }},
        {"berserk", Berserker, {7003}, 7003, [](Board& b) { EXPECT_TRUE(b.Unit->IsBerserkActive()); }},
        // Half the bunker's health lost: 1 + 0.8 x 0.5.
        {"bunker empower",
         Berserker,
         {7004},
         0,
         [](Board& b) { EXPECT_FLOAT_EQ(b.Unit->BunkerEmpowerMul, 1.4f); },
         false},
        {"tap dancer", Berserker, {7012}, 0, [](Board& b) { EXPECT_FLOAT_EQ(b.Unit->TapDancerMoveSpeedMul, 1.1f); }},
        {"shield grant with its stack",
         Guardian,
         {8003, 8009},
         8003,
         [&player](Board&) { EXPECT_EQ(player.ShieldCount.Value(), 3); }},
        {"battle form", Guardian, {8012}, 8012, [](Board& b) { EXPECT_TRUE(b.Unit->IsBattleFormActive()); }},
        {"shield knockback",
         Guardian,
         {8006},
         0,
         [this, &player](Board& b) {
             player.ShieldCount.SetValue(2);
             battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 10});
             EXPECT_TRUE(HasDebuff(b.Enemy, DebuffType::Knockback));
         },
         false},
        // 10 % of the 1,000 left after the flat strike, on top of it.
        {"vital strike",
         Berserker,
         {7005},
         0,
         [](Board& b) {
             const auto lost = Lost(b.Enemy);
             const auto strike = (lost - 100) * 10 / 9;
             EXPECT_GE(strike, 1);
             EXPECT_NEAR(lost, strike + (1000 - strike) / 10, 1);
         }},
        // Level 12: a 30 + 2 x 12 % frostbite chance a cast, shared by every ball.
        {"snowball icicles, refund, frostbite and split",
         Snowbee,
         {4003, 4004, 4009, 4012},
         0,
         [this](Board& b) {
             ASSERT_FALSE(skillObjects.Snowballs.empty());
             for (int cast = 0; cast < 20 && skillObjects.Snowballs.back().FrostbiteDuration == 0; ++cast)
                 CastAndRun(b.Unit);
             const auto& ball = skillObjects.Snowballs.back();
             EXPECT_TRUE(ball.SpawnIcicles);
             EXPECT_EQ(ball.IcicleCount, 6);
             EXPECT_FLOAT_EQ(ball.IcicleSpeed, 8);
             EXPECT_FLOAT_EQ(ball.IcicleLifetime, 1);
             EXPECT_FLOAT_EQ(ball.IcicleDamageMultiplier, 1);
             EXPECT_FLOAT_EQ(ball.IceCooldownReductionPerHit, 0.3f);
             EXPECT_FLOAT_EQ(ball.FrostbiteDuration, 3);
             EXPECT_NE(std::find(procs.begin(), procs.end(), 4009), procs.end());
             EXPECT_TRUE(ball.IcicleSplitEnabled);
             EXPECT_EQ(ball.IcicleSplitCount, 4);
             EXPECT_FLOAT_EQ(ball.IcicleSplitScaleMultiplier, 0.5f);
             EXPECT_FLOAT_EQ(ball.IcicleSplitDamageMultiplier, 0.5f);
             EXPECT_FLOAT_EQ(ball.IcicleSplitSpreadDeg, 90);
         }},
        // Level 12: a 20 + 5 x 12 % electrocute chance and 3 x 12 damage a second.
        {"storm electrocute, mana on kill and growth",
         Voltman,
         {9002, 9006, 9009, 9012},
         0,
         [this](Board&) {
             ASSERT_EQ(skillObjects.Storms.size(), 1u);
             const auto& storm = skillObjects.Storms[0];
             EXPECT_TRUE(storm.ApplyElectrocute);
             EXPECT_FLOAT_EQ(storm.ElectrocuteDuration, 3);
             EXPECT_FLOAT_EQ(storm.ElectrocuteChance, 80);
             EXPECT_EQ(storm.ElectrocuteDotDamagePerSecond, 36);
             EXPECT_TRUE(storm.StormGrowthEnabled);
             EXPECT_FLOAT_EQ(storm.StormGrowthMaxScale, 2.5f);
             EXPECT_EQ(storm.ManaGainPerKill, 10);
         }},
        // A tenth of a giant chance a launch: the seeded draws give one within a few launches.
        {"split missiles, their blasts and the giant missile",
         Rocketman,
         {10006, 10009, 10012},
         0,
         [this](Board& b) {
             ASSERT_FALSE(skillObjects.Rockets.empty());
             const auto& split = skillObjects.Rockets[0].Split;
             EXPECT_EQ(split.Count, 4);
             EXPECT_FLOAT_EQ(split.LaunchDuration, 0.1f);
             EXPECT_FLOAT_EQ(split.TurnRateDeg, 720);
             EXPECT_FLOAT_EQ(split.Lifetime, 3);
             EXPECT_GE(split.Damage, 1);
             EXPECT_GT(split.ExplosionRadius, 0);
             EXPECT_GE(split.ExplosionDamage, 1);
             for (int cast = 0; cast < 60 && skillObjects.Giants.empty(); ++cast)
                 CastAndRun(b.Unit);
             ASSERT_FALSE(skillObjects.Giants.empty());
             const auto& giant = skillObjects.Giants[0];
             EXPECT_FLOAT_EQ(giant.Speed, 0.6f);
             EXPECT_FLOAT_EQ(giant.Lifetime, 8);
             EXPECT_FLOAT_EQ(giant.ContactRadius, 1.5f);
             EXPECT_FLOAT_EQ(giant.TickInterval, 0.2f);
             EXPECT_GE(giant.TickDamage, 1);
             EXPECT_NE(std::find(procs.begin(), procs.end(), 10012), procs.end());
         }},
        // Three flames 45 degrees apart: enemies beside the aim burn too.
        {"triple flame",
         Torch,
         {1012},
         0,
         [this](Board& b) {
             const auto origin = units->GetSkillOrigin(*b.Unit);
             const float side = 45 * 3.14159265f / 180;
             auto left = Enemy(origin + Vector2{1.6f * std::cos(side), 1.6f * std::sin(side)});
             auto right = Enemy(origin + Vector2{1.6f * std::cos(side), -1.6f * std::sin(side)});
             CastAndRun(b.Unit, 2.0f);
             EXPECT_GT(Lost(left), 0);
             EXPECT_GT(Lost(right), 0);
         }},
        // The clone trails its unit and repeats the five stars at half damage.
        {"shadow clone",
         Assassin,
         {2012},
         0,
         [this](Board&) {
             EXPECT_EQ(subSkills->clones.CloneCount(), 1u);
             const auto& spawned = subSkills->thrown.Spawned;
             ASSERT_EQ(spawned.size(), 10u);
             EXPECT_FLOAT_EQ(spawned[9].Damage.BaseDamage, spawned[4].Damage.BaseDamage * 0.5f);
         }},
        // A 10 + 1 x 12 % chance as each trip begins: a strike pays 5 gas.
        {"gas strike",
         Miner,
         {3003},
         3003,
         [this, &player](Board& b) {
             const auto gas = player.Gas.Value();
             for (int trip = 0; trip < 60 && player.Gas.Value() == gas; ++trip)
                 Trip(b.Unit);
             EXPECT_EQ(player.Gas.Value(), gas + 5);
         },
         false},
        {"free skill draw",
         Miner,
         {3006},
         3006,
         [this](Board& b) {
             for (int trip = 0; trip < 100 && freeDraws.Draws == 0; ++trip)
                 Trip(b.Unit);
             EXPECT_EQ(freeDraws.Draws, 1);
         },
         false},
        {"free summon level",
         Miner,
         {3009},
         3009,
         [this](Board& b) {
             for (int trip = 0; trip < 100 && summonLevels.Granted == 0; ++trip)
                 Trip(b.Unit);
             EXPECT_EQ(summonLevels.Granted, 1);
         },
         false},
        // Two voidlings a cast; superior ones at 20 %, and two more from each voidling's kill.
        {"voidlings, superior ones and their chain",
         DarkPriest,
         {6003, 6009},
         0,
         [this](Board&) {
             EXPECT_EQ(voidSpawns.Spawned, 2);
             EXPECT_TRUE(voidSpawns.Superior);
             EXPECT_FLOAT_EQ(voidSpawns.SuperiorChance, 20);
             EXPECT_TRUE(voidSpawns.Chain);
             EXPECT_EQ(voidSpawns.ChainPerKill, 2);
         }},
        // A quarter of the dominations take an enemy within 2 of the first along.
        {"multi dominate",
         DarkPriest,
         {6006, 6012},
         6012,
         [this](Board& b) {
             const auto beside = Enemy(b.Enemy->Position() + Vector2{0, 1});
             debuffs.AcceptMindControl = true;
             for (int cast = 0; cast < 40 && !HasDebuff(beside, DebuffType::MindControl); ++cast)
                 CastAndRun(b.Unit);
             EXPECT_TRUE(HasDebuff(beside, DebuffType::MindControl));
         }},
        // Burning ground where the rocket lands, and a fire upgrade level while the rocketman is on the board.
        {"scorch",
         Rocketman,
         {10003},
         0,
         [this](Board&) {
             ASSERT_FALSE(skillObjects.Rockets.empty());
             const auto& rocket = skillObjects.Rockets[0];
             EXPECT_FLOAT_EQ(rocket.ScorchDuration, 3);
             EXPECT_FLOAT_EQ(rocket.ScorchFireMultiplier, 1.5f);
             EXPECT_FLOAT_EQ(rocket.ScorchProbability, 100);
             EXPECT_GT(subSkills->elements->Get(ElementType::Fire)->IngameUpgradeModifier(),
                       subSkills->elements->Get(ElementType::Ice)->IngameUpgradeModifier());
         }},
        // The claw reaches 2.5 + 1; every copy takes a second off the skills' cooldowns.
        {"claw, its reach and the cooldown cut",
         Keycat,
         {11003, 11006, 11009},
         11003,
         [this](Board& b) {
             EXPECT_FLOAT_EQ(skillShots.CooldownCut, 1);
             battle.Spawner->DespawnAll();
             battle.Spawner->Update(0);
             const auto far = Enemy(units->ResolveUnitFiringPosition(*b.Unit) + Vector2{3.2f, 0});
             Run(4.0f, b.Unit.get());
             EXPECT_GT(Lost(far), 0);
         }},
        // A tenth of the copies come twice as large and hard.
        {"giant copy",
         Keycat,
         {11012},
         11012,
         [this](Board& b) {
             const auto giant = [this] {
                 return std::find_if(skillShots.Shots.begin(), skillShots.Shots.end(),
                                     [](const RecordedSkillShots::Shot& shot) { return shot.Scale > 1; });
             };
             for (int cast = 0; cast < 60 && giant() == skillShots.Shots.end(); ++cast)
                 CastAndRun(b.Unit);
             ASSERT_NE(giant(), skillShots.Shots.end());
             EXPECT_FLOAT_EQ(giant()->Scale, 2);
             EXPECT_FLOAT_EQ(giant()->Damage, skillShots.Shots.front().Damage * 2);
         }},
        {"upgrade bonus",
         Medic,
         {},
         0,
         [this](Board&) {
             EXPECT_EQ(subSkills->upgrades.EffectiveLevel(), subSkills->upgrades.CurrentLevel() + 2);
             units->Dismiss(Medic);
             EXPECT_EQ(subSkills->upgrades.EffectiveLevel(), subSkills->upgrades.CurrentLevel());
         },
         false},
        {"element boost",
         Miner,
         {},
         0,
         [this](Board&) {
             for (const auto element : {ElementType::Fire, ElementType::Ice, ElementType::Thunder})
                 EXPECT_FLOAT_EQ(subSkills->elements->Get(element)->IngameUpgradeModifier(), 1.5f);
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        if (std::string_view(c.Name) == "mana to another unit")
        {
            auto torch = SummonWith(Torch, {});
            torch->Stats.ManaRecoveryRate = 0;
        }
        Board board;
        // The upgrade and element binders hear the summon itself, with the unit's own level-12 set.
        board.Unit = c.SubSkills.empty() ? Summon(c.UnitId) : SummonWith(c.UnitId, c.SubSkills);
        ASSERT_TRUE(board.Unit && board.Unit->Facade);
        const bool nearBunker = !c.Casts && (c.UnitId == Torch || c.UnitId == Guardian);
        board.Enemy = Enemy(nearBunker ? battle.Board.PlayerPosition() + Vector2{1, 0}
                                       : units->GetSkillOrigin(*board.Unit) + Vector2{1.0f, 0});
        battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 500});
        if (c.Casts)
            CastAndRun(board.Unit);
        else
            Run(1.5f, board.Unit.get());
        c.Check(board);
        if (c.Proc != 0)
            EXPECT_NE(std::find(procs.begin(), procs.end(), c.Proc), procs.end());
        ClearBoard();
    }
}

// The two modes that the shipped rows leave off: the medic's mana gift tied to its bunker heal, and the
// guardian's battle form taken when the bunker's last shield layer breaks.
TEST_F(UnitSubSkillTest, TheLinkedManaGiftAndTheShieldBreakBattleFormFollowTheirModes)
{
    auto rows = battle.Configs->GetConfigsList<UnitSubSkillConfig>();
    for (auto& row : rows)
        if (row.Id == UnitSubSkillIds::MedicLv6UnitManaRestore)
        {
            row.IntParam1 = 2;
            row.FloatParam1 = 7;
        }
        else if (row.Id == UnitSubSkillIds::GuardianLv12BattleForm)
            row.IntParam1 = 1;
    Tavrik::DataExtensions::ConfigsProvider modes;
    modes.AddConfigs<UnitSubSkillConfig>([](const UnitSubSkillConfig& row) { return row.Id; }, rows);
    battle.Configs->AddAllConfigs(modes.GetAllConfigs());

    // Locked, the torch gathers no mana of its own.
    auto torch = SummonWith(Torch, {});
    torch->ManaLockRemaining = 100;
    auto medic = SummonWith(Medic, {UnitSubSkillIds::MedicLv3BunkerHeal, UnitSubSkillIds::MedicLv6UnitManaRestore});
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 500});
    CastAndRun(medic);
    // The gift is flat, to every other unit, and announced before the heal that brought it.
    EXPECT_FLOAT_EQ(torch->CurrentMana, 7);
    EXPECT_EQ(procs, (std::vector<std::int32_t>{UnitSubSkillIds::MedicLv6UnitManaRestore,
                                                UnitSubSkillIds::MedicLv3BunkerHeal}));
    ClearBoard();

    auto guardian = SummonWith(Guardian, {UnitSubSkillIds::GuardianLv12BattleForm});
    Enemy(units->GetSkillOrigin(*guardian) + Vector2{1.5f, 0});
    CastAndRun(guardian);
    EXPECT_FALSE(guardian->IsBattleFormActive());
    auto& player = battle.Session.Player();
    player.ShieldCount.SetValue(2);
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 10});
    EXPECT_FALSE(guardian->IsBattleFormActive());
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 10});
    EXPECT_TRUE(guardian->IsBattleFormActive());
    EXPECT_EQ(std::count(procs.begin(), procs.end(), UnitSubSkillIds::GuardianLv12BattleForm), 1);
    ClearBoard();
}

// The shipped tap dance: each cast within 3 s of the last adds a tenth to the berserker's speed, a lull of
// 3 s ends it, and a series ends 10 s after its first cast however the casts keep coming.
TEST_F(UnitSubSkillTest, TheTapDanceStacksWithEachCastAndEndsAfterALullOrItsSeries)
{
    auto berserker = SummonWith(Berserker, {UnitSubSkillIds::BerserkerLv12TapDancer});
    ASSERT_TRUE(berserker && berserker->Facade);
    Enemy(units->GetSkillOrigin(*berserker) + Vector2{1.5f, 0}, 1000000);
    const auto castThenWait = [&](float seconds) {
        berserker->ManaLockRemaining = 0;
        CastAndRun(berserker, seconds);
    };
    for (const float stacked : {1.1f, 1.2f, 1.3f})
    {
        castThenWait(1);
        EXPECT_NEAR(berserker->TapDancerMoveSpeedMul, stacked, 1e-4f);
    }
    Run(2.5f, berserker.get());
    EXPECT_FLOAT_EQ(berserker->TapDancerMoveSpeedMul, 1);

    for (int cast = 0; cast < 10; ++cast)
        castThenWait(1);
    // Half a second after the tenth cast the window is still open, but the series has run out; the next
    // cast starts another.
    Run(0.5f, berserker.get());
    EXPECT_FLOAT_EQ(berserker->TapDancerMoveSpeedMul, 1);
    castThenWait(0.5f);
    EXPECT_NEAR(berserker->TapDancerMoveSpeedMul, 1.1f, 1e-4f);
}

// The level-12 torch breathes three flames 45 degrees apart: enemies beside its aim burn too, which a
// single flame leaves alone.
TEST_F(UnitSubSkillTest, TheTorchsTripleFlameAlsoBurnsEnemiesFortyFiveDegreesOffItsAim)
{
    for (const bool triple : {false, true})
    {
        SCOPED_TRACE(triple ? "triple flame" : "one flame");
        auto torch = triple ? SummonWith(Torch, {UnitSubSkillIds::TorchLv12TripleFlame}) : SummonWith(Torch, {});
        ASSERT_TRUE(torch && torch->Facade);
        const auto origin = units->GetSkillOrigin(*torch);
        const float reach = 1.6f;
        const float side = 45 * 3.14159265f / 180;
        // The nearest enemy draws the aim.
        auto ahead = Enemy(origin + Vector2{reach - 0.3f, 0});
        auto left = Enemy(origin + Vector2{reach * std::cos(side), reach * std::sin(side)});
        auto right = Enemy(origin + Vector2{reach * std::cos(side), -reach * std::sin(side)});
        CastAndRun(torch, 2.0f);
        EXPECT_GT(Lost(ahead), 0);
        EXPECT_EQ(Lost(left) > 0, triple);
        EXPECT_EQ(Lost(right) > 0, triple);
        ClearBoard();
    }
}

// A fire zone whose time is up goes back to its pool; the torch lays a new one on the bunker rather than
// moving the view it held, which may already serve another zone.
TEST_F(UnitSubSkillTest, ATorchsFireZoneThatEndsIsLaidAgain)
{
    auto torch = SummonWith(Torch, {UnitSubSkillIds::BrownBearLv3FireZone});
    ASSERT_TRUE(torch && torch->Facade);
    Run(0.2f, torch.get());
    auto& zones = subSkills->zones;
    ASSERT_EQ(zones.ActiveZones().size(), 1u);
    zones.DespawnZone(zones.ActiveZones()[0]);
    zones.Update(0);
    ASSERT_TRUE(zones.ActiveZones().empty());
    Run(0.2f, torch.get());
    ASSERT_EQ(zones.ActiveZones().size(), 1u);
    const auto zone = zones.ActiveZones()[0];
    EXPECT_NEAR((zone->Owner().Transform().Position().XY() - battle.Board.PlayerPosition()).SqrLength(), 0, 1e-6f);
    ClearBoard();
}

TEST_F(UnitSubSkillTest, TheAssassinsCloneThrowsItsFiveStarFanAgainAtHalfDamage)
{
    auto assassin = SummonWith(Assassin, {UnitSubSkillIds::AssassinLv12ShadowClone});
    ASSERT_EQ(subSkills->clones.CloneCount(), 1u);
    const auto clone = subSkills->clones.FindClone(assassin->Facade);
    ASSERT_TRUE(clone);
    const auto origin = units->GetSkillOrigin(*assassin);
    Enemy(origin + Vector2{3, 0}, 100000);
    CastAndRun(assassin, 0.25f);
    const auto& spawned = subSkills->thrown.Spawned;
    ASSERT_EQ(spawned.size(), 5u);
    const auto center = spawned[2].Direction;
    for (std::size_t i = 0; i < 5; ++i)
    {
        const float turned = std::atan2(center.X * spawned[i].Direction.Y - center.Y * spawned[i].Direction.X,
                                        Vector2::Dot(center, spawned[i].Direction)) *
                             180 / 3.14159265f;
        EXPECT_NEAR(std::fabs(turned), std::fabs(-30.0f + 15.0f * static_cast<float>(i)), 0.01f) << "star " << i;
    }

    Run(0.6f, assassin.get());
    ASSERT_EQ(spawned.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(spawned[5 + i].Damage.BaseDamage, spawned[i].Damage.BaseDamage * 0.5f) << "star " << i;
        EXPECT_NEAR(Vector2::Dot(spawned[5 + i].Direction, spawned[i].Direction), 1, 1e-5f) << "star " << i;
    }
    // From the clone, which trails its unit.
    EXPECT_LT((spawned[5].SpawnPosition - clone->Position()).SqrLength(), 1);
    EXPECT_GT((spawned[5].SpawnPosition - spawned[0].SpawnPosition).SqrLength(), 1e-4f);

    units->Dismiss(Assassin);
    EXPECT_EQ(subSkills->clones.CloneCount(), 0u);
}

TEST(SubSkillStats, TheInBattleUpgradeScalesTheOneSlotItNames)
{
    UnitSubSkillConfig row;
    row.FloatParam1 = 2;
    row.IntParam1 = 1;
    row.IngameUpgradeBase = 1;
    row.IngameUpgradeCoeff = 0.05f;
    struct Case
    {
        IngameUpgradeOp Op;
        SubSkillIngameScaleParam Param;
        float Coeff;
        std::int32_t Level;
        float FloatParam1;
        std::int32_t IntParam1;
    };
    for (const auto& c : {
             // 1 + 0.05 x 4 multiplies by 1.2.
             Case{IngameUpgradeOp::Mul, SubSkillIngameScaleParam::FloatParam1, 0.05f, 4, 2.4f, 1},
             // An added term ignores the base.
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::FloatParam1, 2, 3, 8, 1},
             // Whole slots round half to even and never go below 0.
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::IntParam1, 0.5f, 3, 2, 2},
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::IntParam1, 0.5f, 5, 2, 4},
             Case{IngameUpgradeOp::Add, SubSkillIngameScaleParam::IntParam1, -1, 3, 2, 0},
             Case{IngameUpgradeOp::None, SubSkillIngameScaleParam::FloatParam1, 2, 3, 2, 1},
         })
    {
        auto scaled = row;
        scaled.IngameUpgradeOp = c.Op;
        scaled.IngameUpgradeParam = c.Param;
        scaled.IngameUpgradeCoeff = c.Coeff;
        scaled = UnitSubSkillStatsResolver::ApplyIngameUpgrade(scaled, c.Level);
        EXPECT_FLOAT_EQ(scaled.FloatParam1, c.FloatParam1) << static_cast<int>(c.Op) << " at " << c.Level;
        EXPECT_EQ(scaled.IntParam1, c.IntParam1) << static_cast<int>(c.Op) << " at " << c.Level;
    }
}

// The mining rolls: a draw in 0 .. 9999 below the chance's hundredths, a unit level below 1 counting as 1,
// and minerals of the row's amount a battle upgrade level when the free draw or level cannot be had.
TEST(ScvSubSkillRolls, ChancesGasAndMineralsFollowTheRow)
{
    ::Testing::FixedRng rng;
    struct Roll
    {
        float Chance;
        std::int32_t Draw;
        bool Succeeds;
    };
    for (const auto& r : {Roll{0.015f, 0, true}, Roll{0.015f, 1, false}, Roll{100, 9999, true}, Roll{5, 499, true},
                          Roll{5, 500, false}})
    {
        rng.IntValue = r.Draw;
        EXPECT_EQ(ScvGasMiningHandler::RollSucceeds(rng, r.Chance), r.Succeeds) << r.Chance << " at " << r.Draw;
    }

    UnitSubSkillConfig gas;
    gas.FloatParam1 = 5;
    gas.IntParam1 = 5;
    rng.IntValue = 499;
    // Level 0 rolls as level 1: 5 %.
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 0), 5);
    rng.IntValue = 500;
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 1), std::nullopt);
    rng.IntValue = 0;
    gas.IntParam1 = 0;
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 1), std::nullopt);
    // No chance at all draws nothing.
    gas.FloatParam1 = 0;
    const auto draws = rng.Draws;
    EXPECT_EQ(ScvGasMiningHandler::TryRollGasMining(gas, &rng, 1), std::nullopt);
    EXPECT_EQ(rng.Draws, draws);

    Testing::EnemyBattle battle;
    RecordedFreeDraws freeDraws;
    FreeSummonLevels levels;
    struct Fallback
    {
        float PerLevel;
        std::int32_t Level;
        std::int32_t Minerals;
    };
    UnitSubSkillConfig develop;
    develop.Probability = 100;
    for (const auto& f : {Fallback{2.5f, 1, 2}, Fallback{3.5f, 1, 4}, Fallback{10, 3, 30}, Fallback{0, 3, 0}})
    {
        develop.FloatParam2 = f.PerLevel;
        auto& minerals = battle.Session.Player().Mineral;
        auto before = minerals.Value();
        freeDraws.Full = true;
        EXPECT_TRUE(
            ScvSkillDevelopHandler::TryProc(develop, &rng, 1, f.Level, &freeDraws, &battle.Commands, Vector2{}));
        EXPECT_EQ(minerals.Value() - before, f.Minerals) << f.PerLevel << " x " << f.Level;
        before = minerals.Value();
        levels.AtMax = true;
        EXPECT_TRUE(ScvSummonProbBoostHandler::TryProc(develop, &rng, 1, f.Level, &levels, &battle.Commands));
        EXPECT_EQ(minerals.Value() - before, f.Minerals) << f.PerLevel << " x " << f.Level;
    }
    // A draw or a level that can be had pays nothing more.
    const auto before = battle.Session.Player().Mineral.Value();
    freeDraws.Full = false;
    levels.AtMax = false;
    EXPECT_TRUE(ScvSkillDevelopHandler::TryProc(develop, &rng, 1, 3, &freeDraws, &battle.Commands, Vector2{}));
    EXPECT_TRUE(ScvSummonProbBoostHandler::TryProc(develop, &rng, 1, 3, &levels, &battle.Commands));
    EXPECT_EQ(battle.Session.Player().Mineral.Value(), before);
    EXPECT_EQ(levels.Granted, 1);
    // Without the draw or the upgrade there is nothing to roll for.
    EXPECT_FALSE(ScvSkillDevelopHandler::TryProc(develop, &rng, 1, 3, nullptr, &battle.Commands, Vector2{}));
    EXPECT_FALSE(ScvSummonProbBoostHandler::TryProc(develop, &rng, 1, 3, nullptr, &battle.Commands));
}

TEST(SubSkillRegistry, OneHandlerAnIdAndOneProcMessageATrigger)
{
    struct Handler final : ISubSkillHandler
    {
        std::int32_t Id;
        bool Triggers;
        std::int32_t Casts = 0;
        Handler(std::int32_t id, bool triggers)
            : Id(id)
            , Triggers(triggers)
        {}
        std::int32_t SubSkillId() const override { return Id; }
        bool IsTickHandler() const override { return false; }
        bool OnMainSkillCast(IUnitSubSkillContext&, const UnitSubSkillConfig&) override { return ++Casts, Triggers; }
        void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}
    };
    Tavrik::DataExtensions::ConfigsProvider configs;
    std::vector<UnitSubSkillConfig> rows(2);
    rows[0].Id = 2003;
    rows[1].Id = 2004;
    configs.AddConfigs<UnitSubSkillConfig>([](const UnitSubSkillConfig& row) { return row.Id; }, rows);
    Tavrik::Services::MessageBrokerService broker;
    std::vector<UnitSubSkillProcMessage> procs;
    Engine::LifetimeToken listening;
    broker.Subscribe<UnitSubSkillProcMessage>(
        {listening, [&](const UnitSubSkillProcMessage& message) { procs.push_back(message); }});
    SubSkillRegistry registry(configs, nullptr, &broker);
    auto replaced = std::make_shared<Handler>(2004, true);
    auto later = std::make_shared<Handler>(2004, true);
    auto quiet = std::make_shared<Handler>(2003, false);
    registry.Register(replaced);
    registry.Register(later);
    registry.Register(quiet);
    // 9999 has a handler of no id's row, so it is skipped.
    registry.Register(std::make_shared<Handler>(9999, true));

    ActiveUnit unit;
    unit.ConfigId = Assassin;
    registry.DispatchOnCast(unit);
    EXPECT_TRUE(procs.empty());
    unit.Stats.UnlockedSubSkills =
        std::make_shared<const EffectiveUnitStats::SubSkillSet>(EffectiveUnitStats::SubSkillSet{2003, 2004, 9999});
    registry.DispatchOnCast(unit);
    EXPECT_EQ(replaced->Casts, 0);
    EXPECT_EQ(later->Casts, 1);
    EXPECT_EQ(quiet->Casts, 1);
    ASSERT_EQ(procs.size(), 1u);
    EXPECT_EQ(procs[0].UnitConfigId, Assassin);
    EXPECT_EQ(procs[0].SubSkillId, 2004);
    listening.End();

    // A replaced handler with per-run state is still forgotten at the run's end, and once only.
    struct Stateful final : ISubSkillHandler, ISubSkillSessionState
    {
        std::int32_t Resets = 0;
        std::int32_t SubSkillId() const override { return 1003; }
        bool IsTickHandler() const override { return true; }
        bool OnMainSkillCast(IUnitSubSkillContext&, const UnitSubSkillConfig&) override { return false; }
        void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}
        void ResetSession() override { ++Resets; }
    };
    auto first = std::make_shared<Stateful>();
    auto second = std::make_shared<Stateful>();
    registry.Register(first);
    registry.Register(second);
    registry.Register(second);
    registry.CleanupSession();
    EXPECT_EQ(first->Resets, 1);
    EXPECT_EQ(second->Resets, 1);
}

} // namespace
} // namespace Quellmark
