/*
 * Binds the navigator under its contract when a UI service can be resolved, and otherwise binds
 * nothing. The navigator holds references to the UI service, the message broker and the
 * localization, so all three must outlive it.
 */
#include "game/shop/charge/CurrencyChargeInstaller.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/ServiceBinder.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/shop/charge/CurrencyChargeNavigator.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

void CurrencyChargeInstaller::Install(const CurrencyChargeInstallerDependencies& context)
{
    if (auto* ui = TryResolvedPointer<Tavrik::UiService::IUiService>())
        context.Binder.BindService<Contracts::ICurrencyChargeNavigator>(
            std::make_shared<CurrencyChargeNavigator>(*ui, context.MessageBroker, *Resolved<ILocalizationService>()));
}

} // namespace Quellmark
