/*
 * Builds the trait service from the given dependencies and the resolved ones, binds it as
 * ITraitService, then builds the effects on top of it and ties them to slot changes. The models,
 * toasts, localization and red dots are dereferenced as they are resolved, so they have to be
 * bound before Install runs.
 */
#include "game/meta/traits/TraitsInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/traits/TraitEffectService.h"
#include "game/meta/traits/TraitService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

std::shared_ptr<TraitEffectService> TraitsInstaller::Install(const TraitsInstallerDependencies& context)
{
    using Contracts::Resolved;
    auto& bind = context.Binder;
    auto traits = bind.BindService<ITraitService>(std::make_shared<TraitService>(
        context.Configs, context.Data, context.MessageBroker, context.Units, *Resolved<IUserProfileModel>(),
        *Resolved<IWalletModel>(), *Resolved<Tavrik::Services::Commands::ICommandService<WalletModel>>(),
        *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
        *Resolved<Contracts::IRedDotService>(), context.Rng));

    // The slot changes reach the service itself, under the Ark mode's wrapper.
    auto effects = bind.Keep(std::make_shared<TraitEffectService>(Contracts::SafeConfigs<TraitConfig>(context.Configs),
                                                                  traits.get(), &context.Units));
    // The lambda holds a plain pointer, so the subscription does not keep the effects alive. Slots
    // opened inside the service's constructor are announced before this line, but the effects are
    // created after that.
    context.MessageBroker.Subscribe<TraitSlotsChangedMessage>(
        {effects.get(), [effects = effects.get()](const TraitSlotsChangedMessage&) { effects->Invalidate(); }});
    return effects;
}

} // namespace Quellmark
