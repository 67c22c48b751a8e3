/*
 * Joins the quest list to the rest of the game through references to services it does not own,
 * taking messages in at its private handlers and giving out quest state and claims through the
 * public interface. Quest configs sit in one list and again in maps by id, type and day, while
 * saved progress is held behind a shared pointer and looked up by quest id. Several private steps
 * answer with a bool, which is the form CommitIfChanged takes. The message types are only declared
 * here, since the handlers take them by reference, so code that includes this header does not
 * depend on their definitions.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/quests/INewbieTrainingService.h"
#include "game/data/types/InGameQuestCounters.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {

struct AdWatchedMessage;
struct DailyShopItemPurchasedMessage;
struct EnemyDiedMessage;
struct InGameUpgradePurchasedMessage;
struct NewbieTrainingData;
struct NewbieTrainingQuestProgressEntry;
struct PassTierClaimedMessage;
struct PassTrackUnlockedMessage;
struct RelicGachaResultMessage;
struct RelicUpgradedMessage;
struct SkillAcquiredMessage;
struct SkillGachaPulledMessage;
struct SkillMergedMessage;
struct StageHighestWaveChangedMessage;
struct UnitLevelUpMessage;
struct UnitSummonedMessage;

namespace Contracts {
class IPassService;
} // namespace Contracts

// Runs the seven-day newbie training in the "newbietraining" record: day 1 is the UTC date of the first
// start, one more day opens with each later date up to 7. Every quest counts from the start whatever
// its day; lobby activities count as their messages come, a battle's in counters added when its result
// is settled, and the stage quests follow the best waves. A completed quest of an open day is claimed
// for its points on the newbie pass, whose tiers hold the rewards.
class NewbieTrainingService final : public Contracts::INewbieTrainingService
{
public:
    // Year first with padded month and day, so dates in this form sort as text in calendar order:
    // a day written 09 comes before 10.
    static constexpr std::string_view DateFormat = "yyyy-MM-dd";
    // Matches the split in NewbieTrainingMilestoneView, where a track index below 1 goes to the
    // free rewards and 1 or more to the premium ones.
    static constexpr std::int32_t PremiumTrackIndex = 1;
    static constexpr float ToastSeconds = 1.0f;

    // The quest list is taken by value, so the service has its own copy. The services are kept as
    // references and must outlive this object; the stage, time and localization ones are const, so
    // they can only be read through their const members. The persist gate alone may be left out,
    // and is then null.
    NewbieTrainingService(std::vector<NewbieTrainingQuestConfig> quests, Contracts::IPassService& passService,
                          const Contracts::IStageService& stageService,
                          Tavrik::Services::IMessageBrokerService& messageBroker,
                          Tavrik::Services::IDataService& dataService,
                          const Tavrik::Services::ITimeService& timeService, Contracts::IRedDotService& redDotService,
                          Contracts::IToastService& toastService, const ILocalizationService& localization,
                          IDataPersistGate* persistGate = nullptr);
    ~NewbieTrainingService() override;

    std::int32_t CurrentDay() const override;
    bool IsAllCompleted() const override;
    void Initialize() override;
    void CheckDayChange() override;
    // Gives a reference to the service's own list, so a caller that needs the rows beyond the
    // service's life must copy them.
    const std::vector<NewbieTrainingQuestConfig>& GetAllQuests() const override { return _quests; }
    const std::vector<NewbieTrainingQuestConfig>& GetQuestsByDay(std::int32_t day) const override;
    std::int32_t GetQuestProgress(std::int32_t questId) const override;
    bool IsQuestCompleted(std::int32_t questId) const override;
    bool IsQuestClaimed(std::int32_t questId) const override;
    bool IsQuestClaimable(std::int32_t questId) const override;
    bool TryClaimQuest(std::int32_t questId) override;
    bool HasAnyClaimableQuest(std::int32_t day) const override;
    bool HasAnyClaimable() const override;
    void AddProgress(NewbieQuestTrackingType type, std::int32_t amount) override;
    void StartInGameSession() override;
    void StopInGameSession() override;
    void FlushInGameCounters() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    std::string Today() const;
    bool EnsureStartDate();
    bool EnsureProgressEntries();
    // Const, yet it hands out a writable entry, so a const method that calls it can still change
    // saved progress by mistake.
    NewbieTrainingQuestProgressEntry* EntryOf(std::int32_t questId) const;
    const NewbieTrainingQuestConfig* RowOf(std::int32_t questId) const;
    // The row is const and the entry is not: a new count can only be written to the entry, never
    // to the config.
    bool ApplyCount(const NewbieTrainingQuestConfig& row, NewbieTrainingQuestProgressEntry& entry,
                    std::int32_t newCount);
    // Takes one bool for the whole batch. When joining the results of several steps, call each
    // step before combining them, as a short-circuiting || would skip the later ones after the
    // first true.
    void CommitIfChanged(bool changed);
    void SetAbsoluteProgress(NewbieQuestTrackingType type, std::int32_t value, std::int32_t stageId);
    std::int32_t GetCumulativeValue(const NewbieTrainingQuestConfig& row) const;
    bool RevokeStaleCompletions();
    bool ResyncCumulativeQuests();
    bool ResolveMetQuests();
    void SubscribeLifetimeMessages();
    void Save();
    void UpdateRedDot();
    void Refuse(std::string_view key);

    void OnSkillGachaPulled(const SkillGachaPulledMessage& message);
    void OnSkillMerged(const SkillMergedMessage& message);
    void OnRelicUpgraded(const RelicUpgradedMessage& message);
    void OnDailyShopItemPurchased(const DailyShopItemPurchasedMessage& message);
    void OnRelicGachaResult(const RelicGachaResultMessage& message);
    void OnAdWatched(const AdWatchedMessage& message);
    void OnStageHighestWaveChanged(const StageHighestWaveChangedMessage& message);
    void OnUnitLevelUp(const UnitLevelUpMessage& message);
    void OnPassTierClaimed(const PassTierClaimedMessage& message);
    void OnPassTrackUnlocked(const PassTrackUnlockedMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void OnInGameUpgradePurchased(const InGameUpgradePurchasedMessage& message);
    void OnSkillAcquired(const SkillAcquiredMessage& message);

    Engine::LifetimeToken _lifetime;
    Contracts::IPassService& _passService;
    const Contracts::IStageService& _stageService;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Tavrik::Services::IDataService& _dataService;
    const Tavrik::Services::ITimeService& _timeService;
    Contracts::IRedDotService& _redDotService;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localization;
    // The one collaborator held as a pointer, because the constructor lets it be null; check it
    // before use.
    IDataPersistGate* _persistGate;
    std::shared_ptr<NewbieTrainingData> _data;
    std::vector<NewbieTrainingQuestConfig> _quests;
    // The maps hold whole configs by value, not pointers into _quests, so a config changed after
    // they are filled has to be changed in each of them. Map nodes do not move when others are
    // added, so a pointer to a stored row lasts until that row is erased. In const methods
    // operator[] is not available, as it would insert a missing key.
    std::map<std::int32_t, NewbieTrainingQuestConfig> _questById;
    std::map<NewbieQuestTrackingType, std::vector<NewbieTrainingQuestConfig>> _questsByType;
    std::map<std::int32_t, std::vector<NewbieTrainingQuestConfig>> _questsByDay;
    // Holds positions, not pointers, so growth of the entry list does not invalidate them;
    // removing or reordering entries would.
    std::map<std::int32_t, std::size_t> _entryIndexById;
    InGameQuestCounters _counters;
    bool _isInGameActive = false;
};

} // namespace Quellmark
