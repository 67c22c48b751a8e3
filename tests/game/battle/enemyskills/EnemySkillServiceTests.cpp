#include "game/battle/enemyskills/EnemySkillService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include "../enemies/EnemyBattleFixture.h"
#include "AllocationCounter.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/board/ConeArea.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/enemyskills/EnemySkillHpMath.h"
#include "game/battle/enemyskills/PulseSkillBehaviours.h"
#include "game/battle/skills/projectiles/IProjectileService.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/platform/FakeLocalization.h"

#include <gtest/gtest.h>

#include <array>

namespace Quellmark {
namespace {

using Tavrik::Services::MainInstaller;

constexpr std::int32_t Grub = 1;
constexpr std::int32_t Beetle = 3;
constexpr std::int32_t Slime = 4;
constexpr std::int32_t Wasp = 9;
constexpr std::int32_t Snail = 15;

// The enemy battle with the shipped enemy skill rows, the skill service linked to the spawner as the
// game links it, and a real debuff service for the haste.
class EnemySkillServiceTest : public testing::Test
{
protected:
    EnemySkillServiceTest()
    {
        Localization.Texts[LocalizationKeys::FloatingTextEvade] = "Dodge";
        Localization.Texts[LocalizationKeys::FloatingTextBreak] = "Shield Break!";
        MainInstaller::Bind<IEnemySpawnerService>(std::shared_ptr<IEnemySpawnerService>(Battle.Spawner));
        Battle.Spawner->SetEnemySkillService(&Skills);
    }
    ~EnemySkillServiceTest() override
    {
        Skills.ClearAll();
        MainInstaller::Clean();
    }

    // An enemy of the row with other skills or health.
    Engine::Handle<EnemyFacade> Spawn(std::int32_t enemyId, Engine::Vector2 at, std::string skills = "-",
                                      std::int64_t hp = 0)
    {
        auto data = Battle.Data(enemyId);
        if (skills != "-")
            data.EnemySkillIds = skills;
        if (hp > 0)
            data.Hp = hp;
        return Battle.Spawner->SpawnEnemy(data, at, false);
    }

    void Frames(int count, float deltaTime = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            Skills.Update(deltaTime);
    }

