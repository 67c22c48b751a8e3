/*
 * Carries out the grant for each kind of product: a currency, a right, a pass track or the stamina
 * package. Each handler returns true once it has granted and false when the row cannot be used,
 * and the dispatcher hands that answer on. The checks come before the grant, so a refused row
 * changes nothing.
 */
#include "game/shop/purchases/IapRewardHandlers.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/configs/PassConfigs.h"
#include "game/platform/DevLog.h"

#include "game/data/models/StaminaModel.h"
#include "game/data/rewards/RewardGranter.h"
#include <string>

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

// A row needs a key and at least one day; zero or negative days are refused here, as
// GrantEntitlement does not check them itself.
Engine::Task<bool> EntitlementRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.EntitlementKey.empty() || config.DurationDays <= 0)
        co_return false;
    _entitlements->GrantEntitlement(config.EntitlementKey, config.DurationDays);
    co_return true;
}

PassIapRewardHandler::PassIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                           Contracts::IPassService* passes)
    : _configs(Required(configs, "configs"))
    , _passes(Required(passes, "passes"))
{}

Engine::Task<bool> PassIapRewardHandler::HandleAsync(IapProductConfig config)
{
    if (config.ProductId.empty())
    {
        DevLog::LogError("[PassIap] 상품 ID 누락 id=" + std::to_string(config.Id));
        co_return false;
    }
    // Tracks unlocked in another way are passed over even if they carry this product id. The
    // search stops at the first match, so one purchase opens one track.
    for (const auto& track : Contracts::SafeConfigs<PassTrackConfig>(_configs))
        if (track.UnlockMethod == PassUnlockMethod::Iap && track.IapProductId == config.ProductId)
        {
            _passes.GrantTrackUnlock(track.PassId, track.TrackIndex);
            co_return true;
        }
    DevLog::LogError("[PassIap] 패스 유료트랙 정의를 찾지 못함 productId=" + config.ProductId);
    co_return false;
}

StaminaPackageIapRewardHandler::StaminaPackageIapRewardHandler(IStaminaModel* stamina, IRewardGranter* granter)
    : _stamina(Required(stamina, "stamina"))
    , _granter(Required(granter, "granter"))
{}

Engine::Task<bool> StaminaPackageIapRewardHandler::HandleAsync(IapProductConfig)
{
    // Only amounts above zero are entered: 50 stamina and 0 tickets make a single entry.
    RewardAmounts rewards;
    rewards.reserve(2);
    if (const auto stamina = _stamina.StaminaPackageStaminaAmount(); stamina > 0)
        rewards[StageRewardType::Stamina] = stamina;
    if (const auto tickets = _stamina.StaminaPackageSkillTicketAmount(); tickets > 0)
        rewards[StageRewardType::UnidentifiedSkill] = tickets;
    if (!rewards.empty())
        _granter.GrantAll(rewards);
    // Recorded even when both amounts are zero and nothing was granted, and the purchase still
    // counts as handled.
    _stamina.RecordStaminaPackagePurchase();
    co_return true;
}

} // namespace Quellmark::Shop
