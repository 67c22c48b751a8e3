// The lobby group: the lobby's features in their order around the reward granter, and the openers of
// the detail popups that several of them open.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/core/CompositionParts.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/events/LaunchingEventInstaller.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"
#include "game/meta/milestones/MilestonesInstaller.h"
#include "game/meta/newbie/NewbieTrainingInstaller.h"
#include "game/meta/passes/PassesInstaller.h"
#include "game/meta/profile/ProfileInstaller.h"
#include "game/meta/quests/QuestsInstaller.h"
#include "game/meta/relics/ui/RelicDetailPopupOpener.h"
#include "game/meta/rewards/RewardsInstaller.h"
#include "game/meta/skills/ui/SkillDetailPopupOpener.h"
#include "game/meta/skins/ui/SkinDetailPopupOpener.h"
#include "game/meta/stages/StagesInstaller.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/horde/HordeInstaller.h"
#include "game/server/DataAndServerStack.h"
#include "game/shop/boxes/BoxesInstaller.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupOpener.h"
#include "game/shop/event/EventShopInstaller.h"
#include "game/shop/lobby/LobbyShopInstaller.h"
#include "game/ui/battle/gameover/GameOverInstaller.h"
#include "game/ui/lobby/units/UnitDetailPopupOpener.h"

namespace Quellmark::Core::Composition {

// Dereferences `parts.Stages` and `parts.Profile` without a test, so both must be filled before
// this runs; InstallModels fills the profile. The message broker must be bound by then too.
void InstallRewards(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    // Red dots are optional: the pointer may be null and goes on as it is to the milestones and
    // the profile, while the broker is required and goes on as a reference.
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();

    // One set of dependencies serves both milestone steps below, so the progress and the features
    // built on it work from the same configs, player data and stages. `Units` may be null when no
    // unit collection is bound.
    const MilestonesInstallerDependencies milestones{
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = DataOf(context),
        .Stages = *parts.Stages,
        .MessageBroker = broker,
        .RedDots = redDots,
        .Units = TryResolvedPointer<IUnitCollectionService>(),
    };
    // The milestones are installed in two steps: their progress is made here, ahead of the granter
    // and the boxes, and the rest follows once the granter exists.
    auto milestoneProgress = MilestonesInstaller::KeepProgress(milestones);
    auto granter = RewardsInstaller::Install({.Binder = bind});
    BoxesInstaller::Install({.Binder = bind, .Configs = *context.Configs});
    // Needs both results from above, the progress and the granter, so it can't move ahead of
    // either.
    MilestonesInstaller::Install(milestones, *milestoneProgress, *granter);
    LaunchingEventInstaller::Install({.Binder = bind,
                                      .Configs = *context.Configs,
                                      .Data = DataOf(context),
                                      .MessageBroker = broker,
                                      .Stages = parts.Stages.get()});

    // Takes the same profile object that InstallModels bound, with the server's nickname already
    // applied to it.
    ProfileInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Profile = *parts.Profile,
        .Server = context.DataAndServer->Server(),
        .Sync = &context.DataAndServer->Sync(),
        .Data = DataOf(context),
        .RedDots = redDots,
    });
}

// Unlike InstallRewards, this accepts a composition without stages: the passes are then left out
// and the newbie training receives a null pointer. The other installers here run either way.
void InstallShopsAndEvents(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    if (parts.Stages)
        PassesInstaller::Install(
            {.Binder = bind, .Configs = context.Configs, .Data = DataOf(context), .Stages = *parts.Stages});
    // The horde's part outside battle. Its run state is bound separately, by InstallModeStates.
    Modes::HordeInstaller::InstallOutgame(
        {.Binder = bind, .Configs = context.Configs, .Sync = &context.DataAndServer->Sync()},
        context.DataAndServer->Server());
    // The Ark's season lives in its mode, which the event shop may not name.
    auto* seasons = TryResolvedPointer<Modes::IArkSeasonService>();
    // With a season service bound, the function asks it afresh at each call, so a reward that
    // becomes pending after installation is still seen. It captures a bare pointer, which keeps
    // nothing alive, so the service must outlive the function's last call. Without a season
    // service the function is empty; calling an empty std::function throws std::bad_function_call,
    // so it has to be tested before use.
    Shop::EventShopInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = DataOf(context),
        .HasPendingArkSeasonReward =
            seasons ? std::function<bool()>([seasons] { return seasons->HasPendingSeasonReward(); })
                    : std::function<bool()>(),
    });
    LobbyShopInstaller::Install(
        {.Binder = bind, .Configs = *context.Configs, .Data = DataOf(context), .MessageBroker = broker});
    QuestsInstaller::Install(
        {.Binder = bind, .Configs = *context.Configs, .Data = DataOf(context), .MessageBroker = broker});
    NewbieTrainingInstaller::Install({.Binder = bind,
                                      .Configs = *context.Configs,
                                      .Data = DataOf(context),
                                      .MessageBroker = broker,
                                      .Stages = parts.Stages.get()});
    // Shared by the two stage steps, which stand on either side of the game-over installer: the
    // stage rewards go in before it and the stage boxes after it.
    const StagesInstallerDependencies stages{.Binder = bind, .Configs = context.Configs, .Data = DataOf(context)};
    StagesInstaller::InstallRewards(stages);
    Ui::GameOverInstaller::Install({.Binder = bind, .Data = DataOf(context)});
    StagesInstaller::InstallBoxes(stages);
    // The detail popups that several features open; the units' opener is the lobby's.
    bind.BindService<Contracts::IUnitDetailPopup>(std::make_shared<Ui::UnitDetailPopupOpener>());
    // These openers are built without arguments and bound under their contracts, so a feature that
    // opens a popup needs to know the contract alone and not the class behind it.
    bind.BindService<Contracts::IRandomBoxDetailPopup>(std::make_shared<Ui::RandomBoxDetailPopupOpener>());
    bind.BindService<Contracts::ISkillDetailPopup>(std::make_shared<Ui::SkillDetailPopupOpener>());
    bind.BindService<Contracts::ISkinDetailPopup>(std::make_shared<Ui::SkinDetailPopupOpener>());
    bind.BindService<Contracts::IRelicDetailPopup>(std::make_shared<Ui::RelicDetailPopupOpener>());
}

} // namespace Quellmark::Core::Composition
