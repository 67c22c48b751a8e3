// What the composition builds, on a start against the game's own server inside the test: its fixed order,
// the links between services, and what a run leaves behind for the next.

#include "GameStartFixture.h"

#include "backend/Server.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/core/CombatSessionCleanupRegistry.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/ISkillElementUpgradeService.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/boot/IBootProgress.h"
#include "game/contracts/flow/IPoolInitializer.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/core/GameSceneService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/luckyminion/LuckyMinionService.h"
#include "game/meta/mail/MailService.h"
#include "game/meta/profile/ProfileService.h"
#include "game/modes/ark/progress/ArkProgressService.h"
#include "game/modes/ark/season/ArkSeasonService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/horde/HordeSeasonService.h"
#include "game/modes/horde/HordeService.h"
#include "game/server/IServerSaveSyncService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quellmark::Contracts::BootPhase;
using Tavrik::Services::MainInstaller;

using GameBootstrapperTest = Testing::GameStartFixture;

TEST_F(GameBootstrapperTest, TheEndOfARunCleansTheBattleServicesInTheirFixedOrder)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    auto registry = std::dynamic_pointer_cast<Quellmark::CombatSessionCleanupRegistry>(
        MainInstaller::Resolve<Quellmark::ICombatSessionCleanupRegistry>());
    ASSERT_TRUE(registry);
    // The skill objects first, which die with their targets; the spawner before the effects that its
    // enemies wear; the units last.
    const std::vector<std::string_view> expected{
        "IcicleProjectileService",
        "SnowballProjectileService",
        "RocketMissileService",
        "PsionicStormService",
        "SpinningShurikenService",
        "ShadowCloneService",
        "SubSkillRegistry",
        "VoidSpawnService",
        "EnemyProjectileService",
        "EnemySpawnerService",
        "VfxService",
        "DamageTextService",
        "ProjectileService",
        "MineService",
        "GroundZoneService",
        "ExpandingAoEService",
        "LaserVfxService",
        "UnitService",
    };
    EXPECT_EQ(registry->Names(), expected);
}

// The tutorial's battle, stage 99, fights with a skill level sum of 20 while its run is played, and the
// composition links the units' run to the stats: a fresh account holds less.
TEST_F(GameBootstrapperTest, TheTutorialStagesUnitsFightWithItsLevelSumWhileItsRunIsPlayed)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    auto stats = MainInstaller::Resolve<Quellmark::IUnitStatsResolver>();
    auto units = MainInstaller::Resolve<Quellmark::IUnitService>();
    auto session = MainInstaller::Resolve<Quellmark::IGameSessionModel>();
    const auto sum = MainInstaller::Resolve<Quellmark::ISkillCollectionService>()->GetTotalSkillLevel();
    ASSERT_LT(sum, 20) << "a fresh account";
    const auto& rows =
        MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>()->GetConfigsList<Quellmark::UnitConfig>();
    const auto unit = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.BaseDamage > 0; });
    ASSERT_NE(unit, rows.end());

    session->Wave().CurrentStageId.SetValue(99);
    const float own = stats->Resolve(unit->Id).BaseDamage;
    units->StartService();
    const float tutorial = stats->Resolve(unit->Id).BaseDamage;
    units->StopService();
    EXPECT_FLOAT_EQ(tutorial, own / static_cast<float>(std::max(1, sum)) * 20);
    EXPECT_FLOAT_EQ(stats->Resolve(unit->Id).BaseDamage, own) << "the lobby after it shows the player's own";
}

// In an Ark run the tech power stands for the skill collection's total only where the units' numbers are
// made. The bound collection, and the lobby's readers over it (the research points, the ancient weapons'
// tech power), keep the player's own total while the run is on.
TEST_F(GameBootstrapperTest, AnArkRunGivesItsTechPowerToTheUnitStatsAloneAndThePlayersTotalToEveryOtherReader)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    auto skills = MainInstaller::Resolve<Quellmark::ISkillCollectionService>();
    auto research = MainInstaller::Resolve<Quellmark::Contracts::ISkillResearchService>();
    auto weapons = MainInstaller::Resolve<Quellmark::Contracts::IAncientWeaponService>();
    auto stats = MainInstaller::Resolve<Quellmark::IUnitStatsResolver>();
    const auto own = skills->GetTotalSkillLevel();
    const auto ownPoints = research->MaxPoints();
    const auto ownWeaponPower = weapons->GetTechPower();
    const auto techPower = MainInstaller::Resolve<Quellmark::Modes::IArkStatService>()->TechPower();
    ASSERT_NE(std::max(1, own), techPower) << "the two totals must differ to tell them apart";
    const auto& rows =
        MainInstaller::Resolve<Tavrik::DataExtensions::IConfigsProvider>()->GetConfigsList<Quellmark::UnitConfig>();
    const auto unit = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.BaseDamage > 0; });
    ASSERT_NE(unit, rows.end());
    const float lobbyDamage = stats->ResolveAtUnitLevel(unit->Id, 1).BaseDamage;

    auto ark = MainInstaller::Resolve<Quellmark::Contracts::IArkSessionState>();
    ark->Begin(1);
    EXPECT_EQ(skills->GetTotalSkillLevel(), own);
    EXPECT_EQ(research->MaxPoints(), ownPoints);
    EXPECT_EQ(weapons->GetTechPower(), ownWeaponPower);
    EXPECT_FLOAT_EQ(stats->ResolveAtUnitLevel(unit->Id, 1).BaseDamage,
                    lobbyDamage / static_cast<float>(std::max(1, own)) * static_cast<float>(techPower))
        << "the main unit stats deal the tech power";
    ark->End();
    EXPECT_FLOAT_EQ(stats->ResolveAtUnitLevel(unit->Id, 1).BaseDamage, lobbyDamage);
}

