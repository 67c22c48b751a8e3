#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Quellmark {
class ArkWalletModel;
class WalletModel;
namespace Data::Ark {
struct ArkProgressData;
}
namespace Contracts {
class IArkRewardSubstitutor;
class IArkScheduleService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

// What the patrol is given; a missing one is an ArgumentNullError that names it. The ad-removal test
// may be empty: then the fast patrol shows as needing an ad.
struct ArkPatrolServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
    const Contracts::IArkScheduleService* ScheduleService = nullptr;
    const Contracts::IArkModuleService* ModuleService = nullptr;
    Tavrik::Services::Commands::ICommandService<WalletModel>* WalletCommands = nullptr;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>* ArkWalletCommands = nullptr;
    Contracts::IAdService* AdService = nullptr;
    Contracts::IArkRewardSubstitutor* RewardSubstitutor = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    std::function<bool()> IsAdRemoved;
};

// Keeps the patrol's two clocks in the Ark record: the start of the current accumulation, which a
// claim moves to now, dropping the unpaid part of an hour and anything past eight hours, and the start
// of the running charge interval, which a refill moves on by whole intervals. Both count from the
// season's start, not from the first visit.
class ArkPatrolService final : public IArkPatrolService, public std::enable_shared_from_this<ArkPatrolService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkPatrolService> Declared{"Quellmark.Ark", "ArkPatrolService"};
    static constexpr std::int32_t MaxAccumulationHoursValue = 8;
    static constexpr std::int32_t RewardIntervalHours = 1;
    static constexpr std::int32_t MaxFastChargesValue = 4;
    static constexpr float FastChargeIntervalHoursValue = 6.0f;
    static constexpr float MinFastChargeIntervalHours = 0.1f;
    static constexpr std::int32_t PatrolCooldownReductionIndex = 0;
    static constexpr std::int32_t PatrolMaxChargeBonusIndex = 1;
    static constexpr std::string_view AdPlacement = "ark_patrol_fast";
    static constexpr float ToastDuration = 1.0f;

    explicit ArkPatrolService(const ArkPatrolServiceDependencies& dependencies);
    ~ArkPatrolService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    std::int32_t MaxAccumulationHours() const override { return MaxAccumulationHoursValue; }
    std::int32_t MaxFastCharges() const override;
    float FastChargeIntervalHours() const override;
    bool IsFastAdRequired() const override;
    bool HasClaimableRewards() const override;
    void InitializeForSeason(Engine::DateTime seasonStartUtc) override;
    ArkPatrolStatus GetStatus() override;
    std::vector<ArkGrantedReward> CalculateAccumulatedRewards() const override;
    std::vector<ArkGrantedReward> CalculateHourlyRewards() const override;
    ArkPatrolClaimResult ClaimAccumulated() override;
    Engine::Task<ArkPatrolClaimResult> ExecuteFastAsync() override;
    void RefreshRedDot() override;

private:
    Data::Ark::ArkProgressData& Record() const;
    void Save() const;
    Engine::DateTime Now() const;
    const std::vector<ArkPatrolConfig>& Rows() const;
    Engine::TimeSpan AccumulatedTime(Engine::DateTime now) const;
    Engine::TimeSpan ChargeInterval() const;
    Engine::TimeSpan TimeUntilNextCharge(Engine::DateTime now) const;
    std::vector<ArkGrantedReward> BuildRewards(ArkPatrolType type, std::int32_t multiplier, std::int32_t stage) const;
    // The checks a claim and a fast patrol share; false after the toast of the first that fails.
    bool PassesCommonChecks() const;
    bool UpdateFastCharges(Engine::DateTime now);
    void SpendCharge(Engine::DateTime now);
    ArkPatrolClaimResult Grant(std::vector<ArkGrantedReward> rewards, bool isFast);
    void Toast(std::string_view key) const;

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _data;
    const Tavrik::Services::ITimeService& _time;
    const Contracts::IArkScheduleService& _schedule;
    const Contracts::IArkModuleService& _modules;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>& _arkWalletCommands;
    Contracts::IAdService& _ads;
    Contracts::IArkRewardSubstitutor& _substitutor;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService& _redDots;
    std::function<bool()> _isAdRemoved;

    mutable std::optional<std::vector<ArkPatrolConfig>> _rows;
    bool _isFastRunning = false;
};

} // namespace Quellmark::Modes
