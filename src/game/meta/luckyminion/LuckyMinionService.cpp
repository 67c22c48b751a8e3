/*
 * Runs the event's spins: tickets are paid for draws on the roulette, rewards are granted, and
 * spin counts lead to a guaranteed jackpot reward and to milestones. Configuration is loaded
 * first, and progress lives in one saved record that is reset when the season number changes. A
 * spin checks and draws before it takes anything, then settles and saves, and only then publishes
 * messages and refreshes red dots and the reminder. Jackpot wins are also kept as pending entries
 * in that record until the server answers for them, so an interrupted send can be repeated at the
 * next start.
 */
#include "game/meta/luckyminion/LuckyMinionService.h"
#include "game/meta/luckyminion/StableOrder.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Error.h"
#include "engine/core/Numbers.h"
#include "engine/device/Preferences.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IRandomBoxService.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/data/records/LuckyMinionProgressData.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/notifications/EventReminders.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/PendingOperation.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <algorithm>
#include <exception>

namespace Quellmark {
namespace {

namespace Paths = Contracts::RedDotPaths;

// Lets the constructor bind references in its initializer list: a null dependency throws with its
// name before a reference to it can be formed.
template <typename T>
T& Required(T* dependency, const char* name)
{
    if (!dependency)
        throw Engine::ArgumentNullError(name);
    return *dependency;
}

// An instant of the event row: a text without a zone is UTC, one with an offset is turned into UTC.
std::optional<Engine::DateTime> ParseUtc(const std::string& text)
{
    // An empty or unreadable text gives no instant, which LoadConfigs treats as having no usable
    // event.
    if (text.empty())
        return std::nullopt;
    auto parsed = Engine::DateTime::TryParseIso(text);
    if (!parsed)
        return std::nullopt;
    switch (parsed->Kind())
    {
    case Engine::DateTimeKind::Unspecified: return parsed->WithKind(Engine::DateTimeKind::Utc);
    case Engine::DateTimeKind::Local: return parsed->ToUniversalTime();
    default: return parsed;
    }
}

bool IsClaimed(const LuckyMinionProgressData& record, std::int32_t rewardId)
{
    return std::ranges::find(record.ClaimedProgressRewardIds, rewardId) != record.ClaimedProgressRewardIds.end();
}

} // namespace

// The persist gate and the save sync are kept as pointers without a null check, so both may be
// absent. The reminder is built from _localization and _time, so those two members must be
// initialised before it.
LuckyMinionService::LuckyMinionService(const LuckyMinionServiceDependencies& dependencies)
    : _configs(Required(dependencies.ConfigsProvider, "configsProvider"))
    , _data(Required(dependencies.DataService, "dataService"))
    , _rewardGranter(Required(dependencies.RewardGranter, "rewardGranter"))
    , _time(Required(dependencies.TimeService, "timeService"))
    , _rng(Required(dependencies.Rng, "rng"))
    , _server(Required(dependencies.ServerService, "serverService"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _broker(Required(dependencies.MessageBroker, "messageBroker"))
    , _persistGate(dependencies.PersistGate)
    , _profile(Required(dependencies.UserProfile, "userProfileModel"))
    , _preferences(Required(dependencies.Preferences, "preferences"))
    , _sync(dependencies.SaveSync)
    , _reminder(std::make_unique<LuckyMinionTicketReminder>(
          Required(dependencies.NotificationGateway, "notificationGateway"), _localization, _time))
{}

LuckyMinionService::~LuckyMinionService()
{
    // The observer holds a raw pointer to this service, so it has to be removed before the object
    // goes away. The flag skips that when Initialize never registered it.
    if (_observingLevel)
        _profile.Level().StopObserving({this, &LuckyMinionService::OnLevelChanged});
    _lifetime.End();
}

// The order matters: the season reset needs the loaded season number, and it must clear old
// progress before outstanding guarantees are paid, or a past season's count would earn a reward in
// the new one. Red dots and the reminder come after both because they read the resulting tickets
// and spins.
void LuckyMinionService::Initialize()
{
    LoadConfigs();
    // What the start loaded is on the server: the wins it kept go out now.
    std::vector<std::string> kept;
    // The ids are collected before the guarantee payout below adds wins of its own. Those new wins
    // are not yet on the server and go through the store step, while these may skip it.
    for (const auto& record : Record().PendingRecords)
        kept.push_back(record.RecordId);
    ApplySeasonReset();
    if (!kept.empty())
        (void)SendPendingAsync(std::move(kept), true);
    PayPendingGuaranteedRewards();
    RefreshRedDots();
    ReplanTicketReminder();
    // A second Initialize must not register the level observer twice.
    if (!_observingLevel)
    {
        _profile.Level().Observe({this, &LuckyMinionService::OnLevelChanged});
        _observingLevel = true;
    }
    RefreshUnlockGate();
}

// Clears the old event before reading, so a reload without rows leaves none of its values behind.
// Only the first event row is used, and both its start and end must parse; with one of them
// missing, _hasEventConfig stays false and the getters fall back to their defaults.
void LuckyMinionService::LoadConfigs()
{
    const auto events = Contracts::SafeConfigs<LuckyMinionEventConfig>(_configs);
    _hasEventConfig = false;
    _eventConfig = {};
    _startUtc = {};
    _endUtc = {};
    if (!events.empty())
    {
        _eventConfig = events.front();
        const auto start = ParseUtc(_eventConfig.StartUtc);
        const auto end = ParseUtc(_eventConfig.EndUtc);
        _startUtc = start.value_or(Engine::DateTime{});
        _endUtc = end.value_or(Engine::DateTime{});
        _hasEventConfig = start && end;
    }
    _roulette = LuckyMinionRoulette(Contracts::SafeConfigs<LuckyMinionSlotConfig>(_configs));
    _progressRewards = Contracts::SafeConfigs<LuckyMinionProgressRewardConfig>(_configs);
    LuckyMinionOrder::SortStably(_progressRewards, [](const auto& row) { return row.RequiredSpins; });
}

// Any different season number starts afresh, a lower one too; without a usable event row the
// progress is left alone. Lifetime spins and pending wins are not cleared: a pending win carries
// its own season number and can still be sent after the change.
void LuckyMinionService::ApplySeasonReset()
{
    auto& record = Record();
    if (!_hasEventConfig || record.SeasonNumber == _eventConfig.SeasonNumber)
        return;
    record.SeasonNumber = _eventConfig.SeasonNumber;
    record.GuaranteedProgress = 0;
    record.SpinsSinceLastJackpot = 0;
    record.Tickets = 0;
    record.SeasonTotalSpins = 0;
    record.ClaimedProgressRewardIds.clear();
    record.QuestProgress.clear();
    record.Purchases.clear();
    record.DailyResetDateUtc.clear();
    Save();
    _cachedRecords.clear();
}

// Settles guarantees that are already due at the start, for example after the configured threshold
// was lowered. With a threshold of 100, a progress of 250 pays twice and leaves 50. It does not
// ask whether the event is still running.
void LuckyMinionService::PayPendingGuaranteedRewards()
{
    // A guarantee whose box cannot be opened waits for a start at which it can.
    if (!_roulette.HasSlots() || Record().GuaranteedProgress < GuaranteedThreshold() ||
        !CanOpenBoxOf(_roulette.JackpotSlot().RandomBoxId))
        return;
    std::vector<PendingRecord> records;
    std::vector<std::string> ids;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // Each grant takes one threshold off the progress, so the loop ends only because
        // GuaranteedThreshold gives a positive number.
        while (Record().GuaranteedProgress >= GuaranteedThreshold())
            GrantGuaranteedReward(records);
        // The wins enter the record before the save, so the payout and the entries that report it
        // are saved together.
        ids = KeepPending(records);
        Save();
    }
    (void)SendPendingAsync(std::move(ids), false);
}

LuckyMinionProgressData& LuckyMinionService::Record() const
{
    return *DataServiceExtensions::GetOrLoadData<LuckyMinionProgressData>(_data);
}

void LuckyMinionService::Save() const
{
    _data.SaveData<LuckyMinionProgressData>();
}

bool LuckyMinionService::IsEventActive() const
{
    if (!EventEnabled || !_hasEventConfig)
        return false;
    const auto now = _time.DateTimeUtcNow();
    // The start belongs to the event and the end does not: at exactly _endUtc it is already
    // closed.
    return _startUtc <= now && now < _endUtc;
}

std::int32_t LuckyMinionService::UnlockPlayerLevel() const
{
    return _hasEventConfig ? _eventConfig.UnlockPlayerLevel : 0;
}

bool LuckyMinionService::IsUnlocked() const
{
    const auto level = UnlockPlayerLevel();
    // Without an event row, or with an unlock level below 1, nothing is locked.
    return !_hasEventConfig || level < 1 || _profile.Level().Value() >= level;
}

std::int32_t LuckyMinionService::SeasonNumber() const
{
    return _hasEventConfig ? _eventConfig.SeasonNumber : 0;
}

Engine::TimeSpan LuckyMinionService::RemainingTime() const
{
    if (!_hasEventConfig)
        return {};
    const auto left = _endUtc - _time.DateTimeUtcNow();
    // Past the end this is zero rather than negative. Before the start it still measures the time
    // to the end, not to the start.
    return left > Engine::TimeSpan{} ? left : Engine::TimeSpan{};
}

std::int32_t LuckyMinionService::Tickets() const
{
    return Record().Tickets;
}

std::int32_t LuckyMinionService::SeasonTotalSpins() const
{
    return Record().SeasonTotalSpins;
}

std::int32_t LuckyMinionService::GuaranteedProgress() const
{
    return Record().GuaranteedProgress;
}

std::int32_t LuckyMinionService::GuaranteedThreshold() const
{
    // A configured value below 1 is replaced, since a threshold of 0 would make a guarantee due at
    // every check and keep the payout loop at the start from ending.
    const auto value = _hasEventConfig ? _eventConfig.GuaranteedThreshold : 0;
    return value < 1 ? DefaultGuaranteedThreshold : value;
}

std::int32_t LuckyMinionService::RemainingSpinsForGuaranteed() const
{
    // Progress can stand above the threshold while a guarantee waits to be paid, hence the floor
    // at 0. At 95 of 100 this gives 5.
    return std::max(0, GuaranteedThreshold() - GuaranteedProgress());
}

std::int32_t LuckyMinionService::SpinTicketCost() const
{
    // The floor of 1 means a spin cannot be free, and it also keeps the spin red dots dark at 0
    // tickets.
    return std::max(1, _hasEventConfig ? _eventConfig.SpinTicketCost : 1);
}

std::int32_t LuckyMinionService::MultiSpinCount() const
{
    const auto value = _hasEventConfig ? _eventConfig.MultiSpinCount : 0;
    return value < 1 ? 10 : value;
}

std::int32_t LuckyMinionService::RecordListCount() const
{
    const auto value = _hasEventConfig ? _eventConfig.RecordListCount : 0;
    return value < 1 ? DefaultRecordListCount : value;
}

// Works in two halves. Up to the box check nothing is changed, so each refusal returns nullopt
// with tickets and progress untouched. After it the spin is settled inside one batch: tickets,
// rewards, counters, guarantee and pending wins, then the save. Messages follow once that block is
// closed, so listeners read the settled record. A new check that can refuse the spin belongs in
// the first half.
std::optional<LuckyMinionSpinOutcome> LuckyMinionService::TrySpin(std::int32_t count)
{
    if (count <= 0)
        return std::nullopt;
    // A board that cannot draw is refused before any ticket is taken.
    if (!IsEventActive() || !_roulette.HasSlots() || !_roulette.CanDraw())
    {
        Toast(LocalizationKeys::LuckyMinionToastEventClosed);
        return std::nullopt;
    }
    // Saturates so that a large count cannot wrap into a small or negative cost. A cost of 2 for
    // 10 spins needs 20 tickets.
    const auto cost = Engine::SaturatingMul(SpinTicketCost(), count);
    if (Tickets() < cost)
    {
        Toast(LocalizationKeys::LuckyMinionToastNoTicket);
        return std::nullopt;
    }

    // The draws come first, so that a box that cannot be opened refuses the spin before a ticket is taken.
    std::vector<LuckyMinionRoulette::Draw> draws;
    draws.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        draws.push_back(_roulette.Select(_rng));
    // Foresees whether this spin will also pay the guarantee, so that its box can be checked too.
    // At 95 of 100, ten spins without a jackpot reach 105 and make it due; a jackpot among them
    // resets the progress instead. This must match the decision made after the grants below.
    const bool drawsJackpot = std::ranges::any_of(draws, &LuckyMinionRoulette::Draw::IsJackpot);
    const bool guaranteeDue =
        !drawsJackpot && Engine::SaturatingAdd(GuaranteedProgress(), count) >= GuaranteedThreshold();
    const bool boxesOpen =
        std::ranges::all_of(draws, [](const auto& draw) { return CanOpenBoxOf(draw.Slot->RandomBoxId); }) &&
        (!guaranteeDue || CanOpenBoxOf(_roulette.JackpotSlot().RandomBoxId));
    if (!boxesOpen)
    {
        Toast(LocalizationKeys::ToastRandomBoxOpenFailed);
        return std::nullopt;
    }

    LuckyMinionSpinOutcome outcome;
    std::vector<PendingRecord> records;
    std::vector<std::string> recordIds;
    bool hitJackpot = false;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        Record().Tickets -= cost;
        RewardAmounts sums;
        for (const auto& draw : draws)
        {
            const auto& slot = *draw.Slot;
            LuckyMinionSpinResult result{.SlotId = slot.Id,
                                         .SlotIndex = slot.SlotIndex,
                                         .RewardType = slot.RewardType,
                                         .Amount = slot.RewardAmount,
                                         .IsJackpot = draw.IsJackpot,
                                         .RandomBoxId = slot.RandomBoxId,
                                         .BoxResults = {}};
            // For a box slot the reward amount is the number of boxes, opened here draw by draw so
            // that each result holds its own contents. Other rewards are summed by type and
            // granted in one call after the loop.
            if (slot.RandomBoxId >= 1)
                result.BoxResults = OpenBoxes(slot.RandomBoxId, slot.RewardAmount);
            else if (slot.RewardAmount > 0)
                sums[slot.RewardType] = Engine::SaturatingAdd(sums[slot.RewardType], slot.RewardAmount);
            outcome.Results.push_back(std::move(result));
            auto& record = Record();
            // Counted before the jackpot test, so the winning spin is included: three misses and
            // then a jackpot report 4, and the count starts again at 0. It runs on from one
            // TrySpin call to the next.
            record.SpinsSinceLastJackpot = Engine::SaturatingAdd(record.SpinsSinceLastJackpot, 1);
            if (draw.IsJackpot)
            {
                hitJackpot = true;
                records.push_back({ItemIdOf(slot), slot.RewardAmount, record.SpinsSinceLastJackpot});
                record.SpinsSinceLastJackpot = 0;
            }
        }
        if (!sums.empty())
            _rewardGranter.GrantAll(sums);

        auto& record = Record();
        const auto before = record.GuaranteedProgress;
        record.SeasonTotalSpins = Engine::SaturatingAdd(record.SeasonTotalSpins, count);
        record.GuaranteedProgress = Engine::SaturatingAdd(before, count);
        record.LifetimeTotalSpins = Engine::SaturatingAdd(record.LifetimeTotalSpins, std::int64_t{count});
        // A jackpot anywhere in the batch clears the guarantee progress, including the spins drawn
        // after it. Otherwise at most one guarantee is paid per call: with a threshold of 100, 95
        // plus 10 pays one and leaves 5, and a further full threshold would wait for a later spin
        // or start.
        if (hitJackpot)
            record.GuaranteedProgress = 0;
        else if (record.GuaranteedProgress >= GuaranteedThreshold())
            outcome.Guaranteed = GrantGuaranteedReward(records);
        recordIds = KeepPending(records);
        Save();
    }

    // The delta is negative because tickets were spent.
    _broker.Publish(LuckyMinionTicketChangedMessage{.NewAmount = Tickets(), .Delta = -cost});
    ReplanTicketReminder();
    _broker.Publish(LuckyMinionSpinMessage{.Count = count, .ContainsJackpot = hitJackpot});
    (void)SendPendingAsync(std::move(recordIds), false);
    RefreshRedDots();
    return outcome;
}

// Pays the jackpot slot's reward without a draw. The caller must have checked that the guarantee
// is due and that the box can be opened, and must afterwards keep the collected win and save.
// SpinsSinceLastJackpot is left as it is, because only a drawn jackpot resets it.
LuckyMinionGuaranteedGrant LuckyMinionService::GrantGuaranteedReward(std::vector<PendingRecord>& records)
{
    const auto slot = _roulette.JackpotSlot();
    LuckyMinionGuaranteedGrant grant{.Granted = true,
                                     .RewardType = slot.RewardType,
                                     .Amount = slot.RewardAmount,
                                     .RandomBoxId = slot.RandomBoxId,
                                     .BoxResults = {}};
    if (slot.RandomBoxId >= 1)
        grant.BoxResults = OpenBoxes(slot.RandomBoxId, slot.RewardAmount);
    else if (slot.RewardAmount > 0)
        _rewardGranter.GrantAll(RewardAmounts{{slot.RewardType, slot.RewardAmount}});
    auto& record = Record();
    // Subtracts the threshold instead of clearing, so spins beyond it count towards the next
    // guarantee.
    record.GuaranteedProgress = std::max(0, record.GuaranteedProgress - GuaranteedThreshold());
    // A guaranteed win reports the threshold as its spin count, where a drawn one reports the
    // spins since the last jackpot.
    records.push_back({ItemIdOf(slot), slot.RewardAmount, GuaranteedThreshold()});
    return grant;
}

// Tells in advance whether a reward can be paid, so callers can refuse before they take or mark
// anything. An id below 1 means the reward is no box and passes. A box needs a registered service,
// a known id, at least one entry and a positive total weight.
bool LuckyMinionService::CanOpenBoxOf(std::int32_t randomBoxId)
{
    if (randomBoxId < 1)
        return true;
    auto boxes = Tavrik::Services::MainInstaller::TryResolve<IRandomBoxService>();
    if (!boxes || !*boxes)
        return false;
    const auto& service = **boxes;
    return service.TryGetBox(randomBoxId) && !service.GetEntries(randomBoxId).empty() &&
           service.GetTotalWeight(randomBoxId) > 0;
}

// An amount below 1 still opens one box. If the grant fails, the list is emptied, so the caller
// sees no contents rather than part of them.
std::vector<RandomBoxOpenResult> LuckyMinionService::OpenBoxes(std::int32_t randomBoxId, std::int32_t amount)
{
    std::vector<RandomBoxOpenResult> opened;
    if (!WalletRewardCommandDispatcher::TryGrantRandomBox(randomBoxId, std::max(1, amount), opened))
        opened.clear();
    return opened;
}

// Gives the milestones in ascending order of required spins, as LoadConfigs sorted them. CanClaim
// looks only at the spins and at earlier claims; whether a box can be opened is tested by the
// claim methods.
std::vector<LuckyMinionProgressRewardSnapshot> LuckyMinionService::GetProgressRewards() const
{
    const auto& record = Record();
    std::vector<LuckyMinionProgressRewardSnapshot> snapshots;
    for (const auto& row : _progressRewards)
    {
        const bool claimed = IsClaimed(record, row.Id);
        snapshots.push_back(
            {.Config = row, .Claimed = claimed, .CanClaim = !claimed && record.SeasonTotalSpins >= row.RequiredSpins});
    }
    return snapshots;
}

// Opens a milestone's boxes at once but only adds other rewards to the running sums: two
// milestones of 100 and 50 of one type leave 150 in granted. The caller has to pass those sums to
// the granter, mark the milestone claimed and save.
void LuckyMinionService::GrantMilestone(const LuckyMinionProgressRewardConfig& row, RewardAmounts& granted,
                                        std::vector<LuckyMinionBoxGrant>& boxGrants)
{
    if (row.RandomBoxId >= 1)
    {
        const auto count = std::max(1, row.RewardAmount);
        boxGrants.push_back(
            {.RandomBoxId = row.RandomBoxId, .Count = count, .BoxResults = OpenBoxes(row.RandomBoxId, count)});
    }
    else if (row.RewardAmount > 0)
        granted[row.RewardType] = Engine::SaturatingAdd(granted[row.RewardType], row.RewardAmount);
}

// An unknown id, a claimed milestone and one not yet reached are refused alike. The event's time
// window is not checked, so milestones reached can still be claimed after the end, until a new
// season clears the spins.
std::optional<LuckyMinionProgressClaim> LuckyMinionService::TryClaimProgressReward(std::int32_t rewardId)
{
    const auto row = std::ranges::find(_progressRewards, rewardId, &LuckyMinionProgressRewardConfig::Id);
    const auto& record = Record();
    if (row == _progressRewards.end() || IsClaimed(record, rewardId) || record.SeasonTotalSpins < row->RequiredSpins)
    {
        Toast(LocalizationKeys::LuckyMinionToastNotClaimable);
        return std::nullopt;
    }
    if (!CanOpenBoxOf(row->RandomBoxId))
    {
        Toast(LocalizationKeys::ToastRandomBoxOpenFailed);
        return std::nullopt;
    }
    LuckyMinionProgressClaim claim;
    {
        // The reward, the claimed mark and the save belong in one batch: a mark saved without its
        // reward would lose it, and a reward without its mark could be claimed again.
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        GrantMilestone(*row, claim.Granted, claim.BoxGrants);
        if (!claim.Granted.empty())
            _rewardGranter.GrantAll(claim.Granted);
        Record().ClaimedProgressRewardIds.push_back(rewardId);
        Save();
    }
    RefreshRedDots();
    return claim;
}

std::optional<LuckyMinionProgressClaim> LuckyMinionService::TryClaimAllProgressRewards()
{
    // A milestone whose box cannot be opened stays to be claimed.
    std::vector<LuckyMinionProgressRewardConfig> due;
    // The rows are chosen before the first grant, and each is claimed once below. If only
    // milestones with boxes that cannot be opened are left, the call is refused as having nothing
    // to claim.
    for (const auto& snapshot : GetProgressRewards())
        if (snapshot.CanClaim && CanOpenBoxOf(snapshot.Config.RandomBoxId))
            due.push_back(snapshot.Config);
    if (due.empty())
    {
        Toast(LocalizationKeys::LuckyMinionToastNotClaimable);
        return std::nullopt;
    }
    LuckyMinionProgressClaim claim;
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        for (const auto& row : due)
        {
            GrantMilestone(row, claim.Granted, claim.BoxGrants);
            Record().ClaimedProgressRewardIds.push_back(row.Id);
        }
        // One grant covers the sums of the milestones claimed here. It is skipped when they gave
        // nothing but boxes.
        if (!claim.Granted.empty())
            _rewardGranter.GrantAll(claim.Granted);
        Save();
    }
    RefreshRedDots();
    return claim;
}

