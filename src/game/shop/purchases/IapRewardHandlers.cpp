#include "game/shop/purchases/IapRewardHandlers.h"

#include "engine/core/Error.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/rewards/RewardGranter.h"

namespace Quellmark::Shop {
namespace {

template <typename T>
T& Required(T* service, const char* name)
{
    if (!service)
        throw Engine::ArgumentNullError(name);
    return *service;
}

} // namespace

Engine::Task<bool> CurrencyRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.RewardType == StageRewardType::None || config.Amount <= 0)
        co_return false;
    _granter->Grant(config.RewardType, config.Amount);
    co_return true;
}

Engine::Task<bool> EntitlementRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.EntitlementKey.empty() || config.DurationDays <= 0)
        co_return false;
    _entitlements->GrantEntitlement(config.EntitlementKey, config.DurationDays);
    co_return true;
}

StaminaPackageIapRewardHandler::StaminaPackageIapRewardHandler(IStaminaModel* stamina, IRewardGranter* granter)
    : _stamina(Required(stamina, "stamina"))
    , _granter(Required(granter, "granter"))
{}

Engine::Task<bool> StaminaPackageIapRewardHandler::HandleAsync(IapProductConfig)
{
    RewardAmounts rewards;
    rewards.reserve(2);
    if (const auto stamina = _stamina.StaminaPackageStaminaAmount(); stamina > 0)
        rewards[StageRewardType::Stamina] = stamina;
    if (const auto tickets = _stamina.StaminaPackageSkillTicketAmount(); tickets > 0)
        rewards[StageRewardType::UnidentifiedSkill] = tickets;
    if (!rewards.empty())
        _granter.GrantAll(rewards);
    _stamina.RecordStaminaPackagePurchase();
    co_return true;
}

} // namespace Quellmark::Shop
