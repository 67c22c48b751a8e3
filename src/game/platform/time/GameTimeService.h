#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/platform/time/IGameTimeService.h"

#include <array>
#include <functional>
#include <vector>

namespace Quellmark {

class IGameSettingsModel;
struct MembershipStatusChangedMessage;

// Offers the battle speed in steps (normal and 1.7 times) up to what the membership and the ad speed
// boost allow, remembers the chosen step in the settings, and sets the engine's time scale: 0 while
// any pause is held, the step's multiplier during a battle, 1 outside. The limit taken when a battle
// starts holds until it ends, so a boost that expires does not slow the running battle.
class GameTimeService final : public IGameTimeService
{
public:
    static constexpr std::array<float, 2> SpeedSteps{1.0f, 1.7f};

    // `maxAllowedStepProvider` gives the highest step allowed now; without one every step is.
    // With a broker, every membership change refreshes the limit.
    GameTimeService(IGameSettingsModel& settingsModel, std::function<std::int32_t()> maxAllowedStepProvider,
                    Tavrik::Services::IMessageBrokerService* messageBroker);
    ~GameTimeService() override;
    GameTimeService(const GameTimeService&) = delete;
    GameTimeService& operator=(const GameTimeService&) = delete;

    Tavrik::DataExtensions::ObservableField<float>& SpeedMultiplier() override { return _speedMultiplier; }
    Tavrik::DataExtensions::ObservableField<std::int32_t>& SpeedStepIndex() override;
    Tavrik::DataExtensions::ObservableField<bool>& IsPaused() override { return _isPaused; }
    std::int32_t SpeedStepCount() const override { return static_cast<std::int32_t>(SpeedSteps.size()); }
    std::int32_t MaxAllowedStepIndex() const override;
    void SetSpeedStep(std::int32_t index) override;
    void CycleSpeed() override;
    void RefreshSpeedLimit() override;
    void SetGameplayActive(bool active) override;
    void PromoteToMaxAllowed() override;
    void RequestPause(const void* key) override;
    void ReleasePause(const void* key) override;
    void ReleaseAllPauses() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnMembershipStatusChanged(const MembershipStatusChangedMessage& message);
    float MultiplierOf(std::int32_t step) const;
    void ApplyTimeScale();

    IGameSettingsModel& _settingsModel;
    std::function<std::int32_t()> _maxAllowedStepProvider;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    std::vector<const void*> _pauseKeys;
    bool _isGameplayActive = false;
    std::int32_t _runMaxStepSnapshot = 0;
    Tavrik::DataExtensions::ObservableField<float> _speedMultiplier;
    Tavrik::DataExtensions::ObservableField<bool> _isPaused;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
