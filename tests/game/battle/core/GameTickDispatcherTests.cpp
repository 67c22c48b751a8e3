#include "game/battle/core/GameTickDispatcher.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/scene/SceneManager.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/TickService.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/waves/IWaveService.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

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
    std::vector<Engine::Handle<EnemyFacade>> _none;
};

// The waves come first and the enemies after the skill objects; every frame reaches each bound service
// with the same elapsed time, and none once unsubscribed.
TEST(GameTickDispatcherTest, EveryFrameRunsTheBoundServicesInTheirOrderUntilUnsubscribed)
{
    Engine::Loop loop(std::make_unique<Engine::VirtualClock>());
    Engine::SceneManager scenes(loop);
    std::vector<std::string> notes;
    MainInstaller::Bind<Tavrik::Services::ITickService>(
        std::shared_ptr<Tavrik::Services::ITickService>(std::make_shared<Tavrik::Services::TickService>(loop)));
    MainInstaller::Bind<IEnemySpawnerService>(
        std::shared_ptr<IEnemySpawnerService>(std::make_shared<NotedEnemies>(notes)));
    MainInstaller::Bind<IWaveService>(std::shared_ptr<IWaveService>(std::make_shared<NotedWaves>(notes)));
    CameraController camera({}, -1.0f);
    {
        GameTickDispatcher dispatcher(camera);
        dispatcher.OnTick(0.5f);
        EXPECT_EQ(notes,
                  (std::vector<std::string>{"waves " + std::to_string(0.5f), "enemies " + std::to_string(0.5f)}));

        notes.clear();
        dispatcher.Subscribe();
        loop.RunFrames(3);
        EXPECT_EQ(notes.size(), 6u);
        dispatcher.Unsubscribe();
        notes.clear();
        loop.RunFrames(2);
        EXPECT_TRUE(notes.empty());
    }
    MainInstaller::Clean();
}

} // namespace
