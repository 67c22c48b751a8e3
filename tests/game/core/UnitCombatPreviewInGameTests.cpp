// The unit combat preview inside a started game: each unit's script in a world of its own, and the
// host's calls that show, resume and close it.

#include "GameStartFixture.h"

#include "backend/Server.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/preview/PreviewCombatContext.h"
#include "game/battle/preview/PreviewEnemyController.h"
#include "game/battle/preview/UnitCombatPreviewDriver.h"
#include "game/battle/preview/UnitCombatPreviewService.h"
#include "game/battle/preview/UnitCombatPreviewStageView.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/contracts/boot/IBootProgress.h"
#include "game/core/GameSceneService.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

namespace {

using Quellmark::Contracts::BootPhase;
using Tavrik::Services::MainInstaller;

using GameBootstrapperTest = Testing::GameStartFixture;

// Every unit's preview builds its own world on the stage, plays its script for 20 seconds of game time
// and is swept away; the battle's own board, its floating numbers and the player's session and saves are
// never touched. Torch's wave of eight comes again a second after its last enemy fell.
TEST_F(GameBootstrapperTest, EveryUnitsCombatPreviewPlaysInAWorldOfItsOwn)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());

    auto preview = std::dynamic_pointer_cast<Quellmark::UnitCombatPreviewService>(
        MainInstaller::Resolve<Quellmark::Contracts::IUnitCombatPreviewService>());
    ASSERT_TRUE(preview);
    const auto& spawner = *MainInstaller::Resolve<Quellmark::IEnemySpawnerService>();
    const auto damageTexts = std::dynamic_pointer_cast<Quellmark::DamageTextService>(
        MainInstaller::Resolve<Quellmark::Contracts::IDamageTextService>());
    ASSERT_TRUE(damageTexts);
    auto& session = static_cast<Quellmark::GameSessionModel&>(*MainInstaller::Resolve<Quellmark::IGameSessionModel>());
    const std::int32_t bunkerHp = session.Player().CurrentHp.Value();
    const auto frame = [&] {
        clock->Advance(1.0 / 60.0);
        loop.RunFrame();
    };
    // What the game keeps on the device: every file of its data folder.
    const auto saved = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            if (entry.is_regular_file())
            {
                std::ifstream in(entry.path(), std::ios::binary);
                files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        return files;
    };
    for (int i = 0; i < 5 * 60; ++i)
        frame();
    const auto before = saved();

    for (std::int32_t unit = 1; unit <= 11; ++unit)
    {
        auto opening = preview->OpenPreviewAsync(unit, {});
        for (int i = 0; i < 600 && !opening.IsCompleted(); ++i)
            frame();
        ASSERT_TRUE(opening.IsCompleted()) << unit;
        const auto texture = opening.Result();
        ASSERT_TRUE(texture) << unit;
        EXPECT_EQ(texture->Width(), 1200);
        EXPECT_EQ(texture->Height(), 695);
        const auto* world = preview->Driver().Context();
        ASSERT_TRUE(world) << unit;
        EXPECT_TRUE(world->UnitService->IsActive(unit)) << unit;
        std::int32_t mostEnemies = 0;
        std::int32_t newestId = 0;
        // Torch's waves: the frame its last enemy fell and the frames until the next wave stood.
        std::vector<int> respawnGaps;
        int clearedAt = -1;
        for (int i = 0; i < 20 * 60; ++i)
        {
            frame();
            const auto& enemies = *preview->Driver().Context()->Enemies;
            mostEnemies = std::max(mostEnemies, enemies.Count());
            if (enemies.Count() > 0)
                newestId = std::max(newestId, enemies.Handles().back()->Facade->InstanceId());
            if (enemies.Count() == 0 && clearedAt < 0)
                clearedAt = i;
            if (enemies.Count() > 0 && clearedAt >= 0)
            {
                if (unit == 1)
                    EXPECT_EQ(enemies.Count(), 8) << "a whole wave at once";
                respawnGaps.push_back(i - clearedAt);
                clearedAt = -1;
            }
            EXPECT_EQ(damageTexts->ActiveCount(), 0u) << unit << ": no floating number";
        }
        EXPECT_GT(mostEnemies, 0) << unit;
        if (unit == 1)
        {
            EXPECT_EQ(mostEnemies, 8) << "Torch fights a wave of eight";
            EXPECT_GE(newestId, Quellmark::PreviewEnemyController::InstanceIdBase + 8) << "and the wave comes again";
            ASSERT_FALSE(respawnGaps.empty()) << "a wave fell within 20 seconds";
            for (const int gap : respawnGaps)
                EXPECT_NEAR(gap, 60, 1) << "a second after the last enemy fell";
        }
        EXPECT_TRUE(spawner.ActiveEnemies().empty()) << unit;
        EXPECT_EQ(session.Player().CurrentHp.Value(), bunkerHp) << unit;
    }
    preview->ClosePreview();
    EXPECT_FALSE(preview->Driver().IsRunning());
    for (int i = 0; i < 5 * 60; ++i)
        frame();
    EXPECT_EQ(saved(), before) << "no save changed";
}

