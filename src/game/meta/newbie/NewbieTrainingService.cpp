/*
 * Tracks the newbie quests: game messages raise the counts, a reached target completes a quest,
 * and a claim turns it into pass points. Counts and flags live in one saved record, reached
 * through an index by quest id that Initialize must build before progress can count. Changes go
 * through ApplyCount, and CommitIfChanged then saves once, publishes and refreshes the red dots.
 * Battle events are first gathered in counters between StartInGameSession and StopInGameSession,
 * and FlushInGameCounters turns them into progress.
 */
#include "game/meta/newbie/NewbieTrainingService.h"

#include "engine/core/DateTime.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

using Type = NewbieQuestTrackingType;

// GetQuestsByDay returns a reference, so a day without quests needs a list that outlives the call.
const std::vector<NewbieTrainingQuestConfig>& NoQuests()
{
    static const std::vector<NewbieTrainingQuestConfig> none;
    return none;
}

// Empty and unreadable text give the same empty result, which the callers treat as no start date.
std::optional<Engine::DateTime> ParseDate(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return Engine::DateTime::TryParseExact(text, NewbieTrainingService::DateFormat, Engine::DateTimeKind::Utc);
}

// Only the upper end is bounded before the narrowing; negative values are not raised.
std::int32_t Capped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

NewbieTrainingService::NewbieTrainingService(
    std::vector<NewbieTrainingQuestConfig> quests, Contracts::IPassService& passService,
    const Contracts::IStageService& stageService, Tavrik::Services::IMessageBrokerService& messageBroker,
    Tavrik::Services::IDataService& dataService, const Tavrik::Services::ITimeService& timeService,
    Contracts::IRedDotService& redDotService, Contracts::IToastService& toastService,
    const ILocalizationService& localization, IDataPersistGate* persistGate)
    : _passService(passService)
    , _stageService(stageService)
    , _messageBroker(messageBroker)
    , _dataService(dataService)
    , _timeService(timeService)
    , _redDotService(redDotService)
    , _toastService(toastService)
    , _localization(localization)
    , _persistGate(persistGate)
    , _data(dataService.LoadData<NewbieTrainingData>())
    , _quests(std::move(quests))
{
    // Three lookups over the same rows, each with its own copies. If an id occurs twice, the
    // lookup by id keeps the later row, while those by type and by day keep both.
    for (const auto& row : _quests)
    {
        _questById.insert_or_assign(row.Id, row);
        _questsByType[row.TrackingType].push_back(row);
        _questsByDay[row.DayIndex].push_back(row);
    }
}

// The broker drops the subscriptions of an owner that has ended.
NewbieTrainingService::~NewbieTrainingService()
{
    _lifetime.End();
}

std::string NewbieTrainingService::Today() const
{
    // Written in the format that ParseDate reads, so the stored start date can be parsed again.
    return _timeService.DateTimeUtcNow().ToString(DateFormat);
}

std::int32_t NewbieTrainingService::CurrentDay() const
{
    // Day 1 is the start date itself: started on the 1st, the 3rd is 2 days later and gives day 3.
    // A clock set before the start still gives 1, and after the last day the result stays at
    // TotalDays.
    const auto start = ParseDate(_data->StartDateUtc);
    if (!start)
        return 1;
    // Calendar dates are compared, not hours, so a new day opens at midnight UTC and not 24 hours
    // after the start.
    const auto today = _timeService.DateTimeUtcNow().Date();
    const auto days = static_cast<std::int64_t>(std::trunc((today - start->Date()).TotalDays()));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(days + 1, 1, TotalDays));
}

bool NewbieTrainingService::EnsureStartDate()
{
    // A readable date is never replaced, as that would restart the days. The result tells the
    // caller whether the record needs a save.
    if (ParseDate(_data->StartDateUtc))
        return false;
    _data->StartDateUtc = Today();
    return true;
}

