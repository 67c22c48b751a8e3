#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/meta/speedboost/IAdSpeedBoostService.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Quellmark {

class IGameTimeService;
struct AdSpeedBoostData;

// Runs the ad speed boost on the server-anchored UTC clock, so that it also runs out while the game is
// closed: one activation a UTC day, 1200 seconds each, counted down about once a real second. The
// battle speed service asks it how far the speed may go; when a boost ends it marks the membership
// popup for the lobby.
class AdSpeedBoostService final : public IAdSpeedBoostService, public std::enable_shared_from_this<AdSpeedBoostService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AdSpeedBoostService> Declared{"Quellmark",
                                                                                     "AdSpeedBoostService"};
    static constexpr std::int32_t DurationSecondsConst = 1200;
    static constexpr std::int32_t DailyLimitConst = 1;
    static constexpr std::int32_t BoostSpeedStepIndex = 1;
    static constexpr std::string_view DateFormat = "yyyy-MM-dd";
    static constexpr std::string_view Placement = "lobby_speed_boost";

    // Loads the saved record at once.
    AdSpeedBoostService(Tavrik::Services::IDataService& data, const Tavrik::Services::ITimeService& time,
                        Tavrik::Services::ITickService& tick, IGameTimeService& gameTime, Contracts::IAdService& ads,
                        Contracts::IToastService& toasts, const ILocalizationService& localization);
    ~AdSpeedBoostService() override;

    // Restores a saved boost (ending it when it ran out meanwhile) and starts the countdown.
    void Initialize();

    Tavrik::DataExtensions::ObservableField<float>& RemainingSeconds() override { return _remainingSeconds; }
    bool IsBoostActive() const override;
    std::int32_t MaxSpeedStepIndex() const override;
    std::int32_t DurationSeconds() const override { return DurationSecondsConst; }
    std::int32_t RemainingCountToday() const override;
    bool IsOfferable() const override;
    bool HasPendingExpiredMembershipPopup() const override;
    void ConsumeExpiredMembershipPopup() override;
    bool CanActivateToday() const override;
    Engine::Task<bool> TryWatchAdAndActivateAsync() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnTick(float);
    void UpdateRemaining();
    void EndBoost();
    void Activate();
    void Save();
    void Toast(std::string_view key);
    std::string TodayText() const;

    Tavrik::Services::IDataService& _data;
    const Tavrik::Services::ITimeService& _time;
    Tavrik::Services::ITickService& _tick;
    IGameTimeService& _gameTime;
    Contracts::IAdService& _ads;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    std::shared_ptr<AdSpeedBoostData> _record;
    Tavrik::DataExtensions::ObservableField<float> _remainingSeconds{0.0f};
    std::optional<Engine::DateTime> _activatedAt;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