void LuckyMinionService::AddTickets(std::int32_t amount)
{
    // Zero and negative amounts are ignored, so tickets cannot be taken away through this method.
    if (amount <= 0)
        return;
    auto& record = Record();
    record.Tickets = Engine::SaturatingAdd(record.Tickets, amount);
    Save();
    _broker.Publish(LuckyMinionTicketChangedMessage{.NewAmount = record.Tickets, .Delta = amount});
    ReplanTicketReminder();
    RefreshRedDots();
}

// The plan depends on the ticket count, so it must be made again after each change to it, as the
// start, TrySpin and AddTickets do.
void LuckyMinionService::ReplanTicketReminder()
{
    _reminder->Schedule(IsEventActive(), Tickets(), _endUtc);
}

void LuckyMinionService::RefreshRedDots()
{
    const bool milestoneDue = std::ranges::any_of(GetProgressRewards(), &LuckyMinionProgressRewardSnapshot::CanClaim);
    _redDots.SetLeafValue(std::string(Paths::Lobby_LuckyMinion_Reward), milestoneDue ? 1 : 0);
    // Outside the event the tickets count as 0, which turns both spin dots off while the milestone
    // dot can stay lit. With a cost of 2 and a multi spin of 10, 5 tickets light only the single
    // dot and 20 light both.
    const auto tickets = IsEventActive() ? Tickets() : 0;
    const auto cost = SpinTicketCost();
    _redDots.SetLeafValue(std::string(Paths::Lobby_LuckyMinion_SpinSingle), tickets >= cost ? 1 : 0);
    _redDots.SetLeafValue(std::string(Paths::Lobby_LuckyMinion_SpinMulti),
                          tickets >= Engine::SaturatingMul(cost, MultiSpinCount()) ? 1 : 0);
}