// Entries of quests no longer in the table go; quests without an entry get a fresh one.
bool NewbieTrainingService::EnsureProgressEntries()
{
    bool changed = false;
    auto& entries = _data->QuestProgress;
    // Runs from the back, so an erase moves only entries already visited; the test before the
    // decrement also handles an empty list with an unsigned index.
    for (std::size_t i = entries.size(); i-- > 0;)
        if (!_questById.contains(entries[i].QuestId))
        {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    // Built only after the erasing, which shifts positions. Places are stored instead of pointers
    // because the push_back below may move the entries.
    _entryIndexById.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        _entryIndexById.insert_or_assign(entries[i].QuestId, i);
    for (const auto& row : _quests)
        if (!_entryIndexById.contains(row.Id))
        {
            entries.push_back({.QuestId = row.Id, .Count = 0, .IsCompleted = false, .IsClaimed = false});
            _entryIndexById[row.Id] = entries.size() - 1;
            changed = true;
        }
    return changed;
}

NewbieTrainingQuestProgressEntry* NewbieTrainingService::EntryOf(std::int32_t questId) const
{
    auto found = _entryIndexById.find(questId);
    // The range check covers an index left over from a longer list. The returned pointer holds
    // only until entries are added or removed.
    if (found == _entryIndexById.end() || found->second >= _data->QuestProgress.size())
        return nullptr;
    return &_data->QuestProgress[found->second];
}

const NewbieTrainingQuestConfig* NewbieTrainingService::RowOf(std::int32_t questId) const
{
    auto found = _questById.find(questId);
    return found == _questById.end() ? nullptr : &found->second;
}

void NewbieTrainingService::Initialize()
{
    // The entries must exist before the three passes below, which look them up and skip a quest
    // without one.
    const bool started = EnsureStartDate();
    const bool reconciled = EnsureProgressEntries();
    if (started || reconciled)
        Save();
    // Revoking comes first, since the resync passes over completed quests: a cumulative quest
    // whose target was raised can then catch up at once. Resolving comes last and completes what
    // already has its count.
    CommitIfChanged(RevokeStaleCompletions());
    CommitIfChanged(ResyncCumulativeQuests());
    CommitIfChanged(ResolveMetQuests());
    SubscribeLifetimeMessages();
    // The login of the day is counted after the entries are in order. It may return early when
    // today was counted before, so the red dots are refreshed once more in any case.
    CheckDayChange();
    UpdateRedDot();
}

// A target raised by a table update above a completed count takes the completion back.
bool NewbieTrainingService::RevokeStaleCompletions()
{
    bool changed = false;
    for (const auto& row : _quests)
        if (auto* entry = EntryOf(row.Id);
            entry && entry->IsCompleted && !entry->IsClaimed && entry->Count < row.TargetCount)
        {
            entry->IsCompleted = false;
            changed = true;
        }
    return changed;
}

bool NewbieTrainingService::ResyncCumulativeQuests()
{
    bool changed = false;
    for (const auto& row : _quests)
    {
        auto* entry = EntryOf(row.Id);
        if (!row.Cumulative || !entry || entry->IsCompleted || entry->IsClaimed)
            continue;
        // The stage service's value can only lift the count, up to the target: with 8 stored and a
        // target of 20, a best wave of 12 gives 12, one of 30 gives 20 and completes the quest.
        const auto value = std::min(GetCumulativeValue(row), row.TargetCount);
        if (value > entry->Count)
            changed |= ApplyCount(row, *entry, value);
    }
    return changed;
}

// A target lowered by a table update to a count already reached completes the quest.
bool NewbieTrainingService::ResolveMetQuests()
{
    bool changed = false;
    // ApplyCount cannot do this, because it returns early when the count does not rise; so the
    // flag and the message are set here.
    for (const auto& row : _quests)
        if (auto* entry = EntryOf(row.Id); entry && !entry->IsCompleted && entry->Count >= row.TargetCount)
        {
            entry->IsCompleted = true;
            changed = true;
            _messageBroker.Publish(NewbieTrainingQuestCompletedMessage{.QuestId = row.Id});
        }
    return changed;
}

std::int32_t NewbieTrainingService::GetCumulativeValue(const NewbieTrainingQuestConfig& row) const
{
    // A row without a stage yields 0, which is never above a stored count of 0 or more and so
    // changes nothing.
    if (row.TrackingType == Type::StageWaveClear)
        return row.StageId > 0 ? _stageService.GetHighestWaveForStage(row.StageId) : 0;
    if (row.TrackingType == Type::StageReach)
    {
        // The best wave over all stages of the catalog, not the sum; an empty catalog gives 0.
        std::int32_t highest = 0;
        for (auto stageId : _stageService.GetCatalogStageIds())
            highest = std::max(highest, _stageService.GetHighestWaveForStage(stageId));
        return highest;
    }
    return 0;
}

void NewbieTrainingService::SubscribeLifetimeMessages()
{
    // These stay for the life of the service and end with its lifetime token; the battle messages
    // are subscribed per session instead.
    _messageBroker.Subscribe<SkillGachaPulledMessage>({this, &NewbieTrainingService::OnSkillGachaPulled});
    _messageBroker.Subscribe<SkillMergedMessage>({this, &NewbieTrainingService::OnSkillMerged});
    _messageBroker.Subscribe<RelicUpgradedMessage>({this, &NewbieTrainingService::OnRelicUpgraded});
    _messageBroker.Subscribe<DailyShopItemPurchasedMessage>({this, &NewbieTrainingService::OnDailyShopItemPurchased});
    _messageBroker.Subscribe<RelicGachaResultMessage>({this, &NewbieTrainingService::OnRelicGachaResult});
    _messageBroker.Subscribe<AdWatchedMessage>({this, &NewbieTrainingService::OnAdWatched});
    _messageBroker.Subscribe<StageHighestWaveChangedMessage>({this, &NewbieTrainingService::OnStageHighestWaveChanged});
    _messageBroker.Subscribe<UnitLevelUpMessage>({this, &NewbieTrainingService::OnUnitLevelUp});
    _messageBroker.Subscribe<PassTierClaimedMessage>({this, &NewbieTrainingService::OnPassTierClaimed});
    _messageBroker.Subscribe<PassTrackUnlockedMessage>({this, &NewbieTrainingService::OnPassTrackUnlocked});
}

void NewbieTrainingService::CheckDayChange()
{
    if (EnsureStartDate())
        Save();
    const auto today = Today();
    // The stored date lets a login count once per UTC day, however often this is called.
    if (_data->LastLoginGrantDate == today)
        return;
    // Set before the progress is added, because AddProgress may save and publish: the save then
    // holds the date, and a listener that calls back in finds the day already counted.
    _data->LastLoginGrantDate = today;
    AddProgress(Type::LoginDays, 1);
    // AddProgress saves only when a count moved, so the new date needs its own save when no login
    // quest is open.
    Save();
    UpdateRedDot();
}

const std::vector<NewbieTrainingQuestConfig>& NewbieTrainingService::GetQuestsByDay(std::int32_t day) const
{
    auto found = _questsByDay.find(day);
    return found == _questsByDay.end() ? NoQuests() : found->second;
}

std::int32_t NewbieTrainingService::GetQuestProgress(std::int32_t questId) const
{
    const auto* entry = EntryOf(questId);
    return entry ? entry->Count : 0;
}

bool NewbieTrainingService::IsQuestCompleted(std::int32_t questId) const
{
    const auto* entry = EntryOf(questId);
    return entry && entry->IsCompleted;
}

bool NewbieTrainingService::IsQuestClaimed(std::int32_t questId) const
{
    const auto* entry = EntryOf(questId);
    return entry && entry->IsClaimed;
}

bool NewbieTrainingService::IsQuestClaimable(std::int32_t questId) const
{
    const auto* row = RowOf(questId);
    const auto* entry = EntryOf(questId);
    // The same conditions as in TryClaimQuest; change both together, or a button may offer a claim
    // that is then refused.
    return row && entry && CurrentDay() >= row->DayIndex && entry->IsCompleted && !entry->IsClaimed;
}

// A refused claim speaks the player's language: each of the four toasts is a text of the list, whose
// Korean line is the training's own sentence.
void NewbieTrainingService::Refuse(std::string_view key)
{
    _toastService.Show(_localization.Get(key), ToastSeconds);
}

bool NewbieTrainingService::TryClaimQuest(std::int32_t questId)
{
    const auto* row = RowOf(questId);
    auto* entry = EntryOf(questId);
    // The checks go from the most basic to the most specific, and the first that fails picks the
    // toast.
    if (!row || !entry)
    {
        Refuse(LocalizationKeys::ToastNewbieTrainingNotClaimable);
        return false;
    }
    // Progress counts before a day opens, so on day 2 a quest of day 4 may be completed and is
    // still refused here.
    if (CurrentDay() < row->DayIndex)
    {
        Refuse(LocalizationKeys::ToastNewbieTrainingDayLocked);
        return false;
    }
    if (!entry->IsCompleted)
    {
        Refuse(LocalizationKeys::ToastNewbieTrainingNotCompleted);
        return false;
    }
    if (entry->IsClaimed)
    {
        Refuse(LocalizationKeys::ToastNewbieTrainingAlreadyClaimed);
        return false;
    }
    {
        // The mark and the pass points land together: a quit between them would leave the quest
        // claimable with its points already given.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        entry->IsClaimed = true;
        _passService.AddSeasonProgress(PassId, row->PassPoint);
        Save();
    }
    // Published after the batch scope has ended, when the mark and the points are both in place.
    _messageBroker.Publish(NewbieTrainingProgressUpdatedMessage{});
    UpdateRedDot();
    return true;
}

bool NewbieTrainingService::HasAnyClaimableQuest(std::int32_t day) const
{
    // Days not open yet have nothing to claim, even when their quests are completed.
    if (CurrentDay() < day)
        return false;
    const auto& rows = GetQuestsByDay(day);
    return std::ranges::any_of(rows, [this](const NewbieTrainingQuestConfig& row) {
        const auto* entry = EntryOf(row.Id);
        return entry && entry->IsCompleted && !entry->IsClaimed;
    });
}

bool NewbieTrainingService::HasAnyClaimable() const
{
    for (std::int32_t day = 1; day <= TotalDays; ++day)
        if (HasAnyClaimableQuest(day))
            return true;
    // Tiers of the pass count too, so this can be true with no quest left to claim.
    return _passService.HasAnyClaimable(PassId);
}

bool NewbieTrainingService::IsAllCompleted() const
{
    // all_of is true for an empty list, so an empty table is ruled out first; otherwise it would
    // count as finished.
    if (_quests.empty() ||
        !std::ranges::all_of(_quests, [this](const NewbieTrainingQuestConfig& row) { return IsQuestClaimed(row.Id); }))
        return false;
    // The end needs the whole pass as well: the premium track unlocked and each reward of each
    // tier taken. A tier without rewards does not hold it up.
    if (!_passService.IsTrackUnlocked(PassId, PremiumTrackIndex))
        return false;
    const auto tiers = _passService.GetTiers(PassId);
    if (tiers.empty())
        return false;
    return std::ranges::all_of(tiers, [](const PassTierSnapshot& tier) {
        return std::ranges::all_of(
            tier.Rewards, [](const PassRewardSnapshot& reward) { return reward.State == PassTierState::Completed; });
    });
}

bool NewbieTrainingService::ApplyCount(const NewbieTrainingQuestConfig& row, NewbieTrainingQuestProgressEntry& entry,
                                       std::int32_t newCount)
{
    // Counts only ever rise here; false tells the caller that there is nothing to save.
    if (entry.Count >= newCount)
        return false;
    entry.Count = newCount;
    // The flag is tested so that the completion is published once. Saving is left to the caller,
    // which gathers several rows into one save.
    if (newCount >= row.TargetCount && !entry.IsCompleted)
    {
        entry.IsCompleted = true;
        _messageBroker.Publish(NewbieTrainingQuestCompletedMessage{.QuestId = row.Id});
    }
    return true;
}

void NewbieTrainingService::CommitIfChanged(bool changed)
{
    if (!changed)
        return;
    // Saved before publishing, so a listener reacts to progress that has already been handed to
    // the data service.
    Save();
    _messageBroker.Publish(NewbieTrainingProgressUpdatedMessage{});
    UpdateRedDot();
}

// Quests of days not open yet count alike; a completed or claimed quest never moves again.
void NewbieTrainingService::AddProgress(NewbieQuestTrackingType type, std::int32_t amount)
{
    auto rows = _questsByType.find(type);
    // An amount below 1 is dropped, so a message with a count of 0 neither saves nor publishes.
    if (amount < 1 || rows == _questsByType.end())
        return;
    bool changed = false;
    // The sum is made in 64 bits, so a large amount cannot overflow before it is cut to the
    // target: 8 plus 5 with a target of 10 gives 10.
    for (const auto& row : rows->second)
        if (auto* entry = EntryOf(row.Id); entry && !entry->IsCompleted && !entry->IsClaimed)
            changed |= ApplyCount(row, *entry,
                                  Capped(std::min<std::int64_t>(std::int64_t{entry->Count} + amount, row.TargetCount)));
    CommitIfChanged(changed);
}

void NewbieTrainingService::SetAbsoluteProgress(NewbieQuestTrackingType type, std::int32_t value, std::int32_t stageId)
{
    auto rows = _questsByType.find(type);
    if (value < 1 || rows == _questsByType.end())
        return;
    bool changed = false;
    for (const auto& row : rows->second)
    {
        auto* entry = EntryOf(row.Id);
        // A stageId below 1 means that the value holds for rows of whatever stage; otherwise only
        // rows of that stage are touched.
        if ((stageId >= 1 && row.StageId != stageId) || !entry || entry->IsCompleted || entry->IsClaimed)
            continue;
        // The value replaces the count instead of adding to it, and never lowers it: a count of 7
        // stays at 7 for a value of 5, and a value of 12 with a target of 10 gives 10.
        changed |= ApplyCount(row, *entry, std::min(std::max(entry->Count, value), row.TargetCount));
    }
    CommitIfChanged(changed);
}

void NewbieTrainingService::StartInGameSession()
{
    // Counts of an earlier session that were not flushed are dropped here. The game itself is
    // counted at the start, so the next flush adds one played game.
    _counters = InGameQuestCounters{};
    _counters.GamePlayed = 1;
    _isInGameActive = true;
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &NewbieTrainingService::OnEnemyDied});
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &NewbieTrainingService::OnUnitSummoned});
    _messageBroker.Subscribe<InGameUpgradePurchasedMessage>({this, &NewbieTrainingService::OnInGameUpgradePurchased});
    _messageBroker.Subscribe<SkillAcquiredMessage>({this, &NewbieTrainingService::OnSkillAcquired});
}

