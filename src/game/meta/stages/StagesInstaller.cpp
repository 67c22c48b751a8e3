#include "game/meta/stages/StagesInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/meta/stages/StageBannerService.h"
#include "game/meta/stages/StageService.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::TryResolvedPointer;

std::shared_ptr<Contracts::IStageService> StagesInstaller::Install(const StagesInstallerDependencies& context)
{
    auto& bind = context.Binder;
    auto stages = bind.BindService<Contracts::IStageService>(std::make_shared<StageService>(
        context.Configs.get(), context.Data, *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
        *Resolved<Tavrik::Services::IMessageBrokerService>(), TryResolvedPointer<Contracts::IRedDotService>()));
    bind.BindService<Contracts::IStageBannerService>(
        std::make_shared<StageBannerService>(*stages, context.Configs.get()));
    return stages;
}

} // namespace Quellmark