// Mutes the event's parent node and leaves the leaf values alone, so RefreshRedDots can keep them
// current while the event is locked.
void LuckyMinionService::RefreshUnlockGate()
{
    _redDots.SetNodeMuted(std::string(Paths::Lobby_LuckyMinion), !IsUnlocked());
}

void LuckyMinionService::OnLevelChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshUnlockGate();
}

// Asks the server for the current season's wins and falls back on the cached list: after a
// failure, or a success without data, the caller gets what was stored last, which may be empty.
// The toast on failure is shown only when the caller wants it.
Engine::Task<std::vector<Server::LuckyminionRecordData>>
LuckyMinionService::GetRecordListAsync(Engine::CancellationToken cancellation, bool notifyFailure)
{
    const Server::LuckyminionGetRankRequest request{.SeasonNumber = SeasonNumber(), .Count = RecordListCount()};
    auto answer = co_await _server.PostAsync<std::vector<Server::LuckyminionRecordData>>(
        Server::ServerEndpoints::LuckyminionGetRank, request, std::move(cancellation));
    if (!_lifetime.IsAlive())
        co_return std::vector<Server::LuckyminionRecordData>{};
    if (answer.IsSuccess())
    {
        if (answer.Data)
            StoreRecords(*answer.Data);
    }
    else if (notifyFailure)
        Toast(LocalizationKeys::LuckyMinionToastRecordFailed);
    co_return _cachedRecords;
}

