/*
 * Counts the day's ad claims in a saved record that also holds the UTC date of its last reset.
 * RemainingCount, CanClaim and RegisterClaim first run ResetIfNewDay, so even a mere question can
 * reset the count and save.
 */
#include "game/ui/battle/gameover/GameOverAdRewardLimitService.h"

#include "engine/core/DateTime.h"
#include "framework/services/IDataService.h"
#include "framework/services/ITimeService.h"
#include "game/data/records/PurchaseRecords.h"

#include <algorithm>

namespace Quellmark::Ui {

GameOverAdRewardLimitService::GameOverAdRewardLimitService(Tavrik::Services::IDataService& data,
                                                           Tavrik::Services::ITimeService& time)
    : _data(data)
    , _time(time)
    , _record(data.LoadData<GameOverAdRewardData>())
{}

void GameOverAdRewardLimitService::ResetIfNewDay()
{
    const std::string today = _time.DateTimeUtcNow().ToString("yyyy-MM-dd");
    if (today == _record->LastResetDate)
        return;
    _record->LastResetDate = today;
    _record->DailyClaimCount = 0;
    _data.SaveData<GameOverAdRewardData>();
}

std::int32_t GameOverAdRewardLimitService::RemainingCount()
{
    ResetIfNewDay();
    return std::max(0, DailyLimitConst - _record->DailyClaimCount);
}

bool GameOverAdRewardLimitService::CanClaim()
{
    ResetIfNewDay();
    return _record->DailyClaimCount < DailyLimitConst;
}

// Does not check the limit, so callers ask CanClaim first. Without the reset beforehand, a day's
// first claim would be added to the old count and then wiped.
void GameOverAdRewardLimitService::RegisterClaim()
{
    ResetIfNewDay();
    _record->DailyClaimCount += 1;
    _data.SaveData<GameOverAdRewardData>();
}

} // namespace Quellmark::Ui
