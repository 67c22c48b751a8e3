// The models group: the profile, cosmetics, battle session and wallets with their command services, then
// the side modes' run states, the profile frames' effects behind the Ark gate, and stamina.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "game/core/CompositionParts.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/profile/ProfileFrameEffectService.h"
#include "game/modes/ark/ArkInstaller.h"
#include "game/modes/horde/HordeInstaller.h"

namespace Quellmark::Core::Composition {

// Each model is built first, then bound twice: behind a command service for its own type and under
// its interface. The broker and the time service must already be bound. The session is returned as
// its concrete type, which the interface binding alone would not give the caller.
std::shared_ptr<GameSessionModel> InstallModels(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& data = DataOf(context);
    auto& configs = *context.Configs;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    const auto& server = context.DataAndServer->Server();

    // Also kept in `parts`, because InstallRewards needs the concrete profile later.
    auto profile = parts.Profile = std::make_shared<UserProfileModel>(data, configs);
    // Applied before either binding, so whoever resolves the profile finds the server's nickname
    // and change count already in it.
    profile->ApplyServerProfile(server.LastNickname(), server.LastNicknameChangeCount());
    // The command service is handed the model itself, not a shared pointer, so ownership stays
    // with the pointers given to `parts` and the binder.
    bind.BindService<ICommandService<UserProfileModel>>(
        std::make_shared<CommandService<UserProfileModel>>(*profile, broker));
    bind.BindService<IUserProfileModel>(profile);

    auto cosmetics = std::make_shared<ProfileCosmeticModel>(data, configs, *Resolved<Tavrik::Services::ITimeService>());
    bind.BindService<ICommandService<ProfileCosmeticModel>>(
        std::make_shared<CommandService<ProfileCosmeticModel>>(*cosmetics, broker));
    bind.BindService<IProfileCosmeticModel>(cosmetics);

    // Built from the player config alone; the other models here take the player's stored data.
    auto session = std::make_shared<GameSessionModel>(configs.GetConfig<PlayerConfig>());
    bind.BindService<ICommandService<GameSessionModel>>(
        std::make_shared<CommandService<GameSessionModel>>(*session, broker));
    bind.BindService<IGameSessionModel>(session);

    auto wallet = std::make_shared<WalletModel>(data);
    bind.BindService<ICommandService<WalletModel>>(std::make_shared<CommandService<WalletModel>>(*wallet, broker));
    bind.BindService<IWalletModel>(wallet);

    auto arkWallet = std::make_shared<ArkWalletModel>(data);
    bind.BindService<ICommandService<ArkWalletModel>>(
        std::make_shared<CommandService<ArkWalletModel>>(*arkWallet, broker));
    bind.BindService<IArkWalletModel>(arkWallet);
    return session;
}

// Runs after InstallModels, since the frame effects below resolve the cosmetics that it binds.
void InstallModeStates(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& time = *Resolved<Tavrik::Services::ITimeService>();
    Modes::ArkInstaller::BindSessionState(bind);
    Modes::HordeInstaller::BindSessionState(bind);
    // The effects are handed to the binder to keep rather than bound under an interface here; the
    // Ark installer then receives them by reference and decides how they are reached.
    auto frames = bind.Keep(std::make_shared<ProfileFrameEffectService>(
        *context.Configs, *Resolved<IProfileCosmeticModel>(), time, broker));
    Modes::ArkInstaller::BindProfileFrameEffects(bind, *frames);
    Modes::ArkInstaller::BindSeasonAndRunRows({.Binder = bind, .Configs = *context.Configs},
                                              context.DataAndServer->Server());

    // No membership raises the cap yet.
    auto stamina = std::make_shared<StaminaModel>(DataOf(context), context.Configs->GetConfig<StaminaConfig>(), time);
    bind.BindService<ICommandService<StaminaModel>>(std::make_shared<CommandService<StaminaModel>>(*stamina, broker));
    bind.BindService<IStaminaModel>(stamina);
    // The concrete model stays in `parts` for later installers, beside the interface that everyone
    // else resolves.
    parts.Stamina = stamina;
}

} // namespace Quellmark::Core::Composition
