// The decorative fight behind the Ark lobby: which enemies the stage takes, how the script plays them,
// and the stage's loading and giving back, over the game's own templates.

#include "game/ui/kit/KitScreenTest.h"

#include "engine/assets/WorldElements.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/ConfigsProvider.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/battle/effects/EffectTemplates.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyTemplates.h"
#include "game/battle/preview/DecorativeBattleFigures.h"
#include "game/battle/skills/views/SkillElements.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleDirector.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStageView.h"
#include "game/modes/ark/ui/lobby/ArkStagePicture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Quellmark::ArkBunkerAttackConfig;
using Quellmark::ArkStageConfig;
using Quellmark::EnemyConfig;
using Quellmark::Ui::ArkLobbyBattleDirector;
using Quellmark::Ui::ArkLobbyBattleStage;
using Tavrik::Services::MainInstaller;

template <typename Row>
void Put(Tavrik::DataExtensions::ConfigsProvider& configs, std::vector<Row> rows)
{
    auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
    for (const auto& row : rows)
        table->Add(row.Id, row);
    Tavrik::DataExtensions::ConfigsMap map;
    map[Tavrik::DataExtensions::Detail::RowKey<Row>()] = table;
    configs.AddAllConfigs(map);
}

EnemyConfig Enemy(std::int32_t id, std::string prefab = "battle/enemies/grub")
{
    EnemyConfig row;
    row.Id = id;
    row.PrefabAddressable = std::move(prefab);
    row.MoveSpeed = 1.0f;
    return row;
}

ArkStageConfig Stage(std::int32_t id, std::string enemies, std::string elites, std::string intervals)
{
    ArkStageConfig row;
    row.Id = id;
    row.EnemyIds = std::move(enemies);
    row.EliteEnemyIds = std::move(elites);
    row.SpawnIntervals = std::move(intervals);
    return row;
}

// A stage's picture is drawn at the pixels that the window shows it at, and at most at its full side.
TEST(ArkStagePictureTest, ThePictureTakesThePixelsItIsShownAtUpToItsFullSide)
{
    using Quellmark::Ui::ArkStagePicture;
    const struct
    {
        float ShownUnits;
        float Scale;
        int Side;
    } cases[] = {
        {1440, 0.375f, 540},
        {1360, 0.375f, 510},
        {1440, 0.5f, 720},
        {1440, 0.75f, ArkStagePicture::RenderTextureSize},
        {1440, 1.5f, ArkStagePicture::RenderTextureSize},
        {1440, 0, ArkStagePicture::RenderTextureSize},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArkStagePicture::SideFor(c.ShownUnits, c.Scale), c.Side) << c.ShownUnits << " at " << c.Scale;
}

