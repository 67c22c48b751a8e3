/*
 * Builds the tutorial's services, binds them to their interfaces and wires them into the step
 * runner and the director. The target registry comes first among the parts that share it: the
 * pointer and the world-follow service are both made with it, so a placeholder that one registers
 * can be found by the other. The runner is made once the overlays exist, and the director last,
 * from the progress, the runner and the sequences. The tick, command and session services are
 * resolved rather than made, so they must be bound before this runs.
 */
#include "game/ui/tutorial/TutorialInstaller.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/TickService.h"
#include "game/battle/skills/GachaForceResultBuffer.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/contracts/tutorial/IActionBarVisibilityService.h"
#include "game/contracts/tutorial/ISkillGachaForceResultService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/meta/skills/gacha/SkillGachaForceResultBuffer.h"
#include "game/meta/tutorial/ActionBarVisibilityService.h"
#include "game/meta/tutorial/TutorialDirectorService.h"
#include "game/meta/tutorial/TutorialProgressService.h"
#include "game/meta/tutorial/TutorialSequenceProvider.h"
#include "game/meta/tutorial/TutorialSignalService.h"
#include "game/meta/tutorial/TutorialStepRunner.h"
#include "game/meta/tutorial/TutorialTargetRegistry.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/platform/time/GameTimeService.h"
#include "game/ui/tutorial/TutorialDialogService.h"
#include "game/ui/tutorial/TutorialHighlightService.h"
#include "game/ui/tutorial/TutorialPointerService.h"
#include "game/ui/tutorial/TutorialWorldFollowService.h"

namespace Quellmark {

using Contracts::Resolved;
using Contracts::SafeConfigs;
using Contracts::TryResolvedPointer;
using Tavrik::Services::Commands::ICommandService;

std::shared_ptr<TutorialStepRunner> TutorialInstaller::Install(const TutorialInstallerDependencies& context)
{
    auto& bind = context.Binder;
    // Dereferenced at once, so the tick service has to be there already; the highlight and the
    // world-follow service are both made with it.
    auto& tick = *Resolved<Tavrik::Services::ITickService>();
    auto* guard = context.Guard;
    auto highlight = bind.BindService<ITutorialHighlightService>(std::make_shared<TutorialHighlightService>(tick));
    // Made here, bound after the world-follow service.
    auto progress = std::make_shared<TutorialProgressService>(context.Data);
    // One registry for the pointer, the world-follow service and the runner. The pointer service
    // keeps only a reference to it, so the registry must outlive that service.
    auto targets = std::make_shared<TutorialTargetRegistry>();
    auto signals = std::make_shared<TutorialSignalService>();
    auto pointer = std::make_shared<TutorialPointerService>(*targets);
    auto dialog = std::make_shared<TutorialDialogService>(TutorialDialogService::DefaultTypeIntervalSeconds,
                                                          TutorialDialogService::DefaultAdvanceLockSeconds);

    // Both row sets are fetched into locals because they are moved into the provider below, and
    // they aren't usable here after that.
    auto sequenceRows = SafeConfigs<TutorialSequenceConfig>(*context.Configs);
    auto speakerRows = SafeConfigs<TutorialSpeakerConfig>(*context.Configs);
    auto sequences = bind.BindService<ITutorialSequenceProvider>(std::make_shared<TutorialSequenceProvider>(
        std::move(sequenceRows), std::move(speakerRows), TryResolvedPointer<ILocalizationService>()));
    bind.BindService<IGachaForceResultService>(std::make_shared<GachaForceResultBuffer>());
    // Bound before the runner is made, because the runner's services look this interface up again
    // for SkillGachaResults.
    bind.BindService<Contracts::ISkillGachaForceResultService>(std::make_shared<SkillGachaForceResultBuffer>());
    auto visibility =
        bind.BindService<Contracts::IActionBarVisibilityService>(std::make_shared<ActionBarVisibilityService>());
    // The camera may be null, as it is without a battle; the service then counts the whole view of
    // the world camera as on screen.
    auto follow = bind.BindService<Contracts::ITutorialWorldFollowService>(
        std::make_shared<TutorialWorldFollowService>(*targets, tick, context.Camera));
    bind.BindService<Contracts::ITutorialProgressService>(progress);
    bind.BindService<Contracts::ITutorialTargetRegistry>(targets);
    bind.BindService<Contracts::ITutorialSignalService>(signals);
    bind.BindService<ITutorialPointerService>(pointer);
    bind.BindService<ITutorialDialogService>(dialog);

    // The waves, the forced results and the unit collection come after the battle is made.
    auto runner = std::make_shared<TutorialStepRunner>(TutorialStepRunnerServices{
        .Highlight = highlight.get(),
        .Pointer = pointer.get(),
        .Dialog = dialog.get(),
        .Signals = signals.get(),
        .Targets = targets.get(),
        .GameTime = TryResolvedPointer<IGameTimeService>(),
        .ActionBarVisibility = visibility.get(),
        .DrawResults = nullptr,
        .Waves = nullptr,
        .BattleCommands = Resolved<ICommandService<GameSessionModel>>().get(),
        .Configs = context.Configs.get(),
        .GameSession = Resolved<IGameSessionModel>().get(),
        .Guard = guard,
        .WorldFollow = follow.get(),
        .SkillGachaResults = TryResolvedPointer<Contracts::ISkillGachaForceResultService>(),
        .UnitCollection = nullptr,
    });
    bind.BindService<ITutorialStepRunner>(runner);
    // The director comes last because it needs the finished progress, runner and sequences. It
    // gets the same guard as the runner, so both work with one guard state.
    bind.BindService<Contracts::ITutorialDirectorService>(std::make_shared<TutorialDirectorService>(
        *progress, *runner, sequences.get(), guard, TryResolvedPointer<IAnalyticsService>()));
    return runner;
}

} // namespace Quellmark
