#pragma once

#include "engine/core/DateTime.h"
#include "framework/FrameworkForward.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/BattleSettingsConfigs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

struct StaminaData;

// Stamina as the lobby shows it: the amount held, the time to the next point and to the daily reset, the
// recharges left today with the next gem price, and whether the stamina package can be bought.
class IStaminaModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStaminaModel> Declared{"Quellmark.Data", "IStaminaModel"};
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    virtual ~IStaminaModel() = default;

    virtual Field<std::int32_t>& Current() = 0;
    virtual std::int32_t Max() const = 0;
    virtual Field<float>& RecoveryRemainingSeconds() = 0;
    virtual Field<float>& DailyResetRemainingSeconds() = 0;
    virtual Field<std::int32_t>& AdRechargeRemainingCount() = 0;
    virtual Field<std::int32_t>& DiamondRechargeRemainingCount() = 0;
    virtual bool IsAdRechargeAvailable() const = 0;
    // On the first check of a new UTC day, zeroes the day's recharge counts; true when it did.
    virtual bool ApplyDailyResetIfNeeded() = 0;
    virtual bool IsDiamondRechargeAvailable() const = 0;
    virtual Field<std::int32_t>& DiamondRechargeCost() = 0;
    virtual std::int32_t AdRechargeMaxPerDay() const = 0;
    virtual std::int32_t DiamondRechargeMaxPerDay() const = 0;
    virtual std::int32_t AdRechargeAmount() const = 0;
    virtual std::int32_t DiamondRechargeAmount() const = 0;
    virtual Field<bool>& StaminaPackageAvailable() = 0;
    virtual const std::string& StaminaPackageProductId() const = 0;
    virtual std::int32_t StaminaPackageStaminaAmount() const = 0;
    virtual std::int32_t StaminaPackageSkillTicketAmount() const = 0;
    virtual void RecordStaminaPackagePurchase() = 0;
    virtual void RefreshStaminaPackageAvailability() = 0;
};

// Stamina over its save record and rules row. Building it applies what was regained while the game was
// closed; while the game runs the stamina service ticks it, and the stamina commands alone change the
// amount.
class StaminaModel final : public IStaminaModel
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StaminaModel> Declared{"Quellmark.Data", "StaminaModel"};
    using CapBonus = std::function<std::int32_t()>;

    StaminaModel(Tavrik::Services::IDataService& dataService, const StaminaConfig& config,
                 const Tavrik::Services::ITimeService& timeService, CapBonus capBonus = {});
    StaminaModel(const StaminaModel&) = delete;
    StaminaModel& operator=(const StaminaModel&) = delete;

    Field<std::int32_t>& Current() override { return _current; }
    std::int32_t Max() const override { return EffectiveMax(); }
    // The configured maximum plus a positive cap bonus.
    std::int32_t EffectiveMax() const;
    Field<float>& RecoveryRemainingSeconds() override { return _recoveryRemainingSeconds; }
    Field<float>& DailyResetRemainingSeconds() override { return _dailyResetRemainingSeconds; }
    Field<std::int32_t>& AdRechargeRemainingCount() override { return _adRechargeRemainingCount; }
    Field<std::int32_t>& DiamondRechargeRemainingCount() override { return _diamondRechargeRemainingCount; }
    bool IsAdRechargeAvailable() const override;
    // Without a daily limit gem recharges are never refused for the count.
    bool IsDiamondRechargeAvailable() const override;
    Field<std::int32_t>& DiamondRechargeCost() override { return _diamondRechargeCost; }
    std::int32_t AdRechargeMaxPerDay() const override { return _config.AdRechargeMaxPerDay; }
    std::int32_t DiamondRechargeMaxPerDay() const override { return _config.DiamondRechargeMaxPerDay; }
    std::int32_t AdRechargeAmount() const override { return _config.AdRechargeAmount; }
    std::int32_t DiamondRechargeAmount() const override { return _config.DiamondRechargeAmount; }
    Field<bool>& StaminaPackageAvailable() override { return _staminaPackageAvailable; }
    const std::string& StaminaPackageProductId() const override { return _config.IapProductId; }
    std::int32_t StaminaPackageStaminaAmount() const override { return _config.IapStaminaAmount; }
    std::int32_t StaminaPackageSkillTicketAmount() const override { return _config.IapSkillTicketAmount; }
    void RecordStaminaPackagePurchase() override;
    void RefreshStaminaPackageAvailability() override;

    // Copies the amount held into the record and saves it.
    void Save();
    void SetInitialStamina(std::int32_t amount);
    void RecordAdRechargeUsage();
    void RecordDiamondRechargeUsage();
    // The recovery interval starts over now; not saved here.
    void ResetRecoveryTimestamp();
    bool ApplyDailyResetIfNeeded() override;
    float CalculateDailyResetRemaining() const;
    float CalculateRecoveryRemaining() const;
    std::optional<Engine::DateTime> GetLastRecoveryTime() const;
    // The gem price of the next recharge after that many today; the last step repeats.
    std::int32_t DiamondRechargeCostFor(std::int32_t rechargesToday) const;
    const std::vector<std::int32_t>& DiamondRechargeCostSteps() const { return _costSteps; }

private:
    static std::optional<Engine::DateTime> ParseInstant(const std::string& text);
    static std::string WriteInstant(Engine::DateTime instant);

    void ApplyOfflineRecovery();
    bool IsPackageAvailableNow() const;
    std::int32_t HeldNow() const;

    StaminaConfig _config;
    std::vector<std::int32_t> _costSteps;
    Tavrik::Services::IDataService& _dataService;
    const Tavrik::Services::ITimeService& _timeService;
    CapBonus _capBonus;
    std::shared_ptr<StaminaData> _data;
    Engine::DateTime _lastCheckedDate;
    bool _built = false;

    Field<std::int32_t> _current;
    Field<float> _recoveryRemainingSeconds;
    Field<float> _dailyResetRemainingSeconds;
    Field<std::int32_t> _adRechargeRemainingCount;
    Field<std::int32_t> _diamondRechargeRemainingCount;
    Field<std::int32_t> _diamondRechargeCost;
    Field<bool> _staminaPackageAvailable;
};

} // namespace Quellmark