// The host's calls: a unit without a script opens nothing, the unit shown resumes where it stood, another
// unit closes the one shown first, and a close during the load gives none and lets the stage go.
TEST_F(GameBootstrapperTest, TheCombatPreviewResumesTheUnitShownAndClosesItForAnother)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == BootPhase::Ready; })) << Engine::EnumToString(Phase());
    auto preview = std::dynamic_pointer_cast<Quellmark::UnitCombatPreviewService>(
        MainInstaller::Resolve<Quellmark::Contracts::IUnitCombatPreviewService>());
    ASSERT_TRUE(preview);
    const auto open = [&](std::int32_t unit) {
        auto opening = preview->OpenPreviewAsync(unit, {});
        for (int i = 0; i < 600 && !opening.IsCompleted(); ++i)
        {
            clock->Advance(1.0 / 60.0);
            loop.RunFrame();
        }
        EXPECT_TRUE(opening.IsCompleted()) << unit;
        return opening.IsCompleted() ? opening.Result() : nullptr;
    };
    const auto play = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        {
            clock->Advance(1.0 / 60.0);
            loop.RunFrame();
        }
    };

    preview->SetPaused(true);
    for (std::int32_t unit : {0, 12, -1})
    {
        EXPECT_FALSE(preview->IsSupported(unit));
        EXPECT_FALSE(open(unit)) << unit;
        EXPECT_FALSE(preview->StageView()) << "nothing is loaded for " << unit;
    }

    const auto miner = open(3);
    ASSERT_TRUE(miner);
    play(1);
    const auto* world = preview->Driver().Context();
    preview->SetPaused(true);
    EXPECT_FALSE(preview->StageView()->IsBound());
    play(1);
    EXPECT_EQ(open(3), miner) << "the same texture";
    EXPECT_EQ(preview->Driver().Context(), world) << "and the same fight, resumed";
    EXPECT_TRUE(preview->StageView()->IsBound());

    auto closing = preview->OpenPreviewAsync(5, {});
    EXPECT_FALSE(preview->Driver().IsRunning()) << "unit 3's world is gone before unit 5's stage loads";
    EXPECT_EQ(preview->OpenUnitConfigId(), 0);
    preview->ClosePreview();
    play(1);
    ASSERT_TRUE(closing.IsCompleted());
    EXPECT_FALSE(closing.Result()) << "a close during the load gives none";
    EXPECT_FALSE(preview->StageView());
    EXPECT_FALSE(preview->Driver().IsRunning());

    ASSERT_TRUE(open(5));
    EXPECT_EQ(preview->OpenUnitConfigId(), 5);

    // The berserker's bounties: the first at once in slot 0 with 30000 hit points, the next 6 seconds
    // later in slot 1 with 3000 more than the largest on the field.
    ASSERT_TRUE(open(7));
    const auto& bounties = *preview->Driver().Context()->Enemies;
    ASSERT_EQ(bounties.Count(), 1);
    EXPECT_EQ(bounties.Handles()[0]->Tag, 0);
    EXPECT_EQ(bounties.Handles()[0]->Facade->Model()->MaxHp, 30000);
    play(5.9);
    EXPECT_EQ(bounties.Count(), 1);
    play(0.2);
    ASSERT_EQ(bounties.Count(), 2);
    EXPECT_EQ(bounties.Handles()[1]->Tag, 1);
    EXPECT_EQ(bounties.Handles()[1]->Facade->Model()->MaxHp, 33000);
    preview->ClosePreview();
}

} // namespace
