/*
 * Tracks daily quest progress, quest claims and milestone rewards in one saved record that starts
 * over when the UTC date changes. Game messages reach AddProgress either directly or, for kills
 * and summons in a game session, through counters that FlushInGameCounters pays in later. Claiming
 * a quest adds points, and the points total opens milestones, which pay out through wallet
 * commands. A change to the record is followed by a save and a red dot refresh. The date is looked
 * at only when CheckReset is called, which Initialize does before it subscribes.
 */
#include "game/meta/quests/DailyQuestService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IRedDotService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/PassAndEventRecords.h"

#include <algorithm>

namespace Quellmark {

namespace {

// A config set without this table gives no rows, so the service still runs; other errors reach the
// caller.
template <typename Row>
std::vector<Row> RowsOrNone(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<Row>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return {};
    }
}

// The fallback is returned without inserting an entry, so reads leave the saved maps unchanged.
template <typename Map>
auto ValueOr(const Map& map, std::int32_t key, typename Map::mapped_type fallback)
{
    auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

} // namespace

DailyQuestService::DailyQuestService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                     Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                                     Tavrik::Services::IMessageBrokerService& messageBroker,
                                     Tavrik::Services::IDataService& dataService, Contracts::IRedDotService* redDots,
                                     const Tavrik::Services::ITimeService& time)
    : _walletCommands(walletCommands)
    , _messageBroker(messageBroker)
    , _dataService(dataService)
    , _redDots(redDots)
    , _time(time)
    , _data(dataService.LoadData<DailyQuestProgressData>())
    , _quests(RowsOrNone<DailyQuestConfig>(configs))
    , _milestones(RowsOrNone<DailyQuestMilestoneConfig>(configs))
{
    // For a repeated id try_emplace keeps the first row, while the list by type takes every row.
    // The type index lets AddProgress go straight to the affected quests.
    for (const auto& quest : _quests)
    {
        _questsById.try_emplace(quest.Id, quest);
        _questsByType[quest.TrackingType].push_back(quest);
    }
}

// The broker drops the subscriptions of an owner that has ended.
DailyQuestService::~DailyQuestService()
{
    _lifetime.End();
}

std::int32_t DailyQuestService::TotalPoint() const
{
    return _data->TotalPoint;
}

void DailyQuestService::Initialize()
{
    // The reset comes before the subscriptions, so progress from the first message lands in
    // today's record and is not cleared by it.
    CheckReset();
    _messageBroker.Subscribe<SkillGachaPulledMessage>({this, &DailyQuestService::OnSkillGachaPulled});
    _messageBroker.Subscribe<SkillMergedMessage>({this, &DailyQuestService::OnSkillMerged});
    _messageBroker.Subscribe<RelicUpgradedMessage>({this, &DailyQuestService::OnRelicUpgraded});
    _messageBroker.Subscribe<DailyShopItemPurchasedMessage>({this, &DailyQuestService::OnDailyShopItemPurchased});
    _messageBroker.Subscribe<RelicGachaResultMessage>({this, &DailyQuestService::OnRelicGachaResult});
    _messageBroker.Subscribe<AdWatchedMessage>({this, &DailyQuestService::OnAdWatched});
    RefreshRedDots();
}

void DailyQuestService::CheckReset()
{
    // The date is compared as text and for equality only, so any different day resets, including
    // an earlier one after a clock change.
    auto today = _time.DateTimeUtcNow().ToString("yyyy-MM-dd");
    if (_data->LastResetDate == today)
        return;
    _data->QuestProgress.clear();
    _data->QuestClaimed.clear();
    _data->TotalPoint = 0;
    _data->MilestoneClaimed.clear();
    _data->LastResetDate = today;

    // Coming back on a new day is the login quests' whole task.
    if (auto logins = _questsByType.find(DailyQuestTrackingType::Login); logins != _questsByType.end())
        for (const auto& quest : logins->second)
        {
            // Set straight to the target, so a login quest with a target of 3 is complete after a
            // single reset.
            _data->QuestProgress[quest.Id] = quest.TargetCount;
            _messageBroker.Publish(DailyQuestProgressMessage{.QuestId = quest.Id,
                                                             .NewCount = quest.TargetCount,
                                                             .TargetCount = quest.TargetCount,
                                                             .IsCompleted = true});
        }
    Save();
    _messageBroker.Publish(DailyQuestResetMessage{});
    RefreshRedDots();
}

std::int32_t DailyQuestService::GetQuestProgress(std::int32_t questId) const
{
    // No entry means no progress, which is why the reset can simply clear the map.
    return ValueOr(_data->QuestProgress, questId, 0);
}

bool DailyQuestService::IsQuestClaimed(std::int32_t questId) const
{
    return ValueOr(_data->QuestClaimed, questId, false);
}