// Gives each win a fresh id and appends it to the loaded record; the caller must save afterwards.
// The returned ids let SendPendingAsync pick out just these wins among older ones.
std::vector<std::string> LuckyMinionService::KeepPending(const std::vector<PendingRecord>& records)
{
    std::vector<std::string> kept;
    auto& pending = Record().PendingRecords;
    for (const auto& record : records)
    {
        kept.push_back(Server::PendingOperation::NewId());
        pending.push_back({.RecordId = kept.back(),
                           .SeasonNumber = SeasonNumber(),
                           .ItemId = record.ItemId,
                           .ItemCount = record.ItemCount,
                           .SelectCount = record.SelectCount});
    }
    return kept;
}

// A win goes out only once the spin that drew it is on the server: a game cut off before then takes the
// spin back at its next start, and the win must go with it.
Engine::Task<> LuckyMinionService::SendPendingAsync(std::vector<std::string> ids, bool stored)
{
    if (ids.empty())
        co_return;
    // Wins already known to be on the server skip this step, and without a save sync there is
    // nothing to wait for, so they are sent directly.
    if (!stored && _sync)
    {
        try
        {
            // The player's table goes with it: the server holds a win to the level that its copy names, and a
            // level-up's own push may still wait for its debounce.
            stored = co_await Server::PendingOperation::StoreFirstAsync(
                _sync,
                {Tavrik::Services::TypeKey::Of<LuckyMinionProgressData>(),
                 Tavrik::Services::TypeKey::Of<UserProfileData>()},
                {});
        }
        catch (const Engine::CancelledError&)
        {
            // A cancelled store counts as not stored, so the wins stay in the record.
            stored = false;
        }
        // Not stored: the wins wait in the record for the start that finds it on the server.
        if (!_lifetime.IsAlive() || !stored)
            co_return;
    }
    for (const auto& id : ids)
    {
        // Looked up again for each id, because the list may have changed during the wait or
        // through a send that has already finished. The entry is passed by value, so the send
        // keeps its own copy when the list changes.
        const auto& pending = Record().PendingRecords;
        const auto found = std::ranges::find(pending, id, &LuckyMinionPendingRecord::RecordId);
        if (found != pending.end())
            (void)SendRecordAsync(*found);
    }
}

