/*
 * Creates the newbie training service, binds it and starts it, provided the pass service, the
 * red-dot service and the stages are all there. If one is missing nothing is bound, so users of
 * the training must cope with its absence.
 */
#include "game/meta/newbie/NewbieTrainingInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITimeService.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/meta/newbie/NewbieTrainingService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::SafeConfigs;
using Contracts::TryResolvedPointer;

void NewbieTrainingInstaller::Install(const NewbieTrainingInstallerDependencies& context)
{
    // The newbie training adds its points to the newbie pass; without the passes it is left out.
    auto* passes = TryResolvedPointer<Contracts::IPassService>();
    auto* trainingDots = TryResolvedPointer<Contracts::IRedDotService>();
    if (passes && trainingDots && context.Stages)
    {
        // Time, toasts and localization are dereferenced at once, so they must be bound before
        // this runs; the persist gate may be null.
        auto training =
            context.Binder.BindService<Contracts::INewbieTrainingService>(std::make_shared<NewbieTrainingService>(
                SafeConfigs<NewbieTrainingQuestConfig>(context.Configs), *passes, *context.Stages,
                context.MessageBroker, context.Data, *Resolved<Tavrik::Services::ITimeService>(), *trainingDots,
                *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
                TryResolvedPointer<IDataPersistGate>()));
        // Started only after binding, because starting can already publish messages and set red
        // dots.
        training->Initialize();
    }
}

} // namespace Quellmark
