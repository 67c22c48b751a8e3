/*
 * Builds the language sync, the platform sign-in and the account service on top of the data and
 * server stack, and hands them to the binder. Order matters: the sign-in is made first because the
 * account service takes it as a dependency. Most parts of the stack are passed on as shared
 * pointers that own the whole stack but point at one part, so it lives as long as any of them.
 */
#include "game/meta/account/AccountInstaller.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/account/AccountService.h"
#include "game/platform/auth/LocalSignInSheet.h"
#include "game/platform/auth/PlatformAuthProvider.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerLanguageSyncService.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerSyncDataService.h"

namespace Quellmark {

using Contracts::Resolved;
using Tavrik::Services::MainInstaller;

// The stack must not be null, since it is dereferenced at once.
void AccountInstaller::Install(const AccountInstallerDependencies& context)
{
    auto& bind = context.Binder;
    const auto& stack = context.DataAndServer;
    // Not bound: it lives through its observation of the current language.
    auto languageSync =
        bind.Keep(std::make_shared<Server::ServerLanguageSyncService>(stack->Server(), stack->Session()));
    // The localization service is dereferenced here, so it has to be bound before this installer
    // runs. Further down it is merely optional.
    languageSync->Initialize(*Resolved<ILocalizationService>());

    // The sign-in goes through the local stand-in: this machine has no account picker of a phone,
    // and no browser that could lead an Apple sign-in back into the game.
    auto sheet = bind.Keep(std::make_shared<LocalSignInSheet>(std::make_shared<LocalSignInIdentities>(context.Folder)));
    // One sheet fills both roles, GoogleKit and Browser, so both sign-ins share the same local
    // identities.
    auto auth = bind.BindService<IPlatformAuthProvider>(
        std::make_shared<PlatformAuthProvider>(PlatformAuthProvider::Dependencies{
            .ServerService = std::shared_ptr<const Server::IServerService>(stack, &stack->Server()),
            .ServerBaseUrl = stack->BaseUrl(),
            .GoogleKit = sheet,
            .Browser = sheet,
            .GoogleWebClientId = std::string(LocalSignInSheet::WebClientId),
        }));
    // Services taken with ResolveOrNull may be absent, and the account service tests them before
    // use. PersistGate is a bare pointer into the stack; the shared pointers beside it keep its
    // target alive.
    bind.BindService<IAccountService>(std::make_shared<AccountService>(AccountService::Dependencies{
        .Server = std::shared_ptr<Server::IServerService>(stack, &stack->Server()),
        .Session = std::shared_ptr<Server::IServerSession>(stack, &stack->Session()),
        .Sync = std::shared_ptr<Server::IServerSaveSyncService>(stack, &stack->Sync()),
        .Auth = auth,
        .RewardGranter = MainInstaller::ResolveOrNull<IRewardGranter>(),
        .Data = std::shared_ptr<Tavrik::Services::IDataService>(stack, &stack->Data()),
        .PersistGate = &stack->Batching(),
        .Toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>(),
        .Ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>(),
        .Localization = MainInstaller::ResolveOrNull<ILocalizationService>(),
        .Broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>(),
        .DeviceData = std::shared_ptr<Tavrik::Services::IDataService>(stack, &stack->Batching()),
        .RestartToTitleAsync = context.RestartToTitleAsync,
        .QuitApp = context.QuitApp,
    }));
}

} // namespace Quellmark