// A win leaves the record once the server has kept it, or has refused it as a win it cannot keep (a 400,
// which a win it kept under that id is never answered with); after any other failure, a lost answer or a
// handler's 500, it stays and goes again under its id at the next start.
Engine::Task<> LuckyMinionService::SendRecordAsync(LuckyMinionPendingRecord record)
{
    Server::LuckyminionRecordRequest request;
    // The level is the one at the time of sending, while the season and the counts are those kept
    // when the win was made.
    request.Level = _profile.Level().Value();
    request.SelectCount = record.SelectCount;
    request.SeasonNumber = record.SeasonNumber;
    request.RewardItem = Server::ServerRewardItem{.ItemId = record.ItemId, .ItemCount = record.ItemCount};
    request.RecordId = record.RecordId;
    try
    {
        auto answer = co_await _server.PostAsync<std::vector<Server::LuckyminionRecordData>>(
            Server::ServerEndpoints::LuckyminionRecord, request);
        if (!_lifetime.IsAlive())
            co_return;
        const bool refused = answer.ErrorKind == Server::ServerErrorKind::Server && answer.Code == RecordRefusedCode;
        if (!answer.IsSuccess() && !refused)
            co_return;
        // Removed by id and not by position, since other wins may have been added or removed while
        // the request was under way.
        std::erase_if(Record().PendingRecords, [&](const auto& kept) { return kept.RecordId == record.RecordId; });
        Save();
        if (answer.IsSuccess() && answer.Data)
            StoreRecords(*answer.Data);
    }
    catch (const std::exception&)
    {
        // Cut off: the win stays pending.
    }
}