void NewbieTrainingService::StopInGameSession()
{
    // Without a running session there is nothing to unsubscribe, so a repeated stop is harmless.
    if (!_isInGameActive)
        return;
    // The counters are kept, so they can still be flushed after the stop.
    _isInGameActive = false;
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
    _messageBroker.Unsubscribe<UnitSummonedMessage>(this);
    _messageBroker.Unsubscribe<InGameUpgradePurchasedMessage>(this);
    _messageBroker.Unsubscribe<SkillAcquiredMessage>(this);
}

void NewbieTrainingService::FlushInGameCounters()
{
    // Copied out and reset before progress is added: a second flush, even one set off by a message
    // from AddProgress, finds zeros and counts nothing twice.
    const std::pair<std::int32_t, Type> counts[] = {
        {_counters.GamePlayed, Type::GamePlay},
        {_counters.MonsterKill, Type::MonsterKill},
        {_counters.BossKill, Type::BossKill},
        {_counters.UnitSummon, Type::UnitSummon},
        {_counters.SkillElementUpgrade, Type::SkillElementUpgrade},
        {_counters.UnitUpgrade, Type::UnitUpgrade},
        {_counters.SkillCraft, Type::SkillCraft},
        {_counters.SummonProbabilityUpgrade, Type::SummonProbabilityUpgrade},
    };
    _counters = InGameQuestCounters{};
    // Each type with a count commits on its own, so a battle costs at most eight saves here
    // instead of one per kill or summon.
    for (const auto& [count, type] : counts)
        if (count > 0)
            AddProgress(type, count);
}

