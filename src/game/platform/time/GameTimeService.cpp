/*
 * Combines the stored speed step, the allowed limit, the battle flag and the held pause keys into
 * one engine time scale. Methods that change the step, the battle flag or the pauses finish in
 * ApplyTimeScale, which works the scale out again from the whole state. It reads the multiplier
 * from `_speedMultiplier`, so a method that moves the step sets that field through MultiplierOf
 * first.
 */
#include "game/platform/time/GameTimeService.h"

#include "engine/async/Loop.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/IGameSettingsModel.h"

#include <algorithm>

namespace Quellmark {

GameTimeService::GameTimeService(IGameSettingsModel& settingsModel,
                                 std::function<std::int32_t()> maxAllowedStepProvider,
                                 Tavrik::Services::IMessageBrokerService* messageBroker)
    : _settingsModel(settingsModel)
    , _maxAllowedStepProvider(std::move(maxAllowedStepProvider))
    , _messageBroker(messageBroker)
{
    if (_messageBroker)
        _messageBroker->Subscribe<MembershipStatusChangedMessage>({this, &GameTimeService::OnMembershipStatusChanged});
    const std::int32_t stored = _settingsModel.SpeedStepIndex().Value();
    // Brings a stored index back into the table: with two steps, 5 becomes 1 and -1 becomes 0.
    const std::int32_t clamped = std::clamp(stored, 0, SpeedStepCount() - 1);
    if (clamped != stored)
        _settingsModel.SpeedStepIndex().SetValue(clamped);
    // The allowed limit caps the multiplier here, not the stored step: a stored 1 under a limit of
    // 0 runs at 1.0 and stays stored as 1.
    _speedMultiplier.SetValue(MultiplierOf(clamped));
    _isPaused.SetValue(false);
    ApplyTimeScale();
}

GameTimeService::~GameTimeService()
{
    // Screens that hold this service may outlive the broker at shutdown; ending the lifetime is enough,
    // since the broker passes over a subscriber whose owner has ended.
    _lifetime.End();
    // What comes after this service (a restart to the title) starts at normal speed.
    if (auto* loop = Engine::Loop::TryCurrent())
        loop->SetTimeScale(1.0f);
}

Tavrik::DataExtensions::ObservableField<std::int32_t>& GameTimeService::SpeedStepIndex()
{
    return _settingsModel.SpeedStepIndex();
}

std::int32_t GameTimeService::MaxAllowedStepIndex() const
{
    std::int32_t allowed = _maxAllowedStepProvider ? _maxAllowedStepProvider() : SpeedStepCount() - 1;
    // A limit gained during the battle raises the result, a lost one does not lower it: snapshot 1
    // and provider 0 still give 1.
    if (_isGameplayActive)
        allowed = std::max(allowed, _runMaxStepSnapshot);
    return std::clamp(allowed, 0, SpeedStepCount() - 1);
}

float GameTimeService::MultiplierOf(std::int32_t step) const
{
    const std::int32_t index = std::min(std::clamp(step, 0, SpeedStepCount() - 1), MaxAllowedStepIndex());
    return SpeedSteps[static_cast<std::size_t>(index)];
}

void GameTimeService::ApplyTimeScale()
{
    float scale = 1.0f;
    if (_isPaused.Value())
        scale = 0.0f;
    else if (_isGameplayActive)
        scale = _speedMultiplier.Value();
    if (auto* loop = Engine::Loop::TryCurrent())
        loop->SetTimeScale(scale);
}

void GameTimeService::SetSpeedStep(std::int32_t index)
{
    index = std::clamp(index, 0, MaxAllowedStepIndex());
    if (index == _settingsModel.SpeedStepIndex().Value())
        return;
    _settingsModel.SpeedStepIndex().SetValue(index);
    _settingsModel.SpeedStepUserSelected().SetValue(true);
    _speedMultiplier.SetValue(MultiplierOf(index));
    _settingsModel.Save();
    ApplyTimeScale();
}

void GameTimeService::CycleSpeed()
{
    std::int32_t next = _settingsModel.SpeedStepIndex().Value() + 1;
    // Under a limit of 0, the step after 0 wraps straight back to 0 and SetSpeedStep changes
    // nothing.
    if (next > MaxAllowedStepIndex())
        next = 0;
    SetSpeedStep(next);
}

void GameTimeService::RefreshSpeedLimit()
{
    const std::int32_t allowed = MaxAllowedStepIndex();
    const std::int32_t stored = _settingsModel.SpeedStepIndex().Value();
    // A step above the limit is lowered in any case, but a raise needs a player who has not picked
    // a step: stored 0 under limit 1 becomes 1 before such a choice and stays 0 after it.
    if (stored > allowed || (!_settingsModel.SpeedStepUserSelected().Value() && stored < allowed))
    {
        _settingsModel.SpeedStepIndex().SetValue(allowed);
        _settingsModel.Save();
    }
    // Worked out again even when the stored step stays, since the limit alone can change the
    // multiplier.
    _speedMultiplier.SetValue(MultiplierOf(_settingsModel.SpeedStepIndex().Value()));
    ApplyTimeScale();
}

void GameTimeService::SetGameplayActive(bool active)
{
    if (active == _isGameplayActive)
        return;
    // Read while `_isGameplayActive` still has its old value, so at a battle's start
    // MaxAllowedStepIndex takes the current limit and leaves the previous snapshot out.
    _runMaxStepSnapshot = active ? MaxAllowedStepIndex() : 0;
    _isGameplayActive = active;
    ApplyTimeScale();
}

void GameTimeService::PromoteToMaxAllowed()
{
    const std::int32_t allowed = MaxAllowedStepIndex();
    // Raises even a step the player picked, without marking the new one as the player's choice,
    // and does not lower one.
    if (_settingsModel.SpeedStepIndex().Value() < allowed)
    {
        _settingsModel.SpeedStepIndex().SetValue(allowed);
        _settingsModel.Save();
    }
    _speedMultiplier.SetValue(MultiplierOf(_settingsModel.SpeedStepIndex().Value()));
    ApplyTimeScale();
}

void GameTimeService::RequestPause(const void* key)
{
    // A key is held once however often it is requested, so a single release frees it.
    if (!key || std::find(_pauseKeys.begin(), _pauseKeys.end(), key) != _pauseKeys.end())
        return;
    _pauseKeys.push_back(key);
    _isPaused.SetValue(true);
    ApplyTimeScale();
}

void GameTimeService::ReleasePause(const void* key)
{
    auto found = std::find(_pauseKeys.begin(), _pauseKeys.end(), key);
    if (!key || found == _pauseKeys.end())
        return;
    _pauseKeys.erase(found);
    _isPaused.SetValue(!_pauseKeys.empty());
    ApplyTimeScale();
}

void GameTimeService::ReleaseAllPauses()
{
    if (_pauseKeys.empty())
        return;
    _pauseKeys.clear();
    _isPaused.SetValue(false);
    ApplyTimeScale();
}

void GameTimeService::OnMembershipStatusChanged(const MembershipStatusChangedMessage&)
{
    RefreshSpeedLimit();
}

} // namespace Quellmark
