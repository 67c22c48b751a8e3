/*
 * Turns game messages into quest progress in the saved record and pays tickets for claimed quests.
 * The rows of a kind form a chain in which only the first unclaimed step takes progress or can be
 * claimed. Message handlers go through AddProgress to Advance; claims go through IsClaimable to
 * MarkAndCarry. Whoever changes the record saves it and refreshes the red dot afterwards.
 * Initialize has to run first, since it loads the rows and subscribes.
 */
#include "game/meta/luckyminion/LuckyMinionQuestService.h"
#include "game/meta/luckyminion/StableOrder.h"

#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Quellmark {
namespace {

// Used in the constructor's initialisers, so that a service with a missing dependency is never
// built.
template <typename T>
T& Required(T* dependency, const char* name)
{
    if (!dependency)
        throw Engine::ArgumentNullError(name);
    return *dependency;
}

LuckyMinionQuestEntry* FindEntry(LuckyMinionProgressData& record, std::int32_t questId)
{
    auto found = std::ranges::find(record.QuestProgress, questId, &LuckyMinionQuestEntry::QuestId);
    return found == record.QuestProgress.end() ? nullptr : &*found;
}

LuckyMinionQuestEntry& EntryOf(LuckyMinionProgressData& record, std::int32_t questId)
{
    if (auto* entry = FindEntry(record, questId))
        return *entry;
    return record.QuestProgress.emplace_back(LuckyMinionQuestEntry{.QuestId = questId});
}

} // namespace

