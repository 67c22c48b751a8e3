/*
 * Routes each reward by its type: the wallets are tried first, then the profile, the stamina or a
 * ticket service. GrantAll sends a whole map through the same routing inside one persist batch.
 */
#include "game/data/rewards/RewardGranter.h"

#include "framework/services/MainInstaller.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/contracts/ILuckyMinionService.h"
#include "game/data/rewards/WalletRewardCommandDispatcher.h"

namespace Quellmark {

RewardGranter::RewardGranter(Commands<UserProfileModel>& profileCommands, Commands<WalletModel>& walletCommands,
                             Commands<StaminaModel>& staminaCommands, IDataPersistGate* persistGate,
                             Commands<ArkWalletModel>* arkWalletCommands)
    : _profileCommands(profileCommands)
    , _walletCommands(walletCommands)
    , _staminaCommands(staminaCommands)
    , _persistGate(persistGate)
    , _arkWalletCommands(arkWalletCommands)
{}

void RewardGranter::Grant(StageRewardType type, std::int32_t amount)
{
    if (type == StageRewardType::None || amount <= 0)
        return;
    // A true result ends the grant here, so a reward that a wallet took does not reach the switch
    // and get granted twice.
    if (WalletRewardCommandDispatcher::TryGrant(_walletCommands, _arkWalletCommands, type, amount))
        return;

    using Tavrik::Services::MainInstaller;
    switch (type)
    {
    case StageRewardType::Experience: _profileCommands.ExecuteCommand(AddExperienceCommand{.Amount = amount}); break;
    case StageRewardType::Stamina: _staminaCommands.ExecuteCommand(AddStaminaCommand{.Amount = amount}); break;
    case StageRewardType::HordeTicket:
        // Both the lookup result and the service pointer in it are tested; if either is empty, no
        // tickets are added.
        if (auto horde = MainInstaller::TryResolve<IHordeService>(); horde && *horde)
            (*horde)->AddTickets(amount);
        break;
    case StageRewardType::LuckyMinionTicket:
        if (auto luckyMinion = MainInstaller::TryResolve<ILuckyMinionService>(); luckyMinion && *luckyMinion)
            (*luckyMinion)->AddTickets(amount);
        break;
    // A type that neither the wallets nor a case above takes is ignored.
    default: break;
    }
}

void RewardGranter::GrantAll(const RewardAmounts& rewards)
{
    if (rewards.empty())
        return;
    // Named so that it lives until the function returns and spans the whole loop; a temporary
    // would end with this statement.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    // By position over a copy: a grant may reach code that changes the caller's map.
    const RewardAmounts entries = rewards;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& [type, amount] = *(entries.begin() + static_cast<std::ptrdiff_t>(i));
        Grant(type, amount);
    }
}

} // namespace Quellmark
