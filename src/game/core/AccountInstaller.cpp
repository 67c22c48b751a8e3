// The account group: the server-facing services, the sign-in and the account, a new player's
// starting state and the review prompt.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IRedDotService.h"
#include "game/core/CompositionParts.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/migrations/NewUserStateInitializer.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/account/AccountService.h"
#include "game/meta/notices/NoticeService.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/meta/skills/SkillCollectionService.h"
#include "game/meta/units/UnitCollectionService.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/auth/LocalSignInSheet.h"
#include "game/platform/auth/PlatformAuthProvider.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/platform/review/StoreReviewService.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerLanguageSyncService.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/ui/kit/feedback/ToastService.h"
#include "game/ui/lobby/review/ReviewPromptPopupOpener.h"
#include "game/ui/lobby/review/StandInInAppReviewKit.h"

namespace Quellmark::Core::Composition {

void InstallAccount(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    const auto& stack = context.DataAndServer;
    bind.BindHeld<Server::IServerService>(std::shared_ptr<Server::IServerService>(stack, &stack->Server()));
    bind.BindHeld<Server::IServerSaveSyncService>(
        std::shared_ptr<Server::IServerSaveSyncService>(stack, &stack->Sync()));
    InstallNotices(context, parts);

    // Not bound: it lives through its observation of the current language.
    auto languageSync =
        bind.Keep(std::make_shared<Server::ServerLanguageSyncService>(stack->Server(), stack->Session()));
    languageSync->Initialize(*Resolved<ILocalizationService>());

    // The sign-in goes through the local stand-in: this machine has no account picker of a phone,
    // and no browser that could lead an Apple sign-in back into the game.
    auto sheet = bind.Keep(std::make_shared<LocalSignInSheet>(std::make_shared<LocalSignInIdentities>(context.Folder)));
    auto auth = bind.BindService<IPlatformAuthProvider>(
        std::make_shared<PlatformAuthProvider>(PlatformAuthProvider::Dependencies{
            .ServerService = std::shared_ptr<const Server::IServerService>(stack, &stack->Server()),
            .ServerBaseUrl = stack->BaseUrl(),
            .GoogleKit = sheet,
            .Browser = sheet,
            .GoogleWebClientId = std::string(LocalSignInSheet::WebClientId),
        }));
    bind.BindService<IAccountService>(std::make_shared<AccountService>(AccountService::Dependencies{
        .Server = std::shared_ptr<Server::IServerService>(stack, &stack->Server()),
        .Session = std::shared_ptr<Server::IServerSession>(stack, &stack->Session()),
        .Sync = std::shared_ptr<Server::IServerSaveSyncService>(stack, &stack->Sync()),
        .Auth = auth,
        .RewardGranter = MainInstaller::ResolveOrNull<IRewardGranter>(),
        .Wallet = MainInstaller::ResolveOrNull<IWalletModel>(),
        .Toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>(),
        .Ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>(),
        .Localization = MainInstaller::ResolveOrNull<ILocalizationService>(),
        .Broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>(),
        .DeviceData = std::shared_ptr<Tavrik::Services::IDataService>(stack, &stack->Batching()),
        .RestartToTitleAsync = context.RestartToTitleAsync,
        .QuitApp = context.QuitApp,
    }));

    // Last of all, once every service it grants through is bound.
    ApplyNewUserState(context, parts);
}

void InstallNotices(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    // The read and silenced marks live in the device's preferences; without them there are no notices.
    if (context.Preferences == nullptr)
        return;
    auto notices = bind.BindService<INoticeService>(std::make_shared<NoticeService>(
        context.DataAndServer->Server(), TryResolvedPointer<Contracts::IRedDotService>(),
        NoticeReadPrefs(*context.Preferences),
        NoticeAlertStopTodayPrefs(*context.Preferences, TryResolvedPointer<Tavrik::Services::ITimeService>()),
        NoticeLinkOpener(context.Links)));
    bind.BindHeld<INoticePopupActions>(std::shared_ptr<INoticePopupActions>(notices));
}

void ApplyNewUserState(const Context& context, Parts& parts)
{
    // A first start gives the starting units and skills through their collections.
    auto* analytics = TryResolvedPointer<IAnalyticsService>();
    NewUserStateInitializer::ApplyIfNeeded(
        *context.Configs, DataOf(context), *parts.Stamina, *Resolved<IUnitCollectionService>(),
        Resolved<IGameSessionModel>()->SkillInventory(), Resolved<ISkillCollectionService>().get(),
        Resolved<ICommandService<WalletModel>>().get(), [analytics] {
            if (analytics)
                analytics->LogFirstOpen();
        });
}

void InstallReviewPrompt(const Context& context, Parts& parts)
{
    // After the new player's starting skills are in: holding them is no moment to ask about.
    auto& bind = parts.Binder;
    auto reviewPopup = bind.Keep(std::make_shared<Ui::ReviewPromptPopupOpener>());
    bind.BindService<IReviewPromptService>(std::make_shared<ReviewPromptService>(
        DataOf(context), *Resolved<Tavrik::Services::ITimeService>(), reviewPopup.get(), *Resolved<IUserProfileModel>(),
        *Resolved<IGameSessionModel>()));
    // This machine has no store: a plainly labelled message stands in for the store's review window.
    auto reviewKit = bind.Keep(std::make_shared<Ui::StandInInAppReviewKit>());
    bind.BindService<IStoreReviewService>(
        std::make_shared<StoreReviewService>(*reviewKit, context.Links, context.StoreUrl));
}

} // namespace Quellmark::Core::Composition
