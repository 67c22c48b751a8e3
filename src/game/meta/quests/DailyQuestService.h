/*
 * Declares the object that holds the day's quest state behind the quest interface. The installer
 * builds and initializes it, and the popup then reads lists, progress and points through it and
 * asks it to claim. Activity messages come in through the private handlers, while a run is kept
 * apart in its own counters between the calls that start, stop and flush it.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/data/types/InGameQuestCounters.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace Quellmark {

// Declarations are enough here: the handlers take the messages by const reference, and a
// shared_ptr member may point to a type that is still incomplete.
class WalletModel;
struct AdWatchedMessage;
struct DailyQuestProgressData;
struct DailyShopItemPurchasedMessage;
struct EnemyDiedMessage;
struct RelicGachaResultMessage;
struct RelicUpgradedMessage;
struct SkillGachaPulledMessage;
struct SkillMergedMessage;
struct UnitSummonedMessage;

// Runs the daily quests from their table: lobby activities count as their messages come, a battle's
// kills, boss kills and summons are counted for the run and added when its result is settled. Claimed
// quests add their points to the day's total, and the point milestones pay currencies.
class DailyQuestService final : public Contracts::IDailyQuestService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<DailyQuestService> Declared{"Quellmark", "DailyQuestService"};

    // The wallet commands, broker, data and time services are kept as references, so they must
    // outlive this object. The red dots come as a pointer because the installer only tries to
    // resolve them. No member holds the configs, so what is needed from them has to be copied into
    // the tables below.
    DailyQuestService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                      Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                      Tavrik::Services::IMessageBrokerService& messageBroker,
                      Tavrik::Services::IDataService& dataService, Contracts::IRedDotService* redDots,
                      const Tavrik::Services::ITimeService& time);
    ~DailyQuestService() override;

    std::int32_t TotalPoint() const override;
    // Hands out the service's own list, not a copy; a caller that wants another order, as the
    // popup does, must copy it first.
    const std::vector<DailyQuestConfig>& GetAllQuests() const override { return _quests; }
    const std::vector<DailyQuestMilestoneConfig>& GetAllMilestones() const override { return _milestones; }
    void Initialize() override;
    void CheckReset() override;
    std::int32_t GetQuestProgress(std::int32_t questId) const override;
    bool IsQuestClaimable(std::int32_t questId) const override;
    bool IsQuestClaimed(std::int32_t questId) const override;
    // False tells the popup that nothing was claimed, and it then leaves the quest's cell where it
    // is.
    bool TryClaim(std::int32_t questId) override;
    bool IsMilestoneClaimable(std::int32_t milestoneId) const override;
    bool IsMilestoneClaimed(std::int32_t milestoneId) const override;
    // The milestones come back through the parameter, since one call may claim several; the popup
    // passes an empty list and turns each returned row into rewards.
    bool TryClaimMilestones(std::vector<DailyQuestMilestoneConfig>& claimed) override;
    void AddProgress(DailyQuestTrackingType trackingType, std::int32_t amount) override;
    void StartInGameSession() override;
    void StopInGameSession() override;
    void FlushInGameCounters() override;
    bool HasAnyClaimable() const override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void Save();
    void RefreshRedDots();
    void GrantMilestone(const DailyQuestMilestoneConfig& milestone);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void OnSkillGachaPulled(const SkillGachaPulledMessage& message);
    void OnSkillMerged(const SkillMergedMessage& message);
    void OnRelicUpgraded(const RelicUpgradedMessage& message);
    void OnDailyShopItemPurchased(const DailyShopItemPurchasedMessage& message);
    void OnRelicGachaResult(const RelicGachaResultMessage& message);
    void OnAdWatched(const AdWatchedMessage& message);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Tavrik::Services::IDataService& _dataService;
    Contracts::IRedDotService* _redDots;
    const Tavrik::Services::ITimeService& _time;
    std::shared_ptr<DailyQuestProgressData> _data;
    std::vector<DailyQuestConfig> _quests;
    std::vector<DailyQuestMilestoneConfig> _milestones;
    // This index and the one by type hold copies of the rows, not pointers into the list, so a
    // change to a row in one of them would not show in the others.
    std::unordered_map<std::int32_t, DailyQuestConfig> _questsById;
    // Each type maps to a list because several quests may follow the same activity.
    std::map<DailyQuestTrackingType, std::vector<DailyQuestConfig>> _questsByType;
    InGameQuestCounters _counters;
    bool _isInGameActive = false;
};

} // namespace Quellmark