    Testing::EnemyBattle Battle;
    Testing::RecordingTexts Texts;
    ::Testing::FakeLocalization Localization;
    DebuffService Debuffs{Battle.Combat, &Texts, &Localization, nullptr, [] { return 0.0f; }};
    EnemySkillService Skills{*Battle.Configs, nullptr, &Texts,        &Localization,
                             nullptr,         nullptr, &Battle.Board, &Debuffs};
};

TEST_F(EnemySkillServiceTest, SkillIdsAreDigitsBetweenBars)
{
    struct Case
    {
        std::string Text;
        std::vector<std::int32_t> Ids;
    };
    for (const Case& c : {Case{"", {}}, Case{"101|102", {101, 102}}, Case{"5|9|5", {5, 9, 5}}, Case{"101||", {101}},
                          Case{"1 2", {12}}, Case{"|7a|", {7}}})
        EXPECT_EQ(EnemySkillService::ParseSkillIds(c.Text), c.Ids) << c.Text;

    auto twice = Spawn(Grub, {4, 0}, "102|101|102");
    EXPECT_EQ(Skills.SlotCountOf(twice->InstanceId()), 3) << "a repeated id is a second slot";
    auto unknown = Spawn(Grub, {-4, 0}, "999|101");
    EXPECT_EQ(Skills.SlotCountOf(unknown->InstanceId()), 1) << "an id without a row is skipped";
}

TEST_F(EnemySkillServiceTest, AShieldSoaksHitsBeforeHealthAndAShieldBreakerDrainsIt)
{
    // The beetle's row: a shield of 30 % of its health that regains 10 % each activation.
    auto beetle = Spawn(Beetle, {4, 0}, "-", 1000);
    auto& model = *beetle->Model();
    EXPECT_TRUE(Skills.HasShield(model));
    EXPECT_EQ(beetle->ShieldDisplay(), 300);
    EXPECT_EQ(Skills.AbsorbDamage(model, 120), 0);
    EXPECT_EQ(beetle->ShieldDisplay(), 180);
    EXPECT_EQ(Skills.AbsorbDamage(model, 250), 70);
    EXPECT_FALSE(Skills.HasShield(model));

    // The first activation only attaches the effect; each later one regains 100, never above 300.
    Frames(1);
    for (const int expected : {100, 200, 300, 300})
    {
        Frames(80);
        EXPECT_EQ(beetle->ShieldDisplay(), expected);
    }
    EXPECT_TRUE(Skills.TryBreakShield(model));
    EXPECT_EQ(beetle->ShieldDisplay(), 0);
    EXPECT_EQ(Texts.Shown.back(), "Shield Break!/Immune");
    EXPECT_FALSE(Skills.TryBreakShield(model)) << "nothing left to break";
}

TEST_F(EnemySkillServiceTest, HitsInsideAnEvasionFieldMissOnlyThere)
{
    auto wasp = Spawn(Wasp, {4, 0});
    auto inside = Spawn(Grub, {5, 0}, "");
    auto outside = Spawn(Grub, {-4, 0}, "");
    Frames(61);
    std::vector<EnemyEvasionFieldInfo> fields;
    Skills.CollectActiveEvasionFields(&fields);
    ASSERT_EQ(fields.size(), 1) << "the field comes up after its 6 s interval";

    Skills.SetEvadeChanceOverridePercent(100);
    EXPECT_TRUE(Skills.TryEvade(*inside->Model()));
    EXPECT_TRUE(Skills.TryEvade(*wasp->Model())) << "the caster stands in its own field";
    EXPECT_FALSE(Skills.TryEvade(*outside->Model()));
    EXPECT_TRUE(Skills.TryEvade(*inside->Model()));
    EXPECT_EQ(std::ranges::count(Texts.Shown, std::string("Dodge/Immune")), 2) << "one label per enemy in 0.5 s";
    Skills.SetEvadeChanceOverridePercent(0);
    EXPECT_FALSE(Skills.TryEvade(*inside->Model()));

    Skills.SetEvadeChanceOverridePercent(100);
    Frames(41);
    EXPECT_FALSE(Skills.TryEvade(*inside->Model())) << "the field is down after its 4 s";
}

TEST_F(EnemySkillServiceTest, ASpeedFieldHastesTheOthersWhileItsCasterStandsStill)
{
    auto snail = Spawn(Snail, {4, 0});
    auto near = Spawn(Grub, {5, 0}, "");
    auto far = Spawn(Grub, {-4, 0}, "");
    Frames(71);
    EXPECT_TRUE(snail->Model()->IsSkillCasting);
    const auto haste = near->Model()->Debuffs.Get(DebuffType::Haste);
    ASSERT_TRUE(haste);
    EXPECT_FLOAT_EQ(haste->Value, 0.4f);
    EXPECT_FLOAT_EQ(haste->RemainingDuration, EnemySkillService::HasteDuration);
    EXPECT_FALSE(snail->Model()->Debuffs.Has(DebuffType::Haste));
    EXPECT_FALSE(far->Model()->Debuffs.Has(DebuffType::Haste));
    Frames(31);
    EXPECT_FALSE(snail->Model()->IsSkillCasting) << "it walks on when the field ends";
}

// A crowd inside a speed field and a stealth field, as a Horde run's waves bring them: once the fields
// are up, a frame hastes and hides the crowd with the storage of the frames before it.
TEST_F(EnemySkillServiceTest, FieldsOverACrowdAllocateNothingOnceWarm)
{
    Spawn(Snail, {4, 0});
    Spawn(Slime, {-4, 0});
    std::vector<Engine::Handle<EnemyFacade>> crowd;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(Spawn(Grub, {(i % 2 == 0 ? 4.5f : -4.5f) + static_cast<float>(i % 5) * 0.1f, 0.1f}, ""));
    // The snail's field stands from 7 s to 10 s, the slime's from 8 s to 12 s.
    Frames(81);
    ASSERT_TRUE(crowd[0]->Model()->Debuffs.Has(DebuffType::Haste)) << "the speed field is up";
    ASSERT_TRUE(crowd[1]->Model()->IsStealthed.Value()) << "the stealth field is up";

    const auto before = Bench::AllocationCount();
    Frames(5);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_TRUE(crowd[0]->Model()->Debuffs.Has(DebuffType::Haste));
    EXPECT_TRUE(crowd[1]->Model()->IsStealthed.Value());
    EXPECT_FALSE(crowd[1]->Model()->Debuffs.Has(DebuffType::Haste));
    EXPECT_FALSE(crowd[0]->Model()->IsStealthed.Value());
}

// Enemies that leave hand their storage on to the next of their kind, as a Horde wave's crowd brings them
// one after another: the spawn of each, skills and all, allocates nothing, and each starts as fresh as
// the first of its kind did.
TEST_F(EnemySkillServiceTest, ASpawnInThePlaceOfAnEnemyThatLeftAllocatesNothing)
{
    const std::array kinds{Slime, Snail, Wasp, Beetle, Grub};
    std::vector<ScaledEnemyData> rows;
    for (const auto kind : kinds)
        rows.push_back(Battle.Data(kind));
    std::vector<Engine::Handle<EnemyFacade>> crowd;
    for (const auto& row : rows)
        crowd.push_back(Battle.Spawner->SpawnEnemy(row, {4, 0}, false));
    std::vector<std::size_t> slots;
    for (const auto& enemy : crowd)
        slots.push_back(Skills.SlotCountOf(enemy->InstanceId()));
    Frames(81);
    for (const auto& enemy : crowd)
    {
        Testing::EnemyBattle::SetHealthPercent(enemy, 50);
        enemy->Model()->MarkElite();
        enemy->Model()->IsCharging = true;
    }
    // The first crowd to come back may still grow a text to a longer skill's; the next allocates nothing.
    for (int round = 0; round < 2; ++round)
    {
        for (const auto& enemy : crowd)
            Battle.Spawner->DespawnEnemy(enemy);
        const auto before = Bench::AllocationCount();
        for (std::size_t i = 0; i < rows.size(); ++i)
            crowd[i] = Battle.Spawner->SpawnEnemy(rows[i], {4, 0}, false);
        if (round == 1)
            EXPECT_EQ(Bench::AllocationCount() - before, 0u);
        Frames(1);
    }

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& model = *crowd[i]->Model();
        EXPECT_EQ(model.ConfigId, kinds[i]);
        EXPECT_EQ(model.InstanceId, crowd[i]->InstanceId());
        EXPECT_EQ(model.CurrentHp.Value(), rows[i].Hp);
        EXPECT_FALSE(model.IsElite);
        EXPECT_FALSE(model.IsCharging);
        EXPECT_EQ(model.Debuffs.ActiveCount(), 0);
        EXPECT_EQ(Skills.SlotCountOf(crowd[i]->InstanceId()), slots[i]) << kinds[i];
    }
    EXPECT_TRUE(Skills.HasShield(*crowd[3]->Model())) << "the beetle's shield is its own again";
}

// The shroom's row: every 5 s it heals each enemy within 2.5 by 10 % of that enemy's own health, at most
// 5 % of the shroom's, itself included.
TEST_F(EnemySkillServiceTest, AHealFieldHealsEachNeighbourByItsOwnShareUpToTheCastersCap)
{
    const Engine::Vector2 at{4, 0};
    auto shroom = Spawn(13, at, "-", 2000);
    auto big = Spawn(Grub, at + Engine::Vector2{1, 0}, "", 5000);
    auto small = Spawn(Grub, at + Engine::Vector2{0, 1}, "", 600);
    auto full = Spawn(Grub, at + Engine::Vector2{-1, 0}, "", 600);
    auto far = Spawn(Grub, {-4, 0}, "", 600);
    shroom->Model()->CurrentHp.SetValue(1000);
    big->Model()->CurrentHp.SetValue(3000);
    small->Model()->CurrentHp.SetValue(300);
    far->Model()->CurrentHp.SetValue(300);
    full->Model()->CurrentHp.SetValue(580);

    Frames(49);
    EXPECT_EQ(big->Model()->CurrentHp.Value(), 3000) << "no pulse before its interval";
    Frames(2);
    EXPECT_EQ(big->Model()->CurrentHp.Value(), 3100) << "the cap, 5 % of the shroom's 2000";
    EXPECT_EQ(small->Model()->CurrentHp.Value(), 360) << "10 % of its own 600";
    EXPECT_EQ(shroom->Model()->CurrentHp.Value(), 1100) << "the caster heals itself";
    EXPECT_EQ(full->Model()->CurrentHp.Value(), 600) << "never above its maximum";
    EXPECT_EQ(far->Model()->CurrentHp.Value(), 300) << "out of reach";
}

TEST_F(EnemySkillServiceTest, AControlledEnemyKeepsItsShieldButStopsEverythingElse)
{
    auto beetle = Spawn(Beetle, {4, 0}, "102|101", 1000);
    Frames(61);
    std::vector<EnemyEvasionFieldInfo> fields;
    Skills.CollectActiveEvasionFields(&fields);
    ASSERT_EQ(fields.size(), 1);
    Skills.AbsorbDamage(*beetle->Model(), 200);

    Skills.OnEnemyMindControlled(beetle);
    Skills.CollectActiveEvasionFields(&fields);
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(Skills.SlotCountOf(beetle->InstanceId()), 1);
    Frames(200);
    EXPECT_EQ(beetle->ShieldDisplay(), 100) << "no regeneration";
    EXPECT_EQ(Skills.AbsorbDamage(*beetle->Model(), 150), 50) << "it still soaks";
}

TEST_F(EnemySkillServiceTest, WithoutASkillTableEnemiesSpawnWithoutSkills)
{
    Tavrik::DataExtensions::ConfigsProvider empty;
    EnemySkillService bare{empty, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    Battle.Spawner->SetEnemySkillService(&bare);
    auto beetle = Spawn(Beetle, {4, 0});
    EXPECT_EQ(bare.SlotCountOf(beetle->InstanceId()), 0);
    EXPECT_EQ(bare.AbsorbDamage(*beetle->Model(), 50), 50);
    Battle.Spawner->SetEnemySkillService(&Skills);
}

// The shipped rows, but the first read of the skill table fails as a damaged table would.
class FailingOnceConfigs final : public Tavrik::DataExtensions::ConfigsProvider
{
public:
    explicit FailingOnceConfigs(const Tavrik::DataExtensions::IConfigsProvider& shipped)
    {
        AddAllConfigs(shipped.GetAllConfigs());
    }

    std::shared_ptr<const Tavrik::DataExtensions::IConfigTable>
    GetConfigsDictionaryByKey(Tavrik::Services::TypeKey rowType) const override
    {
        if (rowType == Tavrik::Services::TypeKey::Of<EnemySkillConfig>() && !_failed)
        {
            _failed = true;
            throw Engine::InvalidOperationError("the skill table cannot be read");
        }
        return ConfigsProvider::GetConfigsDictionaryByKey(rowType);
    }

private:
    mutable bool _failed = false;
};

// A failure other than a missing table reaches the caller and is not taken for a missing table: the
// next look-up reads the table.
TEST_F(EnemySkillServiceTest, AFailedReadOfTheSkillTableIsToldAndTheNextLookUpReadsIt)
{
    FailingOnceConfigs configs(*Battle.Configs);
    EnemySkillService skills{configs, nullptr, nullptr, nullptr, nullptr, nullptr, &Battle.Board, nullptr};
    Battle.Spawner->SetEnemySkillService(&skills);
    EXPECT_THROW(Spawn(Beetle, {4, 0}), Engine::InvalidOperationError);
    auto beetle = Spawn(Beetle, {5, 0});
    EXPECT_EQ(skills.SlotCountOf(beetle->InstanceId()), 1);
    skills.ClearAll();
    Battle.Spawner->SetEnemySkillService(&Skills);
}

class RecordingPurge final : public IProjectilePurgeService
{
public:
    std::vector<ConeArea> Cones;
    int PurgeInCone(const ConeArea& area) override
    {
        Cones.push_back(area);
        return 0;
    }
};

// The eye turret's pulse clears the player's projectiles in a cone towards the bunker, a full circle when
// its row gives no angle, and its effect turns with the cone; without a purge service it waits for one.
TEST_F(EnemySkillServiceTest, ADestructionPulseClearsAConeTowardsTheBunkerOrAllAround)
{
    const auto bunker = Battle.Board.PlayerPosition();
    auto turret = Spawn(11, bunker + Engine::Vector2{3, 0}, "");
    Testing::RecordingVfx effects;
    ProjectileDestructionBehaviour pulse(&effects, &Battle.Board);
    EnemySkillConfig row{.Id = 1, .Param1 = 3, .Param2 = 90, .VfxAddressable = "Pulse"};
    EnemySkillRuntime runtime;

    pulse.OnActivate({turret, row, runtime});
    EXPECT_TRUE(effects.Spawns.empty()) << "no purge service yet: nothing happens";

    auto purge = std::make_shared<RecordingPurge>();
    MainInstaller::Bind<IProjectilePurgeService>(std::shared_ptr<IProjectilePurgeService>(purge));
    pulse.OnActivate({turret, row, runtime});
    ASSERT_EQ(purge->Cones.size(), 1u) << "the look-up is tried again";
    const auto& cone = purge->Cones[0];
    EXPECT_FALSE(cone.IsFullCircle);
    EXPECT_FLOAT_EQ(cone.Radius, 3);
    EXPECT_NEAR(cone.Forward.X, -1, 1e-5f);
    EXPECT_TRUE(cone.Contains(bunker + Engine::Vector2{3, 0} + Engine::Vector2{-2, 1.9f}));
    EXPECT_FALSE(cone.Contains(bunker + Engine::Vector2{3, 0} + Engine::Vector2{-1, 1.2f})) << "past 45 degrees";
    ASSERT_EQ(effects.Spawns.size(), 1u);
    EXPECT_NEAR(effects.Spawns[0].Rotation, 90, 1e-3f) << "facing left, turned back by 90";

    row.Param2 = 0;
    pulse.OnActivate({turret, row, runtime});
    ASSERT_EQ(purge->Cones.size(), 2u);
    EXPECT_TRUE(purge->Cones[1].Contains(bunker + Engine::Vector2{5, 0})) << "behind the turret too";
}

TEST(EnemySkillHpMathTest, PercentsOfHealthRoundHalfToEven)
{
    EXPECT_EQ(EnemySkillHpMath::PercentOfMaxHp(2.5f, 100), 2);
    EXPECT_EQ(EnemySkillHpMath::PercentOfMaxHp(3.5f, 100), 4);
    EXPECT_EQ(EnemySkillHpMath::PercentOfMaxHp(50, 0), 0);
    EXPECT_EQ(EnemySkillHpMath::PercentOfMaxHp(0, 1000), 0);
    EXPECT_EQ(EnemySkillHpMath::PercentOfMaxHp(100, std::int64_t{1} << 40), 2147483647);
}

} // namespace
} // namespace Quellmark