// A miner and a medic of level 12 lend the fire, ice and thunder upgrades one level and the unit upgrade
// two while they stand on the board; the end of the run dismisses them, so the next run starts from the
// upgrades' own first level.
TEST_F(GameBootstrapperTest, TheNextRunStartsWithoutTheUpgradeLevelsTheLastRunsUnitsLent)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    auto scenes = std::dynamic_pointer_cast<Quellmark::Core::GameSceneService>(
        MainInstaller::Resolve<Quellmark::Contracts::IGameSceneService>());
    ASSERT_TRUE(scenes);
    auto load = scenes->LoadGameSceneAsync();
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    load.Result();
    auto pools = MainInstaller::Resolve<Quellmark::Contracts::IPoolInitializer>()->InitializePoolsIfNeededAsync();
    ASSERT_TRUE(RunUntil([&] { return pools.IsCompleted(); }));
    pools.Result();

    constexpr std::int32_t Miner = 3, Medic = 5;
    auto progress = MainInstaller::Resolve<Tavrik::Services::IDataService>()->GetData<Quellmark::UnitProgressData>();
    ASSERT_TRUE(progress);
    progress->UnitLevels[Miner] = 12;
    progress->UnitLevels[Medic] = 12;
    auto units = MainInstaller::Resolve<Quellmark::IUnitService>();
    auto elements = MainInstaller::Resolve<Quellmark::ISkillElementUpgradeRegistry>();
    auto unitUpgrade = MainInstaller::Resolve<Quellmark::IInGameUnitUpgradeService>();
    const auto modifiers = [&] {
        std::vector<float> all;
        for (const auto element :
             {Quellmark::ElementType::Fire, Quellmark::ElementType::Ice, Quellmark::ElementType::Thunder})
            all.push_back(elements->Get(element)->IngameUpgradeModifier());
        return all;
    };

    units->StartService();
    units->ForceSummon(Miner);
    units->ForceSummon(Medic);
    EXPECT_EQ(modifiers(), (std::vector<float>{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(unitUpgrade->EffectiveLevel(), unitUpgrade->CurrentLevel() + 2);

    // The run ends; the next one resets its upgrades before its units take the field.
    units->StopService();
    EXPECT_EQ(units->ActiveCount(), 0);
    elements->ResetAllToBaseline();
    unitUpgrade->ResetToBaseline();
    EXPECT_EQ(modifiers(), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(unitUpgrade->EffectiveLevel(), unitUpgrade->CurrentLevel());
    auto unload = scenes->UnloadGameSceneAsync();
    ASSERT_TRUE(RunUntil([&] { return unload.IsCompleted(); }));
}

// The composition binds in one fixed order, which the services' set-up and the per-run clean-up rely
// on; `ServiceBindingOrder.txt` holds it, one interface a line.
TEST_F(GameBootstrapperTest, TheCompositionBindsEveryServiceInItsFixedOrder)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    const char* sourceRoot = std::getenv("QUELLMARK_SOURCE_DIR");
    std::ifstream file(fs::path(sourceRoot ? sourceRoot : ".") / "tests/game/core/ServiceBindingOrder.txt");
    ASSERT_TRUE(file) << "ServiceBindingOrder.txt";
    std::vector<std::string> expected;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            expected.push_back(line);
    const auto& bound = bootstrapper->Services().BindingOrder();
    EXPECT_EQ(bound, expected);
}

// The sync bound under a claim service, as the service holds it; none when the service is not the game's own.
template <typename Service, typename Interface>
Quellmark::Server::IServerSaveSyncService* SyncOf()
{
    const auto* service = dynamic_cast<const Service*>(MainInstaller::Resolve<Interface>().get());
    return service ? service->SaveSync() : nullptr;
}

// Every service that keeps a claim on the server before the claim goes out holds the game's save sync. One
// made before the composition binds the sync, which looked it up then, held none and kept its claims
// nowhere: the Ark's last-season claim was lost to a kill after the server took the reset.
TEST_F(GameBootstrapperTest, EveryClaimServiceHoldsTheGamesSaveSync)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    using namespace Quellmark;
    auto* sync = MainInstaller::Resolve<Server::IServerSaveSyncService>().get();
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ((SyncOf<Modes::ArkSeasonService, Modes::IArkSeasonService>()), sync) << "the Ark season";
    EXPECT_EQ((SyncOf<Modes::HordeSeasonService, Modes::IHordeSeasonService>()), sync) << "the Horde season";
    EXPECT_EQ((SyncOf<Modes::HordeService, IHordeService>()), sync) << "the Horde score";
    EXPECT_EQ((SyncOf<Modes::ArkProgressService, Contracts::IArkProgressService>()), sync) << "the Ark clear";
    EXPECT_EQ((SyncOf<LuckyMinionService, ILuckyMinionEventService>()), sync) << "the Lucky Minion";
    EXPECT_EQ((SyncOf<MailService, IMailService>()), sync) << "the mail";
    EXPECT_EQ((SyncOf<ProfileService, IProfileService>()), sync) << "the nickname";
}

} // namespace