void NewbieTrainingService::Save()
{
    // Names the record by type alone, so it relies on _data being the object that the data service
    // holds.
    _dataService.SaveData<NewbieTrainingData>();
}

// A completed quest of a day not open yet lights no tab.
void NewbieTrainingService::UpdateRedDot()
{
    // Each day is written, with 0 as well, because a leaf left out would keep its old light after
    // the last claim.
    for (std::int32_t day = 1; day <= TotalDays; ++day)
        _redDotService.SetLeafValue(Contracts::RedDotPaths::NewbieTrainingDayLeaf(day),
                                    HasAnyClaimableQuest(day) ? 1 : 0);
    _redDotService.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_NewbieTraining_Pass),
                                _passService.HasAnyClaimable(PassId) ? 1 : 0);
}

void NewbieTrainingService::OnSkillGachaPulled(const SkillGachaPulledMessage& message)
{
    // Counts pulls, not messages: one message for ten pulls adds 10.
    AddProgress(Type::SkillGacha, message.PullCount);
}

void NewbieTrainingService::OnSkillMerged(const SkillMergedMessage&)
{
    AddProgress(Type::SkillEnhance, 1);
}

void NewbieTrainingService::OnRelicUpgraded(const RelicUpgradedMessage&)
{
    AddProgress(Type::RelicEnhance, 1);
}