bool DailyQuestService::IsQuestClaimable(std::int32_t questId) const
{
    // An unknown id is not claimable, so TryClaim can use at() afterwards without it throwing.
    auto quest = _questsById.find(questId);
    return quest != _questsById.end() && !IsQuestClaimed(questId) &&
           GetQuestProgress(questId) >= quest->second.TargetCount;
}

bool DailyQuestService::TryClaim(std::int32_t questId)
{
    if (!IsQuestClaimable(questId))
        return false;
    const auto points = _questsById.at(questId).RewardPoint;
    _data->TotalPoint += points;
    // From here IsQuestClaimable is false, so a second claim of this quest on the same day adds no
    // points.
    _data->QuestClaimed[questId] = true;
    Save();
    _messageBroker.Publish(
        DailyQuestClaimedMessage{.QuestId = questId, .PointAwarded = points, .NewTotalPoint = _data->TotalPoint});
    RefreshRedDots();
    return true;
}

bool DailyQuestService::IsMilestoneClaimed(std::int32_t milestoneId) const
{
    return ValueOr(_data->MilestoneClaimed, milestoneId, false);
}

bool DailyQuestService::IsMilestoneClaimable(std::int32_t milestoneId) const
{
    // Points are compared and not spent: with 60 points, milestones at 20 and 50 are both open and
    // one at 100 is not.
    auto milestone = std::ranges::find(_milestones, milestoneId, &DailyQuestMilestoneConfig::Id);
    return milestone != _milestones.end() && !IsMilestoneClaimed(milestoneId) &&
           _data->TotalPoint >= milestone->RequiredPoint;
}

bool DailyQuestService::TryClaimMilestones(std::vector<DailyQuestMilestoneConfig>& claimed)
{
    // The caller's list is emptied even when nothing can be claimed, so after a false result it
    // holds no rows from an earlier call.
    claimed.clear();
    for (const auto& milestone : _milestones)
        if (milestone.RequiredPoint <= _data->TotalPoint && !IsMilestoneClaimed(milestone.Id))
            claimed.push_back(milestone);
    if (claimed.empty())
        return false;

    std::vector<std::int32_t> ids;
    for (const auto& milestone : claimed)
    {
        // Marked before the grant, so code that runs in response to the wallet commands already
        // sees the milestone as claimed.
        _data->MilestoneClaimed[milestone.Id] = true;
        ids.push_back(milestone.Id);
        GrantMilestone(milestone);
    }
    Save();
    _messageBroker.Publish(DailyQuestMilestoneClaimedMessage{.ClaimedMilestoneIds = std::move(ids)});
    RefreshRedDots();
    return true;
}

void DailyQuestService::GrantMilestone(const DailyQuestMilestoneConfig& milestone)
{
    // An amount of zero or less sends no command; one milestone may pay several currencies.
    if (milestone.CoinReward > 0)
        _walletCommands.ExecuteCommand(AddGoldCommand{.Amount = milestone.CoinReward});
    if (milestone.GemReward > 0)
        _walletCommands.ExecuteCommand(AddGemCommand{.Amount = milestone.GemReward});
    if (milestone.UnidentifiedSkillReward > 0)
        _walletCommands.ExecuteCommand(AddUnidentifiedSkillCommand{.Amount = milestone.UnidentifiedSkillReward});
    if (milestone.RelicKeyReward > 0)
        _walletCommands.ExecuteCommand(AddRelicKeyCommand{.Amount = milestone.RelicKeyReward});
}

void DailyQuestService::AddProgress(DailyQuestTrackingType trackingType, std::int32_t amount)
{
    auto quests = _questsByType.find(trackingType);
    if (quests == _questsByType.end())
        return;
    bool changed = false;
    for (const auto& quest : quests->second)
    {
        const auto count = GetQuestProgress(quest.Id);
        // Finished quests are skipped, so they send no further progress messages.
        if (IsQuestClaimed(quest.Id) || count >= quest.TargetCount)
            continue;
        // The sum is made in 64 bits so that a large amount cannot overflow, then capped at the
        // target: 8 plus 5 with a target of 10 gives 10.
        const auto newCount =
            static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{count} + amount, quest.TargetCount));
        _data->QuestProgress[quest.Id] = newCount;
        changed = true;
        _messageBroker.Publish(DailyQuestProgressMessage{.QuestId = quest.Id,
                                                         .NewCount = newCount,
                                                         .TargetCount = quest.TargetCount,
                                                         .IsCompleted = newCount >= quest.TargetCount});
    }
    // One save covers all quests of the type, and none is made when every quest was skipped.
    if (!changed)
        return;
    Save();
    RefreshRedDots();
}

