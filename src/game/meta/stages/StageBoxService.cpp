/*
 * Turns boss wave clears into random box grants. The constructor reads the drop rows into lookup
 * tables and subscribes to the message; a clear then has to pass the run mode, drop row, daily
 * limit and chance checks before boxes are counted against the day, granted and announced by
 * message and toast. Results pile up in memory until TryConsumeRunResults takes them, while the
 * day's count lives in the saved record and restarts when the UTC date changes.
 */
#include "game/meta/stages/StageBoxService.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/IRngService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <array>

namespace Quellmark {

namespace {

constexpr float ToastDuration = 1.0f;

} // namespace

StageBoxService::StageBoxService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                 Tavrik::Services::IDataService& dataService,
                                 const Tavrik::Services::ITimeService& time, Tavrik::Services::IRngService& rng,
                                 Tavrik::Services::IMessageBrokerService& messageBroker,
                                 const ILocalizationService& localization, Contracts::IToastService& toastService)
    : _dataService(dataService)
    , _time(time)
    , _rng(rng)
    , _messageBroker(messageBroker)
    , _localization(localization)
    , _toastService(toastService)
    , _data(dataService.LoadData<StageBoxData>())
{
    if (configs != nullptr)
    {
        auto settings = configs->TryGetConfig<StageBoxSettingsConfig>();
        // A limit below 1 is ignored and the fallback of 5 stays.
        if (settings && settings->DailyLimit >= 1)
            _dailyLimit = settings->DailyLimit;
        try
        {
            for (const auto& row : configs->EnumerateConfigs<StageBoxDropConfig>())
            {
                if (!configs->TryGetConfig<RandomBoxConfig>(row.RandomBoxId))
                    continue;
                // A later row for the same stage and wave replaces the earlier one, while the
                // stage's box id stays that of its first accepted row.
                _drops[{row.StageId, row.WaveIndex}] = row;
                _stageBoxIds.try_emplace(row.StageId, row.RandomBoxId);
            }
        }
        catch (const Engine::KeyNotFoundError&)
        {
            _drops.clear();
        }
    }
    _messageBroker.Subscribe<BossWaveClearedMessage>({this, &StageBoxService::OnBossWaveCleared});
}

// The broker drops the subscriptions of an owner that has ended; it may be gone first at shutdown, while
// a screen still holds this service.
StageBoxService::~StageBoxService()
{
    _lifetime.End();
}

std::int32_t StageBoxService::ChanceThreshold(float chancePercent)
{
    // 12.5 percent gives 1250; a roll below that number wins.
    float scaled = chancePercent * 100.0f;
    return Engine::RoundToInt(scaled);
}

std::int32_t StageBoxService::DailyAcquiredCount()
{
    // Even a read may reset and save the record, so that yesterday's count is not reported after
    // midnight UTC.
    ApplyDayChange();
    return _data->DailyAcquiredCount;
}

std::optional<std::int32_t> StageBoxService::TryGetStageBoxId(std::int32_t stageId) const
{
    auto entry = _stageBoxIds.find(stageId);
    if (entry == _stageBoxIds.end())
        return std::nullopt;
    return entry->second;
}

Contracts::StageBoxRunResults StageBoxService::TryConsumeRunResults()
{
    Contracts::StageBoxRunResults taken;
    taken.BoxId = _runBoxId;
    // The box id is cleared even without results, and a second call gets an empty answer, so one
    // run's boxes are handed over once.
    _runBoxId = 0;
    if (_runResults.empty())
        return taken;
    taken.HasResults = true;
    taken.Results = std::move(_runResults);
    _runResults.clear();
    return taken;
}

bool StageBoxService::IsSpecialModeRunning() const
{
    return !Contracts::CurrentRunRules().StageBoxesDrop;
}

void StageBoxService::OnBossWaveCleared(const BossWaveClearedMessage& message)
{
    if (IsSpecialModeRunning())
        return;
    auto drop = _drops.find({message.StageId, message.WaveIndex});
    if (drop == _drops.end())
        return;
    const auto row = drop->second;
    // A zero chance leaves before the roll, so it draws no random number.
    if (DailyAcquiredCount() >= _dailyLimit || row.ChancePercent <= 0)
        return;
    if (_rng.Range(0, ChanceResolution) >= ChanceThreshold(row.ChancePercent))
        return;
    GrantBoxes(row.RandomBoxId, row.Count);
}

void StageBoxService::ApplyDayChange()
{
    auto today = _time.DateTimeUtcNow().ToString("yyyy-MM-dd");
    if (_data->LastResetDate == today)
        return;
    _data->LastResetDate = today;
    _data->DailyAcquiredCount = 0;
    _dataService.SaveData<StageBoxData>();
}

void StageBoxService::GrantBoxes(std::int32_t boxId, std::int32_t requestedCount)
{
    ApplyDayChange();
    // At least one box is asked for, then cut to what is left of the day: with a limit of 5 and 4
    // acquired, a request for 3 gives 1; with 5 acquired it gives 0 and nothing is granted.
    auto count = std::min(std::max(requestedCount, 1), _dailyLimit - _data->DailyAcquiredCount);
    if (count < 1)
        return;
    // Counted and saved before the grant, so boxes are not handed out uncounted; a grant that
    // fails still uses up the allowance.
    _data->DailyAcquiredCount += count;
    _dataService.SaveData<StageBoxData>();
    std::vector<RandomBoxOpenResult> results;
    if (!WalletRewardCommandDispatcher::TryGrantRandomBox(boxId, count, results))
        return;
    _runBoxId = boxId;
    // Appended, since several boss waves of a run may drop boxes; the box id kept is that of the
    // latest grant.
    _runResults.insert(_runResults.end(), results.begin(), results.end());
    _messageBroker.Publish(StageBoxAcquiredMessage{
        .BoxId = boxId, .Count = count, .DailyCount = _data->DailyAcquiredCount, .DailyLimit = _dailyLimit});
    _toastService.Show(_localization.Get(LocalizationKeys::ToastStageBoxAcquired, std::array{Engine::FormatArg(count)}),
                       ToastDuration);
}

} // namespace Quellmark