void NewbieTrainingService::OnDailyShopItemPurchased(const DailyShopItemPurchasedMessage&)
{
    AddProgress(Type::DailyShopPurchase, 1);
}

void NewbieTrainingService::OnRelicGachaResult(const RelicGachaResultMessage& message)
{
    // Each relic received counts as one; an empty result adds nothing.
    if (!message.RelicIds.empty())
        AddProgress(Type::RelicGacha, static_cast<std::int32_t>(message.RelicIds.size()));
}

void NewbieTrainingService::OnAdWatched(const AdWatchedMessage&)
{
    AddProgress(Type::AdWatch, 1);
}

void NewbieTrainingService::OnStageHighestWaveChanged(const StageHighestWaveChangedMessage& message)
{
    // One message feeds two kinds of quest. Wave 14 on stage 2 lifts each open StageReach quest
    // towards 14, whatever its stage, but only those StageWaveClear quests whose StageId is 2.
    SetAbsoluteProgress(Type::StageReach, message.Wave, 0);
    SetAbsoluteProgress(Type::StageWaveClear, message.Wave, message.StageId);
}

void NewbieTrainingService::OnUnitLevelUp(const UnitLevelUpMessage& message)
{
    // Level-ups that were not bought as an enhancement do not count.
    if (message.IsEnhancePurchase)
        AddProgress(Type::UnitEnhance, 1);
}

