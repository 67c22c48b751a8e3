#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/JsonValue.h"
#include "game/contracts/GameForward.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"

#include <array>
#include <string_view>

namespace Quellmark::Server {

// Applies the balances that the server answers after it granted or charged something: each one
// replaces the local balance (it is not added to it), without data commands or change messages.
// What the answer's rewards hold beyond the wallet currencies is granted locally.
namespace ServerCurrencyApplier {

using BalanceOf = IWalletModel::Balance& (IWalletModel::*)();

struct WalletKey
{
    std::string_view ServerKey;
    BalanceOf Field;
    StageRewardType RewardType;
};

// The 13 wallet keys of the server, in the order in which they are applied.
const std::array<WalletKey, 13>& WalletKeys();
bool IsWalletType(StageRewardType type);

// The 13 balances of the wallet, in the order of WalletKeys.
using Balances = std::array<std::int32_t, 13>;
Balances BalancesOf(IWalletModel& walletModel);

// `updatedUserCurrencyData` may be absent or not an object: then the whole grant map is granted
// locally. The wallet is saved whenever an object came. `storedBefore`, the wallet that the server held
// when the call went out, when the wallet has moved since and the call held its pushes back: what moved
// here since is kept on top of the server's balances, which never saw it.
void Apply(const Engine::JsonValue* updatedUserCurrencyData, const RewardAmounts* grantMap, IWalletModel& walletModel,
           IRewardGranter& rewardGranter, const Balances* storedBefore = nullptr);
void ApplyIfPresent(const Engine::JsonObject& currency, std::string_view key, IWalletModel::Balance& field);

// Puts the wallet's table on the server before a call whose answer carries balances, so that the
// server charges and grants against the balances the player has, and its answer loses no local gain
// or spend that had not been pushed yet. The tables that wait for their push go with it, in the same
// call. True when they are all stored.
Engine::Task<bool> StoreWalletFirstAsync(IServerSaveSyncService& sync, Engine::CancellationToken cancellation);

} // namespace ServerCurrencyApplier
} // namespace Quellmark::Server
