// Each unit's cast, with its shipped row, against real enemies on a real board.

#include "engine/async/Clock.h"
#include "framework/services/IRngService.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/enemies/EnemyBattleFixture.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/skills/objects/IPsionicStormService.h"
#include "game/battle/skills/objects/IRocketMissileService.h"
#include "game/battle/skills/objects/ISnowballProjectileService.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/support/FixedRng.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/StationedMovementComponent.h"
#include "game/battle/units/UnitBoardFixture.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/behaviours/AssassinThrowingStars.h"
#include "game/battle/units/behaviours/RocketmanBehaviour.h"
#include "game/battle/units/behaviours/SingleStepBehaviours.h"
#include "game/battle/units/behaviours/UnitSkillBehaviours.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/commands/SessionCommands.h"
#include "game/data/configs/TraitConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/types/UnitVfxKeys.h"
#include "game/platform/localization/ILocalizationService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace Quellmark {
namespace {

using Engine::Vector2;

constexpr std::int32_t Torch = 1, Assassin = 2, Miner = 3, Snowbee = 4, Medic = 5, DarkPriest = 6, Berserker = 7,
                       Guardian = 8, Voltman = 9, Rocketman = 10, Keycat = 11;

// What the rocketman, the voltman and the snowbee send out.
class RecordedSkillObjects final : public IRocketMissileService,
                                   public IPsionicStormService,
                                   public ISnowballProjectileService
{
public:
    std::vector<RocketMissileSpawnData> Rockets;
    std::vector<PsionicStormSpawnData> Storms;
    std::vector<SnowballSpawnData> Snowballs;

    std::int32_t ActiveCount() const override { return 0; }
    void Launch(const RocketMissileSpawnData& data) override { Rockets.push_back(data); }
    void LaunchGiant(const RocketGiantSpawnData&) override {}
    void Spawn(const PsionicStormSpawnData& data) override { Storms.push_back(data); }
    void Spawn(const SnowballSpawnData& data) override { Snowballs.push_back(data); }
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
    void ReduceAllSkillCooldowns(float) override {}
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
    void ApplyKnockback(EnemyModel&, Vector2, float, float) override {}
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

// The enemy battle with the shipped unit rows, the real damage pipeline and projectiles, and the unit
// service with every cast behaviour.
class UnitCastTest : public ::testing::Test
{
protected:
    UnitCastTest()
    {
        for (const char* table :
             {"UnitConfigs", "UnitSpawnOffsetConfigs", "TraitConfigs", "UnitSubSkillConfigs", "SkillConfigs"})
            AddShippedTable(*battle.Configs, table);
        variance->IntValue = 100;

        auto star = Engine::SceneObject::Create("Star");
        auto projectile = star->AddComponent<ProjectileFacade>();
        projectile->SetHitGeometry({.Radius = 0.3f});
        star->SetActive(false);
        projectilePool.RegisterPool(std::string(UnitVfxKeys::NinjaThrowingStar), projectile, 8);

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
            .Behaviours = std::move(behaviours),
        });
        units->SetProjectileService(&projectiles);
        units->SetSkillService(&skillShots);
        units->SetSkillObjectServices(&skillObjects, &skillObjects, &skillObjects);
        units->SetSpawnPresentationEnabled(false);
        units->StartService();
    }

