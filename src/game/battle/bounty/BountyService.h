#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace Quellmark {

namespace Contracts {
class ITutorialGuardService;
class ITutorialTargetRegistry;
class ITutorialWorldFollowService;
} // namespace Contracts

class BoardBounds;
class EnemyFacade;
class GameSessionModel;
class IEnemySpawnerService;
struct EnemyDiedMessage;
struct PlayerProgressData;

// Lets the player summon a bounty in a normal run: a strong enemy from a list that walks in like any
// other and pays its reward in minerals or gas when it dies. One summon per cooldown, which a relic
// shortens. Bounties unlock one after another over the player's whole career: the first is always
// open, and killing a bounty opens the next. The service also keeps the highest wave the player has
// reached, for the lobby's milestones.
class BountyService final : public Contracts::IBountyService
{
public:
    static constexpr float DefaultCooldown = 120.0f;
    static constexpr std::int32_t CooldownReductionRelicEffect = 7;
    static constexpr std::int32_t RewardBonusRelicEffect = 11;
    static constexpr std::string_view TutorialTarget = "Bounty_FirstMonster";

    struct Services
    {
        const Tavrik::DataExtensions::IConfigsProvider& Configs;
        IEnemySpawnerService& Spawner;
        Tavrik::Services::Commands::ICommandService<GameSessionModel>& Commands;
        Tavrik::Services::IMessageBrokerService& MessageBroker;
        Tavrik::Services::IDataService& Data;
        Tavrik::Services::IRngService& Rng;
        Contracts::IToastService* Toasts = nullptr;
        const ILocalizationService* Localization = nullptr;
        GameSessionModel& Session;
        const BoardBounds& Board;
        const Contracts::IRelicService* Relics = nullptr;
        // None lets every action through.
        Contracts::ITutorialGuardService* TutorialGuard = nullptr;
        // The tutorial's placeholder over the first bounty monster; both may be absent.
        Contracts::ITutorialWorldFollowService* TutorialFollow = nullptr;
        const Contracts::ITutorialTargetRegistry* TutorialTargets = nullptr;
    };

    explicit BountyService(Services services);
    ~BountyService() override;
    BountyService(const BountyService&) = delete;
    BountyService& operator=(const BountyService&) = delete;

    bool IsSummonReady() const override;
    float CooldownRemaining() const override;
    std::vector<BountyConfig> GetUnlockedBounties() const override;
    std::vector<BountyConfig> GetAllBounties() const override;
    bool IsBountyUnlocked(std::int32_t bountyId) const override;
    void TrySummon(std::int32_t bountyId) override;
    void ForceSummon(std::int32_t bountyId) override;
    void ResetCooldown() override;
    void StartSession(bool skipInitialCooldown) override;
    void StopSession() override;
    void Cleanup() override;
    void Update(float deltaTime) override;
    bool ProcessGameOver(std::int32_t waveReached) override;

    // The summon cooldown in seconds, with the relic's reduction as it stands now.
    float CooldownLength() const;
    // A bounty's reward with the relic's bonus as it stands now.
    std::int32_t RewardOf(const BountyConfig& row) const;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    std::optional<ScaledEnemyData> BuildSpawnData(const BountyConfig& row) const;
    // The spawned enemy's instance id, or none when the spawner made none.
    Engine::Handle<EnemyFacade> Spawn(const BountyConfig& row);
    void AttachTutorialTarget(const EnemyFacade& monster) const;
    void ShowToast(std::string_view key) const;
    void OnEnemyDied(const EnemyDiedMessage& message);
    void UnlockAfter(const BountyConfig& killed);
    void Unlock(std::int32_t bountyId);
    void Unsubscribe();

    Services _services;
    std::vector<BountyConfig> _allConfigs;
    std::map<std::int32_t, BountyConfig> _configById;
    std::shared_ptr<PlayerProgressData> _progressData;
    bool _isRunning = false;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
