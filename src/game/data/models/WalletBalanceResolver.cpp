/*
 * Looks up how much of a reward kind is held by sending the request to whoever keeps that count.
 * The two ticket kinds come from their mode services, found through the installer, and the
 * currencies from the wallet the caller passes in. Nothing is stored between calls, so each answer
 * is read afresh.
 */
#include "game/data/models/WalletBalanceResolver.h"

#include "framework/services/MainInstaller.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/contracts/ILuckyMinionService.h"
#include "game/data/models/WalletModel.h"

namespace Quellmark {

std::int32_t WalletBalanceResolver::GetBalance(IWalletModel* wallet, StageRewardType type)
{
    using Tavrik::Services::MainInstaller;
    // Tickets are settled before the wallet is checked, so a null wallet still gives a ticket
    // count.
    if (type == StageRewardType::LuckyMinionTicket)
    {
        auto luckyMinion = MainInstaller::TryResolve<ILuckyMinionService>();
        // Both the lookup result and the pointer it holds are tested, because the call goes
        // through both.
        return luckyMinion && *luckyMinion ? (*luckyMinion)->Tickets() : 0;
    }
    if (type == StageRewardType::HordeTicket)
    {
        auto horde = MainInstaller::TryResolve<IHordeService>();
        return horde && *horde ? (*horde)->GetRemainingChallengeCount() : 0;
    }
    if (!wallet)
        return 0;
    switch (type)
    {
    // Reads the live balance, so a change not yet saved counts: a record of 100 gold raised to 150
    // in play gives 150.
    case StageRewardType::Gold: return wallet->Gold().Value();
    case StageRewardType::Gem: return wallet->Gem().Value();
    case StageRewardType::UnidentifiedSkill: return wallet->UnidentifiedSkill().Value();
    case StageRewardType::ReinforcementStone: return wallet->ReinforcementStone().Value();
    case StageRewardType::RelicKey: return wallet->RelicKey().Value();
    case StageRewardType::ResearchReset: return wallet->ResearchReset().Value();
    case StageRewardType::ResonanceStone: return wallet->ResonanceStone().Value();
    case StageRewardType::SkinRankUpStone: return wallet->SkinRankUpStone().Value();
    case StageRewardType::SkinPassToken: return wallet->SkinPassToken().Value();
    case StageRewardType::ArkCore: return wallet->ArkCore().Value();
    case StageRewardType::SkinRankUpStoneWeapon: return wallet->SkinRankUpStoneWeapon().Value();
    case StageRewardType::TraitReroll: return wallet->TraitReroll().Value();
    case StageRewardType::TraitRerollPremium: return wallet->TraitRerollPremium().Value();
    // A new currency kind reads as 0 until it gets a case above.
    default: return 0;
    }
}

} // namespace Quellmark
