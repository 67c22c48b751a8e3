// The battle's tick over the composition that the real start-up builds.

#include "GameStartFixture.h"

#include "backend/Server.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/core/GameTickDispatcher.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/skills/objects/IMineService.h"
#include "game/battle/waves/IWaveService.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// Stands in for the wave service and notes nothing but its Update calls, with the elapsed time
// each one got. The other members do nothing or hand back empty values, so calls to them leave no
// trace in the notes.
class NotedWaves final : public IWaveService
{
public:
    explicit NotedWaves(std::vector<std::string>& notes)
        : _notes(notes)
    {}
    void StartWave() override {}
    void StopWave() override {}
    void Update(float deltaTime) override { _notes.push_back("waves " + std::to_string(deltaTime)); }
    void AdvanceWave() override {}
    std::int32_t GetWaveCountForStage(std::int32_t) override { return 0; }
    bool IsStageCleared() override { return false; }
    void ScheduleAutoPauseAtRemaining(float, std::int32_t) override {}
    bool IsTutorialPaused() const override { return false; }
    void ResumeAfterPause() override {}
    void LockAdvanceUntilSignal(std::string) override {}
    void UnlockAdvance() override {}
    void SpawnTutorialEnemy(std::int32_t, std::int32_t) override {}
    void SpawnTrackedEnemy(std::int32_t, std::int32_t) override {}
    ScaledEnemyData BuildScaledEnemyData(std::int32_t) override { return {}; }

private:
    std::vector<std::string>& _notes;
};

class NotedEnemies final : public IEnemySpawnerService
{
public:
    explicit NotedEnemies(std::vector<std::string>& notes)
        : _notes(notes)
    {}
    Engine::Handle<EnemyFacade> SpawnEnemy(const ScaledEnemyData&, Engine::Vector2, bool) override { return {}; }
    void DespawnEnemy(const Engine::Handle<EnemyFacade>&) override {}
    void DespawnAll() override {}
    const std::vector<Engine::Handle<EnemyFacade>>& ActiveEnemies() const override { return _none; }
    Engine::Handle<EnemyFacade> TryGetEnemy(std::int32_t) const override { return {}; }
    void Update(float deltaTime) override { _notes.push_back("enemies " + std::to_string(deltaTime)); }
    Engine::Vector2 GetRandomSpawnPosition() override { return {}; }

private:
    std::vector<std::string>& _notes;
    // ActiveEnemies hands out a reference, so the empty list has to be a member rather than a
    // temporary.
    std::vector<Engine::Handle<EnemyFacade>> _none;
};

// Puts `standIn` in place of what is bound under T until it goes.
template <typename T>
class Swapped final
{
public:
    explicit Swapped(std::shared_ptr<T> standIn)
        : _bound(MainInstaller::Resolve<T>())
    {
        MainInstaller::Clean<T>();
        if (standIn)
            MainInstaller::Bind<T>(std::move(standIn));
    }
    ~Swapped()
    {
        MainInstaller::Clean<T>();
        // The very object that was bound before comes back, not a new one, so what follows the
        // swap meets the same composition.
        MainInstaller::Bind<T>(_bound);
    }
    Swapped(const Swapped&) = delete;
    Swapped& operator=(const Swapped&) = delete;

private:
    std::shared_ptr<T> _bound;
};

using BattleTickTest = Testing::GameStartFixture;

// Every frame reaches each service of the order with the same elapsed time, the waves first and the
// enemies after the skill objects; one the composition lacks stops the tick from being made at all.
TEST_F(BattleTickTest, TheCompositionTicksEveryServiceInItsOrderAndATickWithoutOneIsNotMade)
{
    Backend::Server server(Backend::InProcessServerOptions(temp / "server", "testPassphrase16"));
    server.Start();
    Start(server.BaseUrl());
    ASSERT_TRUE(RunUntil([&] { return Phase() == Quellmark::Contracts::BootPhase::Ready; }));

    std::vector<std::string> notes;
    CameraController camera({}, -1.0f);
    {
        // The inner block ends the dispatcher first and then the two swaps, so the real waves and
        // enemies are bound again before the second half.
        Swapped<IWaveService> waves(std::make_shared<NotedWaves>(notes));
        Swapped<IEnemySpawnerService> enemies(std::make_shared<NotedEnemies>(notes));
        GameTickDispatcher dispatcher(camera);
        dispatcher.OnTick(0.5f);
    }
    // One tick of 0.5 gives exactly "waves 0.500000" and "enemies 0.500000"; a second Update or
    // the other order would fail here. The real services in between write no notes.
    EXPECT_EQ(notes, (std::vector<std::string>{"waves " + std::to_string(0.5f), "enemies " + std::to_string(0.5f)}));

    Swapped<IMineService> noMines(nullptr);
    try
    {
        // The constructor itself has to throw; no OnTick is needed to find the gap.
        GameTickDispatcher dispatcher(camera);
        ADD_FAILURE() << "a tick without the mines was made";
    }
    catch (const Engine::ArgumentError& error)
    {
        EXPECT_NE(std::string(error.what()).find("IMineService is not binded"), std::string::npos) << error.what();
    }
}

} // namespace
