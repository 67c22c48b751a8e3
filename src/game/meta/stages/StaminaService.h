#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IStaminaService.h"
#include "game/data/configs/BattleSettingsConfigs.h"

#include <memory>

namespace Quellmark {

class StaminaModel;
class WalletModel;

// Spends the battle cost, regains stamina over time while the game runs, sells refills for an ad or
// for gems within their daily limits, starts the stamina package's purchase, and tells when stamina
// will be full. The amount changes only through the stamina commands, gems only through the wallet's.
class StaminaService final : public IStaminaService, public std::enable_shared_from_this<StaminaService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StaminaService> Declared{"Quellmark", "StaminaService"};
    template <typename Model>
    using Commands = Tavrik::Services::Commands::ICommandService<Model>;

    // Ticks about once a real second from construction until Cleanup.
    StaminaService(StaminaModel& model, const StaminaConfig& config, Commands<StaminaModel>& staminaCommands,
                   Commands<WalletModel>& walletCommands, IWalletModel& wallet, Tavrik::Services::ITickService& tick,
                   const Tavrik::Services::ITimeService& time, Contracts::IToastService& toastService,
                   const ILocalizationService& localization);
    ~StaminaService() override;

    bool TrySpendForBattle() override;
    bool TryAdRecharge() override;
    bool TryDiamondRecharge() override;
    std::optional<Engine::DateTime> GetFullRecoveryTimeUtc() const override;
    Engine::Task<bool> TryPurchaseStaminaPackageAsync() override;
    std::string GetStaminaPackageLocalizedPrice() const override;

    // Stops the tick.
    void Cleanup();
    // One tick: the recovery step, then the daily-reset step.
    void OnTick(float deltaTime);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void RunRecoveryStep();
    void RunDailyResetStep();
    void ShowToast(std::string_view key);

    Engine::LifetimeToken _lifetime;
    StaminaModel& _model;
    StaminaConfig _config;
    Commands<StaminaModel>& _staminaCommands;
    Commands<WalletModel>& _walletCommands;
    IWalletModel& _wallet;
    Tavrik::Services::ITickService& _tick;
    const Tavrik::Services::ITimeService& _time;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localization;
    std::int64_t _lastPublishedResetSeconds = -1;
    bool _subscribed = false;
};

} // namespace Quellmark
