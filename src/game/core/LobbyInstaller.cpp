// The lobby group: rewards, milestones, the profile, quests and boxes.
#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IPassService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/core/CompositionParts.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/events/LaunchingEventInstaller.h"
#include "game/meta/events/LaunchingEventService.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"
#include "game/meta/milestones/LobbyMilestoneService.h"
#include "game/meta/milestones/MilestonesInstaller.h"
#include "game/meta/newbie/NewbieTrainingInstaller.h"
#include "game/meta/newbie/NewbieTrainingService.h"
#include "game/meta/passes/PassesInstaller.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/profile/ProfileInstaller.h"
#include "game/meta/profile/ProfileService.h"
#include "game/meta/quests/DailyQuestService.h"
#include "game/meta/quests/QuestsInstaller.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/meta/relics/RelicService.h"
#include "game/meta/relics/ui/RelicDetailPopupOpener.h"
#include "game/meta/rewards/RewardsInstaller.h"
#include "game/meta/skills/ui/SkillDetailPopupOpener.h"
#include "game/meta/skins/SkinCatalogService.h"
#include "game/meta/skins/SkinShardService.h"
#include "game/meta/skins/ui/SkinDetailPopupOpener.h"
#include "game/meta/stages/StageBoxService.h"
#include "game/meta/stages/StageRewardService.h"
#include "game/meta/stages/StagesInstaller.h"
#include "game/meta/tutorial/TutorialGuardService.h"
#include "game/meta/tutorial/TutorialTargetRegistry.h"
#include "game/meta/units/UnitCollectionService.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/server/DataAndServerStack.h"
#include "game/shop/boxes/BoxesInstaller.h"
#include "game/shop/boxes/RandomBoxService.h"
#include "game/shop/boxes/ui/RandomBoxDetailPopupOpener.h"
#include "game/shop/charge/CurrencyChargeNavigator.h"
#include "game/shop/lobby/LobbyShopInstaller.h"
#include "game/shop/lobby/ShopService.h"
#include "game/ui/battle/gameover/GameOverAdRewardLimitService.h"
#include "game/ui/battle/gameover/GameOverInstaller.h"
#include "game/ui/kit/feedback/ToastService.h"
#include "game/ui/lobby/units/UnitDetailPopupOpener.h"
#include "game/ui/tutorial/TutorialWorldFollowService.h"

namespace Quellmark::Core::Composition {

void InstallRewards(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();

    const MilestonesInstallerDependencies milestones{
        .Binder = bind,
        .Configs = *context.Configs,
        .Data = DataOf(context),
        .Stages = *parts.Stages,
        .MessageBroker = broker,
        .RedDots = redDots,
        .Units = TryResolvedPointer<IUnitCollectionService>(),
    };
    auto milestoneProgress = MilestonesInstaller::KeepProgress(milestones);
    auto granter = RewardsInstaller::Install({.Binder = bind});
    MilestonesInstaller::Install(milestones, *milestoneProgress, *granter);

    ProfileInstaller::Install({
        .Binder = bind,
        .Configs = *context.Configs,
        .Profile = *parts.Profile,
        .Server = context.DataAndServer->Server(),
        .Sync = &context.DataAndServer->Sync(),
        .Granter = *granter,
        .RedDots = redDots,
    });
}

void InstallShopsAndEvents(const Context& context, Parts& parts)
{
    auto& bind = parts.Binder;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    if (parts.Stages)
        PassesInstaller::Install(
            {.Binder = bind, .Configs = context.Configs, .Data = DataOf(context), .Stages = *parts.Stages});
    QuestsInstaller::Install(
        {.Binder = bind, .Configs = *context.Configs, .Data = DataOf(context), .MessageBroker = broker});
    NewbieTrainingInstaller::Install({.Binder = bind,
                                      .Configs = *context.Configs,
                                      .Data = DataOf(context),
                                      .MessageBroker = broker,
                                      .Stages = parts.Stages.get()});
    LaunchingEventInstaller::Install({.Binder = bind,
                                      .Configs = *context.Configs,
                                      .Data = DataOf(context),
                                      .MessageBroker = broker,
                                      .Stages = parts.Stages.get()});
    const StagesInstallerDependencies stages{.Binder = bind, .Configs = context.Configs, .Data = DataOf(context)};
    StagesInstaller::InstallRewards(stages);
    Ui::GameOverInstaller::Install({.Binder = bind, .Data = DataOf(context)});
    LobbyShopInstaller::Install(
        {.Binder = bind, .Configs = *context.Configs, .Data = DataOf(context), .MessageBroker = broker});
    BoxesInstaller::Install({.Binder = bind, .Configs = *context.Configs});
    StagesInstaller::InstallBoxes(stages);
    bind.BindService<Contracts::IUnitDetailPopup>(std::make_shared<Ui::UnitDetailPopupOpener>());
    bind.BindService<Contracts::IRandomBoxDetailPopup>(std::make_shared<Ui::RandomBoxDetailPopupOpener>());
    bind.BindService<Contracts::ISkillDetailPopup>(std::make_shared<Ui::SkillDetailPopupOpener>());
    bind.BindService<Contracts::ISkinDetailPopup>(std::make_shared<Ui::SkinDetailPopupOpener>());
    bind.BindService<Contracts::IRelicDetailPopup>(std::make_shared<Ui::RelicDetailPopupOpener>());
}

} // namespace Quellmark::Core::Composition
