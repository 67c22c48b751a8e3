#include "game/server/ServerCurrencyApplier.h"

#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/server/IServerSaveSyncService.h"

#include <algorithm>
#include <limits>

namespace Quellmark::Server::ServerCurrencyApplier {

const std::array<WalletKey, 13>& WalletKeys()
{
    static const std::array<WalletKey, 13> keys{{
        {"gold", &IWalletModel::Gold, StageRewardType::Gold},
        {"gem", &IWalletModel::Gem, StageRewardType::Gem},
        {"relickey", &IWalletModel::RelicKey, StageRewardType::RelicKey},
        {"unidentifiedskill", &IWalletModel::UnidentifiedSkill, StageRewardType::UnidentifiedSkill},
        {"reinforcementstone", &IWalletModel::ReinforcementStone, StageRewardType::ReinforcementStone},
        {"researchreset", &IWalletModel::ResearchReset, StageRewardType::ResearchReset},
        {"resonancestone", &IWalletModel::ResonanceStone, StageRewardType::ResonanceStone},
        {"skinrankupstone", &IWalletModel::SkinRankUpStone, StageRewardType::SkinRankUpStone},
        {"skinrankupstoneweapon", &IWalletModel::SkinRankUpStoneWeapon, StageRewardType::SkinRankUpStoneWeapon},
        {"skinpasstoken", &IWalletModel::SkinPassToken, StageRewardType::SkinPassToken},
        {"arkcore", &IWalletModel::ArkCore, StageRewardType::ArkCore},
        {"traitreroll", &IWalletModel::TraitReroll, StageRewardType::TraitReroll},
        {"traitrerollpremium", &IWalletModel::TraitRerollPremium, StageRewardType::TraitRerollPremium},
    }};
    return keys;
}

bool IsWalletType(StageRewardType type)
{
    const auto& keys = WalletKeys();
    return std::any_of(keys.begin(), keys.end(), [type](const WalletKey& key) { return key.RewardType == type; });
}

void ApplyIfPresent(const Engine::JsonObject& currency, std::string_view key, IWalletModel::Balance& field)
{
    const Engine::JsonValue* value = currency.Find(key);
    if (!value || !value->IsNumber())
        return;
    const double number = value->AsDouble();
    constexpr double Low = std::numeric_limits<std::int32_t>::min();
    constexpr double High = std::numeric_limits<std::int32_t>::max();
    field.SetValue(value->IsInteger()
                       ? static_cast<std::int32_t>(std::clamp<std::int64_t>(value->AsInt64(), INT32_MIN, INT32_MAX))
                       : static_cast<std::int32_t>(std::clamp(number, Low, High)));
}

void Apply(const Engine::JsonValue* updatedUserCurrencyData, const RewardAmounts* grantMap, IWalletModel& walletModel,
           IRewardGranter& rewardGranter)
{
    if (!updatedUserCurrencyData || !updatedUserCurrencyData->IsObject())
    {
        if (grantMap)
            rewardGranter.GrantAll(*grantMap);
        return;
    }
    for (const WalletKey& key : WalletKeys())
        ApplyIfPresent(updatedUserCurrencyData->AsObject(), key.ServerKey, (walletModel.*key.Field)());
    walletModel.Save();

    if (!grantMap || grantMap->empty())
        return;
    RewardAmounts rest;
    for (const auto& [type, amount] : *grantMap)
        if (!IsWalletType(type))
            rest[type] = amount;
    if (!rest.empty())
        rewardGranter.GrantAll(rest);
}

// The wallet goes together with every table still waiting for its push: what the change that moved the
// wallet wrote beside it (a purchase's item, a reward's claim) is never left behind for a push that a
// game killed in the meantime would not make.
Engine::Task<bool> StoreWalletFirstAsync(IServerSaveSyncService& sync, Engine::CancellationToken cancellation)
{
    sync.MarkDirty(Tavrik::Services::TypeKey::Of<WalletData>());
    return sync.SaveImmediateAsync(std::nullopt, false, true, std::move(cancellation));
}

} // namespace Quellmark::Server::ServerCurrencyApplier