    ~UnitCastTest() override
    {
        units->StopService();
        units->Update(0);
        projectiles.DespawnAll();
        projectilePool.Dispose();
        unitPool.Dispose();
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
            projectiles.Update(step);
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
    ::Testing::ToastLog toasts;
    ::Testing::KeyTexts texts;
    PrefabPoolRegistry<ProjectileFacade> projectilePool;
    Tavrik::DataExtensions::ConfigsProvider projectileConfigs;
    ProjectileService projectiles{projectilePool,  combat, nullptr,           nullptr,       nullptr,
                                  *battle.Spawner, 20,     projectileConfigs, &battle.Board, nullptr};
    PrefabPoolRegistry<UnitFacade> unitPool;
    RecordedSkillShots skillShots;
    RecordedSkillObjects skillObjects;
    std::shared_ptr<UnitService> units;
};

struct EnemyCast
{
    const char* Name;
    std::int32_t UnitId;
    // Where the enemies stand, from where the unit casts.
    std::vector<Vector2> Offsets;
    std::vector<std::int64_t> Hps;
    // Health lost by each enemy.
    std::vector<std::int64_t> Lost;
    DebuffType Debuff = DebuffType::None;
    float DebuffDuration = 0;
};

TEST_F(UnitCastTest, EachFightingUnitHurtsTheEnemiesItsCastReaches)
{
    const std::vector<EnemyCast> cases{
        // One flame tick of the whole 3 when the flame has no drawn length; every tick burns for 3 s.
        {"torch", Torch, {{0.5f, 0}, {0, 4}}, {1000, 1000}, {3, 0}, DebuffType::Burn, 3},
        // Five stars of 4 fan out over 60 degrees: the one ahead and the one 15 degrees off are hit.
        {"assassin", Assassin, {{3, 0}, {3, 0.8f}}, {1000, 1000}, {4, 4}},
        // The strike goes to the sturdier enemy.
        {"berserker", Berserker, {{1, 0}, {0, 1}}, {1000, 1500}, {0, 2}},
        {"guardian", Guardian, {{0, 1}}, {1000}, {3}, DebuffType::Stun, 1.2f},
    };
    for (const auto& cast : cases)
    {
        SCOPED_TRACE(cast.Name);
        auto unit = Summon(cast.UnitId);
        ASSERT_TRUE(unit && unit->Facade);
        const auto origin = units->GetSkillOrigin(*unit);
        std::vector<Engine::Handle<EnemyFacade>> enemies;
        for (std::size_t i = 0; i < cast.Offsets.size(); ++i)
            enemies.push_back(Enemy(origin + cast.Offsets[i], cast.Hps[i]));
        CastAndRun(unit);
        for (std::size_t i = 0; i < enemies.size(); ++i)
            EXPECT_EQ(Lost(enemies[i], cast.Hps[i]), cast.Lost[i]) << "enemy " << i;
        if (cast.Debuff != DebuffType::None)
        {
            const auto& applied = debuffs.On[enemies[0]->Model().get()];
            ASSERT_FALSE(applied.empty());
            EXPECT_EQ(applied.back().Type, cast.Debuff);
            EXPECT_FLOAT_EQ(applied.back().Duration, cast.DebuffDuration);
        }
        units->Dismiss(cast.UnitId);
        battle.Spawner->DespawnAll();
        battle.Spawner->Update(0);
        debuffs.On.clear();
    }
}

TEST_F(UnitCastTest, TheSupportUnitsPayMineralsAndHealTheBunker)
{
    battle.Commands.ExecuteCommand(DamagePlayerCommand{.Damage = 100});
    const auto hurt = battle.Session.Player().CurrentHp.Value();
    CastAndRun(Summon(Medic));
    // 3 % of the bunker's 1,000.
    EXPECT_EQ(battle.Session.Player().CurrentHp.Value(), hurt + 30);

    const auto minerals = battle.Session.Player().Mineral.Value();
    CastAndRun(Summon(Miner));
    const auto paid = battle.Session.Player().Mineral.Value() - minerals;
    EXPECT_GE(paid, 5);
    EXPECT_LE(paid, 15);
    // The next trip has begun.
    EXPECT_TRUE(units->ActiveUnits().back()->IsMining);
}

TEST_F(UnitCastTest, TheKeycatFiresTheLeadingElementsSixthGradeSkillWithItsOwnDamage)
{
    auto keycat = Summon(Keycat);
    Enemy(units->ResolveUnitFiringPosition(*keycat) + Vector2{2, 0});
    CastAndRun(keycat);
    // No element leads yet: thunder, whose sixth grade fires once per copy.
    ASSERT_EQ(skillShots.Shots.size(), 1u);
    EXPECT_EQ(skillShots.Shots[0].Skill.ToConfigId(), 306);
    EXPECT_FLOAT_EQ(skillShots.Shots[0].Damage, keycat->Stats.BaseDamage);
    EXPECT_FLOAT_EQ(skillShots.Shots[0].Scale, 1);
    EXPECT_EQ(skillShots.Shots[0].Unit, Keycat);
}

TEST_F(UnitCastTest, TheRocketStormAndSnowballCastsSendTheirSkillObjectsAtTheTarget)
{
    auto rocketman = Summon(Rocketman);
    const auto from = units->ResolveUnitFiringPosition(*rocketman);
    Enemy(from + Vector2{0, 4});
    CastAndRun(rocketman);
    ASSERT_EQ(skillObjects.Rockets.size(), 1u);
    const auto& rocket = skillObjects.Rockets[0];
    // Half the range of 8 with a top factor of 1.2: 6 x 1.1.
    EXPECT_EQ(rocket.Damage, 7);
    EXPECT_FLOAT_EQ(rocket.Speed, 2);
    EXPECT_FLOAT_EQ(rocket.ExplosionRadius, 2);
    EXPECT_FLOAT_EQ(rocket.ImpactPosition.Y, from.Y + 4);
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
    Enemy(units->ResolveUnitFiringPosition(*snowbee) + Vector2{-3, 0});
    CastAndRun(snowbee);
    ASSERT_EQ(skillObjects.Snowballs.size(), 1u);
    const auto& ball = skillObjects.Snowballs[0];
    EXPECT_NEAR(ball.Direction.X, -1, 1e-5f);
    EXPECT_EQ(ball.BaseDamage, 3);
    EXPECT_FLOAT_EQ(ball.MaxDistance, 6);
    EXPECT_FLOAT_EQ(ball.ExplosionRadius, 2);
    EXPECT_FLOAT_EQ(ball.SlowDuration, 2);
    EXPECT_FLOAT_EQ(ball.SlowRatio, 0.3f);
    EXPECT_EQ(ball.PrefabAddressable, "Prefabs/VFX/VFX_Snowman_Snow");
    EXPECT_FALSE(ball.SpawnIcicles);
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

TEST_F(UnitCastTest, StarsStillToComeWhenTheRunEndsAreNeverThrown)
{
    auto assassin = Summon(Assassin);
    assassin->Config.ShotIntervalSec = 0.1f;
    Enemy(units->GetSkillOrigin(*assassin) + Vector2{2, 0});
    CastAndRun(assassin, 0.25f);
    const auto thrown = projectiles.ActiveCount() + projectiles.FadingCount();
    ASSERT_EQ(thrown, 1u);
    units->StopService();
    units->Update(0);
    units->StartService();
    Run(0.5f);
    EXPECT_EQ(projectiles.ActiveCount() + projectiles.FadingCount(), thrown);
}

TEST_F(UnitCastTest, AMindControlProcTakesOverTheFirstEnemyInRangeAndClaimsItsReward)
{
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

} // namespace
} // namespace Quellmark