// A short slot shows the picture's middle moved just so far that the kept band shows whole, and a band
// taller than the slot in its middle; a slot taller than wide shows the full height.
TEST(ArkStagePictureTest, TheWindowKeepsTheBandWholeWhereItFits)
{
    using Quellmark::Ui::ArkStagePicture;
    using Band = ArkStagePicture::Band;
    const struct
    {
        Engine::Vector2 Shown;
        std::optional<Band> Kept;
        float Bottom;
        float Rows;
    } cases[] = {
        {{1360, 680}, std::nullopt, 0.25f, 0.5f},      {{1360, 680}, Band{0.4f, 0.6f}, 0.25f, 0.5f},
        {{1360, 680}, Band{0.05f, 0.5f}, 0.05f, 0.5f}, {{1360, 680}, Band{0.6f, 0.95f}, 0.45f, 0.5f},
        {{1360, 680}, Band{0.1f, 0.9f}, 0.25f, 0.5f},  {{1360, 680}, Band{-0.2f, 0.2f}, 0.0f, 0.5f},
        {{1360, 1490}, Band{0.05f, 0.5f}, 0.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        const auto window = ArkStagePicture::WindowFor(c.Shown, c.Kept);
        EXPECT_NEAR(window.Y, c.Bottom, 1e-5f) << c.Shown.Y;
        EXPECT_NEAR(window.Height, c.Rows, 1e-5f) << c.Shown.Y;
        EXPECT_NEAR(window.Width / window.Height, c.Shown.X / c.Shown.Y, 1e-4f);
        EXPECT_NEAR(window.X + window.Width * 0.5f, 0.5f, 1e-5f);
    }
}

TEST(ArkLobbyBattleStageKindsTest, TheStageTakesAtMostFourDistinctKindsThatHaveAFigure)
{
    Tavrik::DataExtensions::ConfigsProvider configs;
    Put(configs, std::vector<EnemyConfig>{Enemy(1), Enemy(2), Enemy(3, ""), Enemy(4), Enemy(5), Enemy(6)});
    Put(configs, std::vector<ArkStageConfig>{Stage(6001, "1|2|1|3", "4|9|5|6", "0.8|1.2")});

    const auto kinds = ArkLobbyBattleStage::CollectEnemyKinds(&configs, 6001);
    std::vector<std::int32_t> ids;
    for (const auto& kind : kinds.Kinds)
        ids.push_back(kind.Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_FLOAT_EQ(kinds.SpawnInterval, 0.8f);

    const auto missing = ArkLobbyBattleStage::CollectEnemyKinds(&configs, 6002);
    EXPECT_TRUE(missing.Kinds.empty());
    EXPECT_FLOAT_EQ(missing.SpawnInterval, 1.0f);
    EXPECT_TRUE(ArkLobbyBattleStage::CollectEnemyKinds(nullptr, 6001).Kinds.empty());
    EXPECT_EQ(ArkLobbyBattleStage::ResolveAttackConfig(&configs).Id, 0);
}

TEST(ArkLobbyBattleStageKindsTest, TheSpawnIntervalIsTheFirstPositiveNumberOfTheList)
{
    const struct
    {
        const char* Text;
        float Expected;
    } cases[] = {{"0.8|1.2", 0.8f}, {" 2.39 ", 2.39f}, {"", 1.0f},  {"x|0.5", 1.0f},
                 {"0|2", 1.0f},     {"-1", 1.0f},      {"3", 3.0f}, {"1.5abc", 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ArkLobbyBattleStage::ParseFirstFloat(c.Text, 1.0f), c.Expected) << c.Text;
}

// A hand-made fight: plain objects for the enemies and the shells, no bunker and no effects.
class ArkLobbyBattleDirectorTest : public Testing::KitScreenTest
{
protected:
    std::unique_ptr<ArkLobbyBattleDirector> Make(int enemies, int shells, float moveSpeed, float range,
                                                 float attackInterval = 0.25f, float spawnInterval = 1.0f)
    {
        auto& scene = scenes.BootScene();
        std::vector<ArkLobbyBattleDirector::EnemyAgent> agents;
        for (int i = 0; i < enemies; ++i)
        {
            auto object = scene.CreateObject("Enemy");
            object->SetActive(false);
            ArkLobbyBattleDirector::EnemyAgent agent;
            agent.Root = object;
            agents.push_back(agent);
        }
        std::vector<Engine::Handle<Engine::SceneObject>> projectiles;
        for (int i = 0; i < shells; ++i)
        {
            auto object = scene.CreateObject("Shell");
            object->SetActive(false);
            projectiles.push_back(object);
        }
        shellObjects = projectiles;
        agentObjects.clear();
        for (const auto& agent : agents)
            agentObjects.push_back(agent.Root);
        return std::make_unique<ArkLobbyBattleDirector>(
            nullptr, Engine::Handle<Engine::SceneObject>(), Engine::Vector2::Zero(),
            std::vector<ArkLobbyBattleDirector::EnemyKind>{
                {.MoveSpeed = moveSpeed, .FacesRightByDefault = false, .DeathVfxPool = {}}},
            std::move(agents), std::move(projectiles), ArkLobbyBattleDirector::EffectPool{},
            ArkLobbyBattleDirector::EffectPool{}, attackInterval, 12.0f, range, spawnInterval);
    }

    static void Run(ArkLobbyBattleDirector& director, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            director.Tick(1.0f / 60.0f);
    }

    std::vector<Engine::Handle<Engine::SceneObject>> agentObjects;
    std::vector<Engine::Handle<Engine::SceneObject>> shellObjects;
};

TEST_F(ArkLobbyBattleDirectorTest, TheDirectorRaisesItsIntervalsAndCapsItsRange)
{
    const auto director = Make(1, 1, 1.0f, 20.0f, 0.01f, 0.1f);
    EXPECT_FLOAT_EQ(director->SpawnInterval(), 0.3f);
    EXPECT_FLOAT_EQ(director->AttackInterval(), 0.1f);
    EXPECT_FLOAT_EQ(director->FireRangeSqr(), 4.5f * 4.5f);
}

// An enemy standing where it spawned, 6 or more above the bunker, is out of reach of a weapon of 20.
TEST_F(ArkLobbyBattleDirectorTest, TheBunkerFiresOnlyWithinTheCappedRange)
{
    const auto director = Make(1, 12, 0.0f, 20.0f);
    Run(*director, 1.1f);
    ASSERT_TRUE(director->IsAgentAlive(0));
    const auto spawned = agentObjects[0]->Transform().Position();
    EXPECT_GE(spawned.Y, 6.0f);
    EXPECT_LE(std::abs(spawned.X), 4.0f);
    Run(*director, 3.0f);
    EXPECT_EQ(director->ProjectilesInFlight(), 0);
    EXPECT_EQ(director->AgentHp(0), ArkLobbyBattleDirector::HitsToKill);
}

// The enemy walks in and stops at the bunker; under fire it takes four hits, vanishes and comes back from
// above.
TEST_F(ArkLobbyBattleDirectorTest, FourHitsKillAnEnemyThatThenComesBackAtANewPoint)
{
    const auto unarmed = Make(1, 0, 1.0f, 16.0f);
    Run(*unarmed, 4.0f);
    ASSERT_TRUE(unarmed->IsAgentAlive(0));
    const auto stopped = agentObjects[0]->Transform().Position();
    EXPECT_NEAR(Engine::Vector2(stopped.X, stopped.Y).Length(), ArkLobbyBattleDirector::StopRange, 0.11f);

    const auto director = Make(1, 12, 1.0f, 16.0f);
    for (int frame = 0; frame < 120 && !director->IsAgentAlive(0); ++frame)
        director->Tick(1.0f / 60.0f);
    ASSERT_TRUE(director->IsAgentAlive(0));
    int frames = 0;
    for (; frames < 600 && director->IsAgentAlive(0); ++frames)
        director->Tick(1.0f / 60.0f);
    ASSERT_FALSE(director->IsAgentAlive(0));
    // Four shells of a quarter second each, the first once the enemy walks into reach.
    EXPECT_GE(frames, 3 * 15);
    EXPECT_FALSE(agentObjects[0]->IsActiveSelf());
    for (int frame = 0; frame < 120 && !director->IsAgentAlive(0); ++frame)
        director->Tick(1.0f / 60.0f);
    ASSERT_TRUE(director->IsAgentAlive(0));
    EXPECT_TRUE(agentObjects[0]->IsActiveSelf());
    EXPECT_EQ(director->AgentHp(0), ArkLobbyBattleDirector::HitsToKill);
    EXPECT_GE(agentObjects[0]->Transform().Position().Y, 5.8f);
}

// With every shell in the air the shot is skipped; without shells the bunker never fires.
TEST_F(ArkLobbyBattleDirectorTest, AShotWithNoFreeShellIsSkipped)
{
    const auto director = Make(1, 1, 1.0f, 16.0f, 0.1f);
    for (int frame = 0; frame < 600; ++frame)
    {
        director->Tick(1.0f / 60.0f);
        EXPECT_LE(director->ProjectilesInFlight(), 1);
    }
    const auto unarmed = Make(1, 0, 1.0f, 16.0f, 0.1f);
    Run(*unarmed, 5.0f);
    EXPECT_EQ(unarmed->AgentHp(0), ArkLobbyBattleDirector::HitsToKill);
}

// A shell leaves towards where its target stands along the unit direction, the way divided by its
// length, and steps by that direction times its speed times the frame.
TEST_F(ArkLobbyBattleDirectorTest, AShellFliesAlongTheWayToItsTargetDividedByItsLength)
{
    const auto director = Make(1, 12, 1.0f, 16.0f, 0.1f);
    const Engine::Vector2 origin = ArkLobbyBattleDirector::MuzzleFallbackOffset;
    constexpr float frame = 1.0f / 60.0f;
    int shots = 0;
    for (int f = 0; f < 900; ++f)
    {
        std::vector<bool> waiting;
        for (const auto& shell : shellObjects)
            waiting.push_back(!shell->IsActiveSelf());
        director->Tick(frame);
        const auto target = agentObjects[0]->Transform().Position().XY();
        for (std::size_t i = 0; i < waiting.size(); ++i)
        {
            const auto& shell = shellObjects[i];
            if (!waiting[i] || !shell->IsActiveSelf())
                continue;
            const auto way = target - origin;
            const auto step = way / way.Length() * 12.0f * frame;
            const auto flown = shell->Transform().Position();
            EXPECT_EQ(flown.X, origin.X + step.X) << "shot " << shots;
            EXPECT_EQ(flown.Y, origin.Y + step.Y) << "shot " << shots;
            ++shots;
        }
    }
    EXPECT_GE(shots, 20);
}

class ArkLobbyBattleStageTest : public Testing::KitScreenTest
{
protected:
    ArkLobbyBattleStageTest()
    {
        // The battle's elements, which the game registers at its start.
        Engine::RegisterWorldElements();
        Quellmark::EnemyTemplates::Register();
        Quellmark::RegisterSkillElements();
        Quellmark::EffectTemplates::Register();
        Quellmark::BunkerTemplates::Register();
        Quellmark::ArenaTemplates::Register();
        MainInstaller::Bind<Quellmark::Contracts::IDecorativeBattleFigures>(
            std::static_pointer_cast<Quellmark::Contracts::IDecorativeBattleFigures>(
                std::make_shared<Quellmark::DecorativeBattleFigures>()));
        Put(*configs, std::vector<EnemyConfig>{Enemy(1), Enemy(2, "battle/enemies/skitter")});
        Put(*configs, std::vector<ArkStageConfig>{Stage(6001, "1|2", "", "2.39")});
        ArkBunkerAttackConfig weapon;
        weapon.Id = 1;
        weapon.ProjectilePrefabAddressable = "Prefabs/Skills/Projectile_ArkBunker";
        weapon.ImpactEffectAddressable = "Prefabs/Skills/Hit_Fire1";
        Put(*configs, std::vector<ArkBunkerAttackConfig>{weapon});
    }

    void Settle()
    {
        for (int i = 0; i < 30; ++i)
            loop.RunFrame();
    }

    ArkLobbyBattleStage stage{catalog};
};

// The stage, the bunker, six enemies, twelve shells and six hit bursts; given back, nothing is left.
TEST_F(ArkLobbyBattleStageTest, TheStageLoadsItsFightAndGivesEverythingBack)
{
    auto load = stage.AcquireAsync(configs.get(), 6001, {});
    EXPECT_TRUE(stage.IsAcquiring());
    Settle();
    ASSERT_TRUE(load.IsCompleted());
    ASSERT_TRUE(stage.IsLoaded());
    EXPECT_EQ(stage.InstanceCount(), 1u + 1u + 6u + 12u + 6u);
    ASSERT_TRUE(stage.Director());
    EXPECT_FLOAT_EQ(stage.Director()->SpawnInterval(), 2.39f);
    EXPECT_NE(stage.Picture(), nullptr);

    const auto root = scenes.BootScene().FindObject("ArkLobbyBattleStage");
    ASSERT_TRUE(root);
    const auto enemies = root->GetComponentsInChildren<Quellmark::EnemyFacade>(true);
    ASSERT_EQ(enemies.size(), 6u);
    for (const auto& enemy : enemies)
        EXPECT_FALSE(enemy->IsEnabled());

    auto again = stage.AcquireAsync(configs.get(), 6001, {});
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(stage.InstanceCount(), 26u);

    stage.Release();
    EXPECT_FALSE(stage.IsLoaded());
    EXPECT_EQ(stage.InstanceCount(), 0u);
    EXPECT_EQ(stage.Picture(), nullptr);
    scenes.DestroyDoomed();
    EXPECT_FALSE(scenes.BootScene().FindObject("ArkLobbyBattleStage"));
}

// A release during the load: what arrives later goes back and no director is built for it. An acquire
// made while the abandoned load still runs, as a lobby closed and reopened at once makes, loads afresh.
TEST_F(ArkLobbyBattleStageTest, AReleaseDuringTheLoadLeavesNothingBehind)
{
    auto load = stage.AcquireAsync(configs.get(), 6001, {});
    stage.Release();
    EXPECT_FALSE(stage.IsAcquiring());
    Settle();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(stage.IsLoaded());
    EXPECT_EQ(stage.InstanceCount(), 0u);
    EXPECT_FALSE(stage.Director());

    auto abandoned = stage.AcquireAsync(configs.get(), 6001, {});
    stage.Release();
    auto reopened = stage.AcquireAsync(configs.get(), 6001, {});
    EXPECT_FALSE(reopened.IsCompleted());
    EXPECT_TRUE(stage.IsAcquiring());
    Settle();
    ASSERT_TRUE(abandoned.IsCompleted());
    ASSERT_TRUE(reopened.IsCompleted());
    EXPECT_FALSE(stage.IsAcquiring());
    ASSERT_TRUE(stage.IsLoaded());
    EXPECT_TRUE(stage.Director());
    EXPECT_EQ(stage.InstanceCount(), 26u);
    stage.Release();
    EXPECT_EQ(stage.InstanceCount(), 0u);
}

// Without any rows the stage still stands: the bunker alone, with the weapon's fallbacks.
TEST_F(ArkLobbyBattleStageTest, WithoutRowsOnlyTheBunkerStands)
{
    auto load = stage.AcquireAsync(nullptr, 6001, {});
    Settle();
    ASSERT_TRUE(stage.IsLoaded());
    EXPECT_EQ(stage.InstanceCount(), 2u);
    EXPECT_FLOAT_EQ(stage.Director()->AttackInterval(), ArkLobbyBattleStage::FallbackAttackInterval);
    EXPECT_FLOAT_EQ(stage.Director()->FireRangeSqr(), 4.5f * 4.5f);
    stage.Release();
}

} // namespace