LuckyMinionQuestService::LuckyMinionQuestService(const LuckyMinionQuestServiceDependencies& dependencies)
    : _configs(Required(dependencies.ConfigsProvider, "configsProvider"))
    , _data(Required(dependencies.DataService, "dataService"))
    , _event(Required(dependencies.LuckyMinionService, "luckyMinionService"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _broker(Required(dependencies.MessageBroker, "messageBroker"))
    , _time(Required(dependencies.TimeService, "timeService"))
{}

LuckyMinionQuestService::~LuckyMinionQuestService()
{
    Dispose();
    _lifetime.End();
}

void LuckyMinionQuestService::Initialize()
{
    _quests = Contracts::SafeConfigs<LuckyMinionQuestConfig>(_configs);
    // CurrentStep and GetQuests depend on this order: the rows of a kind lie side by side in step
    // order, and the id settles equal steps.
    LuckyMinionOrder::SortStably(_quests, [](const LuckyMinionQuestConfig& row) {
        return std::tuple(static_cast<std::int32_t>(row.QuestType), row.Step, row.Id);
    });
    // Needs the rows loaded above, because the reset walks them and the login credit looks for the
    // current Login step.
    CheckDailyReset();
    // A repeated Initialize reloads the rows but does not register the handlers a second time.
    if (!_subscribed)
    {
        _broker.Subscribe<LuckyMinionSpinMessage>({this, &LuckyMinionQuestService::OnSpin});
        _broker.Subscribe<GoldChangedMessage>({this, &LuckyMinionQuestService::OnGoldChanged});
        _broker.Subscribe<GemChangedMessage>({this, &LuckyMinionQuestService::OnGemChanged});
        _broker.Subscribe<SkillGachaPulledMessage>({this, &LuckyMinionQuestService::OnSkillGachaPulled});
        _broker.Subscribe<AdWatchedMessage>({this, &LuckyMinionQuestService::OnAdWatched});
        _broker.Subscribe<EnemyDiedMessage>({this, &LuckyMinionQuestService::OnEnemyDied});
        _broker.Subscribe<StageRewardsGrantedMessage>({this, &LuckyMinionQuestService::OnStageRewardsGranted});
        _subscribed = true;
    }
    RefreshRedDot();
}

void LuckyMinionQuestService::Dispose()
{
    if (!_subscribed)
        return;
    _broker.UnsubscribeAll(this);
    _subscribed = false;
}

LuckyMinionProgressData& LuckyMinionQuestService::Record() const
{
    return *DataServiceExtensions::GetOrLoadData<LuckyMinionProgressData>(_data);
}

void LuckyMinionQuestService::Save() const
{
    _data.SaveData<LuckyMinionProgressData>();
}

// Returns the first step of the kind that is not claimed; a row without an entry counts as
// unclaimed. Null means that the whole chain is claimed or that the kind has no rows. The pointer
// leads into `_quests` and is invalid once Initialize replaces that list.
const LuckyMinionQuestConfig* LuckyMinionQuestService::CurrentStep(LuckyMinionQuestType kind) const
{
    auto& record = Record();
    for (const auto& row : _quests)
        if (row.QuestType == kind)
        {
            const auto* entry = FindEntry(record, row.Id);
            if (!entry || !entry->Claimed)
                return &row;
        }
    return nullptr;
}

bool LuckyMinionQuestService::IsClaimable(const LuckyMinionQuestConfig& row) const
{
    // Compared by address, so `row` must be an element of `_quests` and not a copy. A later step
    // is refused here even if its entry holds enough progress.
    if (CurrentStep(row.QuestType) != &row)
        return false;
    const auto* entry = FindEntry(Record(), row.Id);
    return entry && !entry->Claimed && entry->Progress >= row.RequiredValue;
}

bool LuckyMinionQuestService::HasClaimable() const
{
    return std::ranges::any_of(_quests, [this](const LuckyMinionQuestConfig& row) { return IsClaimable(row); });
}

std::vector<Contracts::LuckyMinionQuestSnapshot> LuckyMinionQuestService::GetQuests() const
{
    std::vector<Contracts::LuckyMinionQuestSnapshot> snapshots;
    auto& record = Record();
    // Each round handles one kind and adds one snapshot. With kinds A, A, A, B the first round
    // ends at last = 2 and the second starts at first = 3.
    for (std::size_t first = 0; first < _quests.size();)
    {
        auto last = first;
        while (last + 1 < _quests.size() && _quests[last + 1].QuestType == _quests[first].QuestType)
            ++last;
        const auto* shown = CurrentStep(_quests[first].QuestType);
        // A finished chain goes on showing its final step, as claimed, and does not drop out of
        // the list.
        if (!shown)
            shown = &_quests[last];
        const auto* entry = FindEntry(record, shown->Id);
        const auto progress = entry ? entry->Progress : 0;
        const bool claimed = entry && entry->Claimed;
        snapshots.push_back({.Config = *shown,
                             .Progress = progress,
                             .Claimed = claimed,
                             .CanClaim = !claimed && progress >= shown->RequiredValue});
        first = last + 1;
    }
    return snapshots;
}

void LuckyMinionQuestService::MarkAndCarry(const LuckyMinionQuestConfig& row)
{
    auto& record = Record();
    auto& entry = EntryOf(record, row.Id);
    // Must be set before CurrentStep is asked below, which would otherwise return this same row.
    entry.Claimed = true;
    // Copied out, because EntryOf may append to the list below and `entry` might not stay valid
    // after that.
    const auto progress = entry.Progress;
    if (!row.Cumulative)
        return;
    // The next step gets the whole total, not the surplus: claiming a step of 20 at 30 starts the
    // next one at 30.
    if (const auto* next = CurrentStep(row.QuestType))
        EntryOf(record, next->Id).Progress = progress;
}

bool LuckyMinionQuestService::TryClaim(std::int32_t questId)
{
    if (!_event.IsEventActive())
    {
        Toast(LocalizationKeys::LuckyMinionToastEventClosed);
        return false;
    }
    const auto row = std::ranges::find(_quests, questId, &LuckyMinionQuestConfig::Id);
    if (row == _quests.end() || !IsClaimable(*row))
    {
        Toast(LocalizationKeys::LuckyMinionToastNotClaimable);
        return false;
    }
    // Marked before the tickets are added, so that whatever AddTickets sets off already finds the
    // quest claimed.
    MarkAndCarry(*row);
    if (row->TicketReward > 0)
        _event.AddTickets(row->TicketReward);
    Save();
    // Published after the save, so that a listener finds the claim already stored.
    _broker.Publish(LuckyMinionQuestClaimedMessage{.QuestId = questId});
    RefreshRedDot();
    return true;
}

// Nullopt means refused, while 0 means that quests were claimed but gave no tickets; a caller has
// to tell the two apart.
std::optional<std::int32_t> LuckyMinionQuestService::TryClaimAll()
{
    if (!_event.IsEventActive())
    {
        Toast(LocalizationKeys::LuckyMinionToastEventClosed);
        return std::nullopt;
    }
    std::vector<std::int32_t> claimed;
    std::int32_t tickets = 0;
    // Ends with the first pass that claims nothing. With cumulative steps of 10, 20 and 50 and a
    // total of 25, one pass claims 10, carries 25, claims 20 and carries 25 again; the next finds
    // 25 short of 50 and stops the loop.
    for (bool claimedInPass = true; claimedInPass;)
    {
        claimedInPass = false;
        // A carried total can make the next step of a kind claimable within the same pass.
        for (const auto& row : _quests)
            if (IsClaimable(row))
            {
                MarkAndCarry(row);
                claimed.push_back(row.Id);
                // A negative reward counts as zero, so it cannot eat into the tickets of the other
                // quests.
                tickets = Engine::SaturatingAdd(tickets, std::max(0, row.TicketReward));
                claimedInPass = true;
            }
    }
    if (claimed.empty())
    {
        Toast(LocalizationKeys::LuckyMinionToastNotClaimable);
        return std::nullopt;
    }
    // The batch is paid and saved once, and only then is each quest announced.
    if (tickets > 0)
        _event.AddTickets(tickets);
    Save();
    for (auto questId : claimed)
        _broker.Publish(LuckyMinionQuestClaimedMessage{.QuestId = questId});
    RefreshRedDot();
    return tickets;
}

// Changes the record in memory only. True tells the caller to save and refresh the red dot; false
// means that the progress did not move.
bool LuckyMinionQuestService::Advance(LuckyMinionQuestType kind, std::int32_t amount)
{
    if (amount <= 0 || !_event.IsEventActive())
        return false;
    const auto* row = CurrentStep(kind);
    if (!row)
        return false;
    auto& entry = EntryOf(Record(), row->Id);
    // A cumulative step counts on past its requirement, because the total is carried over on a
    // claim; another step stops there. At 8 of 10, an amount of 5 gives 13 for the first and 10
    // for the second.
    if (row->Cumulative)
        entry.Progress = Engine::SaturatingAdd(entry.Progress, amount);
    else if (entry.Progress >= row->RequiredValue)
        return false;
    else
        entry.Progress = std::min(Engine::SaturatingAdd(entry.Progress, amount), row->RequiredValue);
    return true;
}

void LuckyMinionQuestService::AddProgress(LuckyMinionQuestType kind, std::int32_t amount)
{
    if (!Advance(kind, amount))
        return;
    Save();
    RefreshRedDot();
}

void LuckyMinionQuestService::CheckDailyReset()
{
    auto& record = Record();
    const auto today = _time.DateTimeUtcNow().ToString(DateFormat);
    // Dates are compared as text for equality, not for order, so a clock set back to another day
    // triggers a reset too.
    if (record.DailyResetDateUtc == today)
        return;
    record.DailyResetDateUtc = today;
    // Only rows marked for it start over; the others keep their progress and their claim across
    // days.
    for (const auto& row : _quests)
        if (row.DailyReset)
            if (auto* entry = FindEntry(record, row.Id))
            {
                entry->Progress = 0;
                entry->Claimed = false;
            }
    // Follows the loop, which would wipe the credit of a Login row that resets daily. Advance is
    // enough here, as the save and the refresh below cover the reset and the login together.
    Advance(LuckyMinionQuestType::Login, 1);
    Save();
    RefreshRedDot();
}

void LuckyMinionQuestService::RefreshRedDot()
{
    // The leaf is a flag, not a count: three claimable quests still give 1.
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_LuckyMinion_Quest), HasClaimable() ? 1 : 0);
}

