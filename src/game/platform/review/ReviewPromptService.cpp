/*
 * Keeps a saved record of prompt moments and decides when one may be spent on showing the popup.
 * Slot changes, level changes and the gacha notice all run through MarkPending, which stores a
 * moment as pending. TryShowAsync checks IsEligible, turns one pending moment into a fired one
 * with Consume, saves, and then awaits the popup. Each moment therefore goes from untouched to
 * pending to fired and does not come back.
 */
#include "game/platform/review/ReviewPromptService.h"

#include "engine/core/DateTime.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IReviewPromptPopup.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/records/AccountRecords.h"

#include <utility>

namespace Quellmark {

ReviewPromptService::ReviewPromptService(Tavrik::Services::IDataService& dataService,
                                         const Tavrik::Services::ITimeService& timeService, IReviewPromptPopup* popup,
                                         IUserProfileModel& profileModel, IGameSessionModel& gameSession)
    : _dataService(dataService)
    , _timeService(timeService)
    , _popup(popup)
    , _profileModel(profileModel)
    , _gameSession(gameSession)
    , _data(DataServiceExtensions::GetOrLoadData<ReviewPromptData>(dataService))
{
    // `_data` has to be loaded before either handler is attached, since InvokeObserve can reach
    // MarkPending while this constructor still runs.
    _gameSession.SkillInventory().OnSlotChanged().Add({this, &ReviewPromptService::OnSlotChanged});
    // A save loaded past the target level makes its moment pending at once.
    _profileModel.Level().InvokeObserve({this, &ReviewPromptService::OnLevelChanged});
}

ReviewPromptService::~ReviewPromptService()
{
    Dispose();
}

void ReviewPromptService::Dispose()
{
    // The exchange lets the first call alone through, so after an early Dispose the destructor no
    // longer touches the models, which may be gone by then.
    if (std::exchange(_disposed, true))
        return;
    _gameSession.SkillInventory().OnSlotChanged().RemoveOwner(this);
    _profileModel.Level().StopObserving({this, &ReviewPromptService::OnLevelChanged});
}

void ReviewPromptService::NotifyGachaGrade6FirstAcquired()
{
    MarkPending(&ReviewPromptData::GachaGrade6Pending, &ReviewPromptData::GachaGrade6Fired);
}

void ReviewPromptService::OnSlotChanged(SkillId skillId, SkillSlotState slot)
{
    // A slot change that leaves a count of 0 is no gain.
    if (skillId.Grade == PromptSkillGrade && slot.Count > 0)
        MarkPending(&ReviewPromptData::InGameGrade6Pending, &ReviewPromptData::InGameGrade6Fired);
}

void ReviewPromptService::OnLevelChanged(const std::int32_t&, const std::int32_t& level)
{
    // At or above the target, so a jump from level 3 to 5 counts too.
    if (level >= TargetLevel)
        MarkPending(&ReviewPromptData::Level4Pending, &ReviewPromptData::Level4Fired);
}

void ReviewPromptService::MarkPending(bool ReviewPromptData::* pending, bool ReviewPromptData::* fired)
{
    if ((*_data).*pending || (*_data).*fired)
        return;
    (*_data).*pending = true;
    Save();
}

bool ReviewPromptService::IsEligible(ReviewPromptTrigger trigger) const
{
    if (_data->IsPermanentlyDismissed)
        return false;
    if (_data->LastPromptUtcBinary != 0)
    {
        const auto last = Engine::DateTime::FromBinary(_data->LastPromptUtcBinary);
        // Exactly seven days is enough, six days and 23 hours is not. A clock set back before the
        // last prompt gives a negative span and also refuses.
        if (_timeService.DateTimeUtcNow() - last < Engine::TimeSpan::FromDays(MinIntervalDays))
            return false;
    }
    switch (trigger)
    {
    case ReviewPromptTrigger::AfterSkillGacha: return _data->GachaGrade6Pending;
    case ReviewPromptTrigger::Lobby: return _data->InGameGrade6Pending || _data->Level4Pending;
    }
    return false;
}

Engine::Task<bool> ReviewPromptService::TryShowAsync(ReviewPromptTrigger trigger)
{
    if (_popup == nullptr || !IsEligible(trigger))
        co_return false;
    Consume(trigger);
    // Stored before anything shows, so that a crash in the popup cannot bring the prompt back at once.
    _data->LastPromptUtcBinary = _timeService.DateTimeUtcNow().ToBinary();
    // One save stores the spent moment and the prompt time together.
    Save();
    co_await _popup->ShowAsync();
    co_return true;
}

void ReviewPromptService::Consume(ReviewPromptTrigger trigger)
{
    if (trigger == ReviewPromptTrigger::AfterSkillGacha)
    {
        // IsEligible has already found this moment pending, so it is cleared without another look.
        _data->GachaGrade6Pending = false;
        _data->GachaGrade6Fired = true;
    }
    else if (_data->InGameGrade6Pending)
    {
        // One lobby prompt uses one moment; a level moment behind it waits for a later visit.
        _data->InGameGrade6Pending = false;
        _data->InGameGrade6Fired = true;
    }
    else if (_data->Level4Pending)
    {
        _data->Level4Pending = false;
        _data->Level4Fired = true;
    }
}

void ReviewPromptService::MarkRated()
{
    // Spares a second write once the prompts have already ended.
    if (_data->IsPermanentlyDismissed)
        return;
    _data->IsPermanentlyDismissed = true;
    Save();
}

void ReviewPromptService::Save()
{
    _dataService.SaveData<ReviewPromptData>();
}

} // namespace Quellmark
