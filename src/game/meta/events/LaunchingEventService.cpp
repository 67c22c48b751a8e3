/*
 * Works out each reward's state afresh from the config rows, the claim record and the stage
 * progress, so no state is kept that could fall out of step. Queries and claims both load the rows
 * and test them against the same two predicates. A claim changes the record, and a stage message
 * changes nothing here but has the red dots computed again.
 */
#include "game/meta/events/LaunchingEventService.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>

namespace Quellmark {

namespace {

// Lets the constructor turn a required pointer into a reference member, so that the methods need
// no null checks. The name given is the one the error reports.
template <typename T>
T& Required(T* collaborator, const char* name)
{
    if (!collaborator)
        throw Engine::ArgumentNullError(name);
    return *collaborator;
}

bool IsClaimedIn(const LaunchingEventClaimData& record, std::int32_t id)
{
    return std::ranges::find(record.ClaimedRewardIds, id) != record.ClaimedRewardIds.end();
}

} // namespace

// The required collaborators are checked in the initializer list, so a missing one throws before
// anything is subscribed.
LaunchingEventService::LaunchingEventService(const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                             const Contracts::IStageService* stageService,
                                             IRewardGranter* rewardGranter, Tavrik::Services::IDataService* dataService,
                                             Contracts::IToastService* toastService,
                                             const ILocalizationService* localizationService,
                                             Contracts::IRedDotService* redDotService,
                                             Tavrik::Services::IMessageBrokerService* messageBroker)
    : _configs(Required(configsProvider, "configsProvider"))
    , _stages(Required(stageService, "stageService"))
    , _granter(Required(rewardGranter, "rewardGranter"))
    , _data(Required(dataService, "dataService"))
    , _toasts(Required(toastService, "toastService"))
    , _localization(Required(localizationService, "localizationService"))
    , _redDots(redDotService)
    , _broker(messageBroker)
{
    if (_broker)
    {
        _broker->Subscribe<StageClearedMessage>({this, &LaunchingEventService::OnStageCleared});
        _broker->Subscribe<StageHighestWaveChangedMessage>({this, &LaunchingEventService::OnHighestWaveChanged});
    }
    // Messages tell only of later progress, so the dots for what is already claimable have to be
    // set once here.
    RefreshRedDots();
}

LaunchingEventService::~LaunchingEventService()
{
    // The token is the first member and would be destroyed last; ending it here marks the service
    // as gone before its other members go.
    _lifetime.End();
}

// By stage, then by wave; rows of one stage and wave keep no order among themselves.
std::vector<LaunchingEventDataConfig> LaunchingEventService::LoadRows() const
{
    auto rows = Contracts::SafeConfigs<LaunchingEventDataConfig>(_configs);
    // Rows (stage 2, wave 5), (1, 10) and (1, 5) come out as (1, 5), (1, 10), (2, 5).
    std::ranges::sort(rows, [](const auto& a, const auto& b) {
        return a.StageCondition != b.StageCondition ? a.StageCondition < b.StageCondition : a.ClearWave < b.ClearWave;
    });
    return rows;
}

// TryClaim adds to this record and then saves by type alone, so it relies on the pointer leading
// to the data service's own record.
std::shared_ptr<LaunchingEventClaimData> LaunchingEventService::ClaimRecord() const
{
    return DataServiceExtensions::GetOrLoadData<LaunchingEventClaimData>(_data);
}

// Reaching the reward's wave itself is not enough: the wave has to be passed.
bool LaunchingEventService::IsCleared(const LaunchingEventDataConfig& row) const
{
    // With a ClearWave of 10, a highest wave of 10 is not enough and 11 is. A cleared stage counts
    // whatever its highest wave says.
    return _stages.HasClearedStage(row.StageCondition) ||
           _stages.GetHighestWaveForStage(row.StageCondition) > row.ClearWave;
}

std::vector<Contracts::LaunchingEventRewardSnapshot> LaunchingEventService::GetSnapshots() const
{
    const auto rows = LoadRows();
    const auto record = ClaimRecord();
    std::vector<Contracts::LaunchingEventRewardSnapshot> snapshots;
    snapshots.reserve(rows.size());
    for (const auto& row : rows)
    {
        auto state = Contracts::LaunchingEventRewardState::Locked;
        // The claim is tested first because a claimed reward normally still meets its condition
        // and would otherwise show as claimable again.
        if (IsClaimedIn(*record, row.Id))
            state = Contracts::LaunchingEventRewardState::Claimed;
        else if (IsCleared(row))
            state = Contracts::LaunchingEventRewardState::Claimable;
        snapshots.push_back({row, state});
    }
    return snapshots;
}

// Checks the id, then the claim, then the condition, and changes nothing until all three have
// passed. An unknown id is answered without a toast, unlike the other two refusals.
Contracts::LaunchingEventClaimResult LaunchingEventService::TryClaim(std::int32_t id)
{
    const auto rows = LoadRows();
    const auto row = std::ranges::find(rows, id, &LaunchingEventDataConfig::Id);
    if (row == rows.end())
        return Contracts::LaunchingEventClaimResult::NotFound;
    auto record = ClaimRecord();
    if (IsClaimedIn(*record, id))
    {
        Refuse(LocalizationKeys::ToastRewardAlreadyClaimed);
        return Contracts::LaunchingEventClaimResult::AlreadyClaimed;
    }
    if (!IsCleared(*row))
    {
        Refuse(LocalizationKeys::ToastRewardLocked);
        return Contracts::LaunchingEventClaimResult::Locked;
    }
    // If the grant throws, the id is not recorded and the reward stays claimable.
    _granter.Grant(row->RewardType, row->RewardAmount);
    record->ClaimedRewardIds.push_back(id);
    _data.SaveData<LaunchingEventClaimData>();
    // Has to follow the change of the record, from which the leaf of this reward now drops from 1
    // to 0. Publishing comes last, so a subscriber that asks for snapshots already finds the
    // reward claimed.
    RefreshRedDots();
    if (_broker)
        _broker->Publish(LaunchingEventClaimedMessage{});
    return Contracts::LaunchingEventClaimResult::Success;
}

bool LaunchingEventService::IsAllClaimed() const
{
    const auto rows = LoadRows();
    // An event without rows counts as fully claimed; leaving here also spares loading the record.
    if (rows.empty())
        return true;
    const auto record = ClaimRecord();
    return std::ranges::all_of(rows, [&](const auto& row) { return IsClaimedIn(*record, row.Id); });
}

void LaunchingEventService::RefreshRedDots()
{
    if (!_redDots)
        return;
    // Writes 0 as well as 1, so a dot goes out once its reward is claimed: rows that are claimed,
    // claimable and locked give 0, 1 and 0.
    for (const auto& snapshot : GetSnapshots())
        _redDots->SetLeafValue(Contracts::RedDotPaths::LaunchingEventRewardLeaf(snapshot.Config.Id),
                               snapshot.State == Contracts::LaunchingEventRewardState::Claimable ? 1 : 0);
}

void LaunchingEventService::Refuse(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastSeconds);
}

void LaunchingEventService::OnStageCleared(const StageClearedMessage&)
{
    RefreshRedDots();
}

// A new highest wave can pass a reward's wave while its stage is still uncleared, so the clear
// message alone would light the dot late.
void LaunchingEventService::OnHighestWaveChanged(const StageHighestWaveChangedMessage&)
{
    RefreshRedDots();
}

} // namespace Quellmark
