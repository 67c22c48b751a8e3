/*
 * Picks the add command for a reward kind in one switch and runs it on the service that holds that
 * currency. Run and RunArk turn a sent command into the true that TryGrant hands back, so the
 * answer says that a command was executed, not that a balance changed. Random boxes take a
 * separate path, through a service looked up on each call.
 */
#include "game/data/rewards/WalletRewardCommandDispatcher.h"

#include "framework/services/MainInstaller.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/commands/WalletCommands.h"

namespace Quellmark {
namespace {

// Command needs an Amount field that a designated initialiser can set; its other fields, if it has
// them, keep their defaults.
template <typename Command>
bool Run(Tavrik::Services::Commands::ICommandService<WalletModel>& wallet, std::int32_t amount)
{
    wallet.ExecuteCommand(Command{.Amount = amount});
    return true;
}

// The Ark currencies share one command and differ by Type. Type is set before Amount because
// designated initialisers must follow the order of declaration.
bool RunArk(Tavrik::Services::Commands::ICommandService<ArkWalletModel>* arkWallet, ArkCurrencyType type,
            std::int32_t amount)
{
    if (!arkWallet)
        return false;
    arkWallet->ExecuteCommand(AddArkCurrencyCommand{.Type = type, .Amount = amount});
    return true;
}

} // namespace

bool WalletRewardCommandDispatcher::TryGrant(
    Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommandService,
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>* arkWalletCommandService, StageRewardType type,
    std::int32_t amount)
{
    auto& wallet = walletCommandService;
    switch (type)
    {
    case StageRewardType::Gold: return Run<AddGoldCommand>(wallet, amount);
    case StageRewardType::Gem: return Run<AddGemCommand>(wallet, amount);
    case StageRewardType::UnidentifiedSkill: return Run<AddUnidentifiedSkillCommand>(wallet, amount);
    case StageRewardType::ReinforcementStone: return Run<AddReinforcementStoneCommand>(wallet, amount);
    case StageRewardType::RelicKey: return Run<AddRelicKeyCommand>(wallet, amount);
    case StageRewardType::ResearchReset: return Run<AddResearchResetCommand>(wallet, amount);
    case StageRewardType::ResonanceStone: return Run<AddResonanceStoneCommand>(wallet, amount);
    case StageRewardType::SkinRankUpStone: return Run<AddSkinRankUpStoneCommand>(wallet, amount);
    case StageRewardType::SkinPassToken: return Run<AddSkinPassTokenCommand>(wallet, amount);
    case StageRewardType::ArkGold: return RunArk(arkWalletCommandService, ArkCurrencyType::ArkGold, amount);
    case StageRewardType::ArkGem: return RunArk(arkWalletCommandService, ArkCurrencyType::ArkGem, amount);
    case StageRewardType::ArkRareKey: return RunArk(arkWalletCommandService, ArkCurrencyType::ArkRareKey, amount);
    case StageRewardType::ArkEpicKey: return RunArk(arkWalletCommandService, ArkCurrencyType::ArkEpicKey, amount);
    // Runs on the main wallet, unlike the four Ark kinds above, so it is granted even when the Ark
    // service is null.
    case StageRewardType::ArkCore: return Run<AddArkCoreCommand>(wallet, amount);
    case StageRewardType::SkinRankUpStoneWeapon: return Run<AddSkinRankUpStoneWeaponCommand>(wallet, amount);
    case StageRewardType::TraitReroll: return Run<AddTraitRerollCommand>(wallet, amount);
    case StageRewardType::TraitRerollPremium: return Run<AddTraitRerollPremiumCommand>(wallet, amount);
    // A kind without a case runs no command and answers false, which leaves the caller free to
    // handle it elsewhere.
    default: return false;
    }
}

bool WalletRewardCommandDispatcher::TryGrantRandomBox(std::int32_t randomBoxId, std::int32_t boxCount,
                                                      std::vector<RandomBoxOpenResult>& results)
{
    // Emptied before the checks, so an early false does not leave the results of an earlier call
    // behind.
    results.clear();
    if (randomBoxId <= 0 || boxCount <= 0)
        return false;
    auto boxes = Tavrik::Services::MainInstaller::TryResolve<IRandomBoxService>();
    // The first test asks whether the lookup gave anything, the second whether what it holds is
    // null; the order matters because the second dereferences the first.
    if (!boxes || !*boxes)
        return false;
    return (*boxes)->Open(randomBoxId, boxCount, results);
}

} // namespace Quellmark
