#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/battle/bosses/ICarrierBossService.h"
#include "game/battle/core/IDisposable.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quellmark {

class GameSessionModel;
class IEnemySpawnerService;
struct UnitSummonedMessage;

// The carrier boss: it launches interceptors, a burst and then groups on an interval, and its living
// interceptors die with it. The tutorial's carrier comes in fast, launches one burst on arrival, cannot
// be finished before the first unit is summoned, and falls by itself once its interceptors are gone.
class CarrierBossService final : public ICarrierBossService, public IDisposable
{
public:
    static constexpr float TutorialSpawnBoostDuration = 3.0f;
    static constexpr float TutorialSpawnBoostMultiplier = 2.5f;

    // Without a broker a tutorial carrier is never released by a summon.
    CarrierBossService(IEnemySpawnerService& enemySpawnerService,
                       const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                       Tavrik::Services::Commands::ICommandService<GameSessionModel>& commandService,
                       Tavrik::Services::IMessageBrokerService* messageBroker);
    ~CarrierBossService() override;

    void OnCarrierSpawned(const Engine::Handle<EnemyFacade>& carrier) override;
    float ConsumeSpawnSpeedMultiplier(const Engine::Handle<EnemyFacade>& carrier, float deltaTime) override;
    void TickSkill(const Engine::Handle<EnemyFacade>& carrier, float deltaTime, bool hasReachedOrbit) override;
    void OnEnemyDespawned(const Engine::Handle<EnemyFacade>& enemy) override;
    void Dispose() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void SpawnInterceptor(const Engine::Handle<EnemyFacade>& carrier, std::int32_t indexInBurst,
                          std::int32_t totalInBurst);
    // Kills a tutorial carrier that is free to die and has no interceptor left; true when it did.
    bool TryTutorialAutoKill(const Engine::Handle<EnemyFacade>& carrier);
    bool HasLivingChild(std::int32_t parentId, std::int32_t exceptInstanceId) const;
    void KillChildrenOf(std::int32_t parentId);

    IEnemySpawnerService& _enemySpawnerService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commandService;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    std::vector<Engine::Handle<EnemyFacade>> _cascadeBuffer;
    std::unordered_set<std::int32_t> _initialBurstArmed;
    std::unordered_set<std::int32_t> _tutorialProtected;
    std::unordered_map<std::int32_t, float> _tutorialSpawnBoostRemaining;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
