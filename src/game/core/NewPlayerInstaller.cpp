// What comes once the account is bound: a new player's starting state, given through several features'
// services, and the review prompt, whose platform services take the lobby's popup opener and a stand-in
// for the store's review window, which no platform installer may name.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/ITimeService.h"
#include "game/core/CompositionParts.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/migrations/NewUserStateInitializer.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/platform/review/StoreReviewService.h"
#include "game/server/DataAndServerStack.h"
#include "game/ui/lobby/review/ReviewPromptPopupOpener.h"
#include "game/ui/lobby/review/StandInInAppReviewKit.h"

namespace Quellmark::Core::Composition {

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