void DailyQuestService::StartInGameSession()
{
    // Counts from an earlier session that were not flushed are dropped. The session itself counts
    // as one game played, even if nothing else happens in it.
    _counters = InGameQuestCounters{};
    _counters.GamePlayed = 1;
    _isInGameActive = true;
    _messageBroker.Subscribe<EnemyDiedMessage>({this, &DailyQuestService::OnEnemyDied});
    _messageBroker.Subscribe<UnitSummonedMessage>({this, &DailyQuestService::OnUnitSummoned});
}

void DailyQuestService::StopInGameSession()
{
    // The counters are left alone, so a flush after the stop still pays them in.
    if (!_isInGameActive)
        return;
    _isInGameActive = false;
    _messageBroker.Unsubscribe<EnemyDiedMessage>(this);
    _messageBroker.Unsubscribe<UnitSummonedMessage>(this);
}

void DailyQuestService::FlushInGameCounters()
{
    // Copied and cleared before progress is added, so a second flush, even one made by a message
    // handler, finds zeros and does not count the session twice.
    const auto counters = _counters;
    _counters = InGameQuestCounters{};
    // Zero counts are skipped here, since AddProgress would save and publish even with nothing
    // added.
    if (counters.GamePlayed >= 1)
        AddProgress(DailyQuestTrackingType::GamePlay, counters.GamePlayed);
    if (counters.MonsterKill >= 1)
        AddProgress(DailyQuestTrackingType::MonsterKill, counters.MonsterKill);
    if (counters.BossKill >= 1)
        AddProgress(DailyQuestTrackingType::BossKill, counters.BossKill);
    if (counters.UnitSummon >= 1)
        AddProgress(DailyQuestTrackingType::UnitSummon, counters.UnitSummon);
}

bool DailyQuestService::HasAnyClaimable() const
{
    return std::ranges::any_of(_quests, [this](const auto& quest) { return IsQuestClaimable(quest.Id); }) ||
           std::ranges::any_of(_milestones,
                               [this](const auto& milestone) { return IsMilestoneClaimable(milestone.Id); });
}

void DailyQuestService::Save()
{
    _dataService.SaveData<DailyQuestProgressData>();
}

void DailyQuestService::RefreshRedDots()
{
    // The red dot service is optional; quests work the same without it.
    if (_redDots == nullptr)
        return;
    // Leaves are written with 0 as well as 1, so a dot goes out after a claim or a reset.
    for (const auto& quest : _quests)
        _redDots->SetLeafValue(Contracts::RedDotPaths::DailyQuestLeaf(quest.Id), IsQuestClaimable(quest.Id) ? 1 : 0);
    // All milestones share one leaf, which fits TryClaimMilestones claiming them together.
    const bool milestone =
        std::ranges::any_of(_milestones, [this](const auto& row) { return IsMilestoneClaimable(row.Id); });
    _redDots->SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_DailyQuest_Milestone), milestone ? 1 : 0);
}

void DailyQuestService::OnEnemyDied(const EnemyDiedMessage& message)
{
    if (!_isInGameActive)
        return;
    // A boss counts as a monster too: 1 boss and 4 others give a MonsterKill of 5 and a BossKill
    // of 1.
    ++_counters.MonsterKill;
    if (message.IsBoss)
        ++_counters.BossKill;
}

void DailyQuestService::OnUnitSummoned(const UnitSummonedMessage& message)
{
    // A message whose IsSummoned is false does not count.
    if (_isInGameActive && message.IsSummoned)
        ++_counters.UnitSummon;
}

void DailyQuestService::OnSkillGachaPulled(const SkillGachaPulledMessage& message)
{
    AddProgress(DailyQuestTrackingType::SkillGacha, message.PullCount);
}

void DailyQuestService::OnSkillMerged(const SkillMergedMessage&)
{
    AddProgress(DailyQuestTrackingType::SkillEnhance, 1);
}

void DailyQuestService::OnRelicUpgraded(const RelicUpgradedMessage&)
{
    AddProgress(DailyQuestTrackingType::RelicEnhance, 1);
}

void DailyQuestService::OnDailyShopItemPurchased(const DailyShopItemPurchasedMessage&)
{
    AddProgress(DailyQuestTrackingType::DailyShopPurchase, 1);
}

void DailyQuestService::OnRelicGachaResult(const RelicGachaResultMessage& message)
{
    // Progress counts relics and not pulls, so one message with 10 ids adds 10. An empty result is
    // dropped before it can cause a save.
    if (!message.RelicIds.empty())
        AddProgress(DailyQuestTrackingType::RelicGacha, static_cast<std::int32_t>(message.RelicIds.size()));
}

void DailyQuestService::OnAdWatched(const AdWatchedMessage&)
{
    AddProgress(DailyQuestTrackingType::AdWatch, 1);
}

} // namespace Quellmark