void LuckyMinionService::StoreRecords(const std::vector<Server::LuckyminionRecordData>& records)
{
    // Replaces the whole list, and does so before the message, so that a listener reacting to it
    // finds the new records.
    _cachedRecords = records;
    _broker.PublishSafe(LuckyMinionRecordsUpdatedMessage{});
}

bool LuckyMinionService::HasSeenTutorialThisSeason() const
{
    // Compares season numbers instead of keeping a flag, so the tutorial counts as unseen in a new
    // season without ApplySeasonReset having to clear it.
    return Record().TutorialSeenSeason == SeasonNumber();
}

void LuckyMinionService::MarkTutorialSeen()
{
    auto& record = Record();
    if (record.TutorialSeenSeason == SeasonNumber())
        return;
    record.TutorialSeenSeason = SeasonNumber();
    Save();
}

bool LuckyMinionService::IsSkipAnimationEnabled() const
{
    // Kept in the device's preferences rather than in the progress record, so a season reset does
    // not touch it. A missing value means off.
    return _preferences.GetInt(SkipAnimationPrefsKey, 0) == 1;
}

void LuckyMinionService::SetSkipAnimationEnabled(bool enabled)
{
    _preferences.SetInt(SkipAnimationPrefsKey, enabled ? 1 : 0);
    _preferences.Save();
}

void LuckyMinionService::Toast(std::string_view key) const
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

// Names a win for the server's record: a box by an id built from its box id, anything else by the
// name of its reward type. Renaming such an enum value would therefore change what is sent.
std::string LuckyMinionService::ItemIdOf(const LuckyMinionSlotConfig& slot)
{
    return slot.RandomBoxId >= 1 ? ShopRewardHelper::BuildRandomBoxItemId(slot.RandomBoxId)
                                 : Engine::EnumToString(slot.RewardType);
}

} // namespace Quellmark
