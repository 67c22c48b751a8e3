/*
 * Brings the wallet in line with the balances in a server answer and hands the remaining rewards
 * to the granter. WalletKeys is the table behind this: each row ties a key of the answer to a
 * wallet field and a reward type, and Balances is indexed by its row order. A caller that wants to
 * keep local changes made during a call takes BalancesOf beforehand and passes it to Apply.
 */
#include "game/server/ServerCurrencyApplier.h"

#include "engine/core/Numbers.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/server/IServerSaveSyncService.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Quellmark::Server::ServerCurrencyApplier {

// A currency without a row here has its balance in the answer ignored, and its grant goes to the
// granter.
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

namespace {

// None for a missing key or a value that is no number, so that the caller leaves the field as it
// is instead of setting it to 0.
std::optional<std::int32_t> ReadBalance(const Engine::JsonObject& currency, std::string_view key)
{
    const Engine::JsonValue* value = currency.Find(key);
    if (!value || !value->IsNumber())
        return std::nullopt;
    if (value->IsInteger())
        return Engine::SaturateToInt32(value->AsInt64());
    return Engine::ToInt32Saturating(value->AsDouble());
}

} // namespace

Balances BalancesOf(IWalletModel& walletModel)
{
    Balances balances{};
    for (std::size_t i = 0; i < WalletKeys().size(); ++i)
        balances[i] = (walletModel.*WalletKeys()[i].Field)().Value();
    return balances;
}

void ApplyIfPresent(const Engine::JsonObject& currency, std::string_view key, IWalletModel::Balance& field)
{
    if (const std::optional<std::int32_t> balance = ReadBalance(currency, key))
        field.SetValue(*balance);
}

void Apply(const Engine::JsonValue* updatedUserCurrencyData, const RewardAmounts* grantMap, IWalletModel& walletModel,
           IRewardGranter& rewardGranter, const Balances* storedBefore)
{
    if (!updatedUserCurrencyData || !updatedUserCurrencyData->IsObject())
    {
        // With no balances to take over, the granter gets the whole map, wallet currencies
        // included.
        if (grantMap)
            rewardGranter.GrantAll(*grantMap);
        return;
    }
    for (std::size_t i = 0; i < WalletKeys().size(); ++i)
    {
        IWalletModel::Balance& field = (walletModel.*WalletKeys()[i].Field)();
        // Without a snapshot the server's balance replaces the field. With one, what changed here
        // since then is carried over: a snapshot of 100, a field now at 80 and a server balance of
        // 150 give 150 + 80 - 100 = 130. The sum is made in 64 bits, so it cannot overflow before
        // it is brought into the 32-bit range.
        if (!storedBefore)
            ApplyIfPresent(updatedUserCurrencyData->AsObject(), WalletKeys()[i].ServerKey, field);
        else if (const auto balance = ReadBalance(updatedUserCurrencyData->AsObject(), WalletKeys()[i].ServerKey))
            field.SetValue(Engine::SaturateToInt32(std::int64_t{*balance} + field.Value() - (*storedBefore)[i]));
    }
    walletModel.Save();

    if (!grantMap || grantMap->empty())
        return;
    // Wallet types are left to the balances set above; granting them as well would count them
    // twice.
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
    // Marked before the save is asked for: without a list, the save requests the dirty tables, and
    // the wallet has to be one of them.
    sync.MarkDirty(Tavrik::Services::TypeKey::Of<WalletData>());
    return sync.SaveImmediateAsync(std::nullopt, false, true, std::move(cancellation));
}

} // namespace Quellmark::Server::ServerCurrencyApplier