void LuckyMinionQuestService::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

void LuckyMinionQuestService::OnSpin(const LuckyMinionSpinMessage& message)
{
    AddProgress(LuckyMinionQuestType::Spin, message.Count);
}

void LuckyMinionQuestService::OnGoldChanged(const GoldChangedMessage& message)
{
    // Only spending counts: a delta of -300 adds 300, and a gain adds nothing. The saturating
    // subtraction keeps the negation of the lowest value from overflowing.
    if (message.Delta < 0)
        AddProgress(LuckyMinionQuestType::SpendGold, Engine::SaturatingSub(0, message.Delta));
}

void LuckyMinionQuestService::OnGemChanged(const GemChangedMessage& message)
{
    if (message.Delta < 0)
        AddProgress(LuckyMinionQuestType::SpendGem, Engine::SaturatingSub(0, message.Delta));
}

void LuckyMinionQuestService::OnSkillGachaPulled(const SkillGachaPulledMessage& message)
{
    AddProgress(LuckyMinionQuestType::SkillGacha, message.PullCount);
}

void LuckyMinionQuestService::OnAdWatched(const AdWatchedMessage&)
{
    AddProgress(LuckyMinionQuestType::AdWatch, 1);
}

void LuckyMinionQuestService::OnEnemyDied(const EnemyDiedMessage& message)
{
    // Kills are gathered in memory, which spares a save and a red dot refresh for each enemy, and
    // are credited when stage rewards are granted.
    if (message.IsActualKill && _event.IsEventActive())
        _pendingMonsterKills = Engine::SaturatingAdd(_pendingMonsterKills, 1);
}

void LuckyMinionQuestService::OnStageRewardsGranted(const StageRewardsGrantedMessage&)
{
    AddProgress(LuckyMinionQuestType::GamePlay, 1);
    // The exchange empties the counter as it is read, so that no kill is credited twice.
    if (_pendingMonsterKills > 0)
        AddProgress(LuckyMinionQuestType::MonsterKill, std::exchange(_pendingMonsterKills, 0));
}

} // namespace Quellmark