void NewbieTrainingService::OnPassTierClaimed(const PassTierClaimedMessage& message)
{
    // A claimed tier changes no quest, only what is left to claim in the pass, so the dots alone
    // are refreshed; other passes do not matter here.
    if (message.PassId == PassId)
        UpdateRedDot();
}

void NewbieTrainingService::OnPassTrackUnlocked(const PassTrackUnlockedMessage& message)
{
    if (message.PassId == PassId)
        UpdateRedDot();
}

void NewbieTrainingService::OnEnemyDied(const EnemyDiedMessage& message)
{
    if (!_isInGameActive)
        return;
    // A boss counts in both: three kills with one boss among them give 3 and 1.
    ++_counters.MonsterKill;
    if (message.IsBoss)
        ++_counters.BossKill;
}

void NewbieTrainingService::OnUnitSummoned(const UnitSummonedMessage& message)
{
    // Units that appear with IsSummoned unset are not counted.
    if (_isInGameActive && message.IsSummoned)
        ++_counters.UnitSummon;
}

void NewbieTrainingService::OnInGameUpgradePurchased(const InGameUpgradePurchasedMessage& message)
{
    if (!_isInGameActive)
        return;
    switch (message.Kind)
    {
    case InGameUpgradeKind::ElementType: ++_counters.SkillElementUpgrade; break;
    case InGameUpgradeKind::Unit: ++_counters.UnitUpgrade; break;
    case InGameUpgradeKind::SummonProbability: ++_counters.SummonProbabilityUpgrade; break;
    // Other kinds of upgrade have no counter and are passed over.
    default: break;
    }
}

void NewbieTrainingService::OnSkillAcquired(const SkillAcquiredMessage& message)
{
    // Only crafted skills count; those from other sources are ignored.
    if (_isInGameActive && message.Source == SkillAcquireSource::Craft)
        ++_counters.SkillCraft;
}

} // namespace Quellmark
