/*
 * Builds the game's services in one pass and binds them in the locator. Install creates a binder
 * and a Parts record that the group functions share: a group binds its services, leaves in Parts
 * what later groups need, and finds the rest in the locator or the context, so the sequence of
 * calls is itself a dependency order. The battle reaches the Horde and Ark modes through a table
 * of callbacks. Two language helpers stand apart from this pass and work on the settings model or
 * the saved records they are given.
 */
#include "game/core/ServiceInstaller.h"

#include <random>

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CoroutineService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/Pooling/PoolService.h"
#include "framework/services/PrivateSeeds.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "framework/ui/IUiService.h"
#include "game/battle/core/BattleInstaller.h"
#include "game/battle/core/CombatSessionCleanupRegistry.h"
#include "game/battle/preview/UnitCombatPreviewInstaller.h"
#include "game/battle/skills/GachaForceResultBuffer.h"
#include "game/battle/skills/IGachaForceResultService.h"
#include "game/battle/stats/DpsTrackingService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/waves/WaveService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/battle/IUnitStatsResolver.h"
#include "game/contracts/battle/IUnitSubSkillStatsResolver.h"
#include "game/contracts/battle/IUnitTapInfoService.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/contracts/shop/IIapCatalog.h"
#include "game/core/CompositionParts.h"
#include "game/core/TutorialBattleLinks.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/data/records/SettingsRecords.h"
#include "game/meta/account/AccountInstaller.h"
#include "game/meta/luckyminion/LuckyMinionInstaller.h"
#include "game/meta/mail/MailInstaller.h"
#include "game/meta/notices/NoticesInstaller.h"
#include "game/meta/ranking/RankingInstaller.h"
#include "game/meta/stages/StagesInstaller.h"
#include "game/meta/tutorial/TutorialGuardService.h"
#include "game/meta/tutorial/TutorialStepRunner.h"
#include "game/meta/weapons/WeaponsInstaller.h"
#include "game/modes/ark/ArkInstaller.h"
#include "game/modes/horde/HordeInstaller.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/shop/coupons/CouponsInstaller.h"
#include "game/states/RunModes.h"
#include "game/ui/battle/units/UnitTapInfoService.h"
#include "game/ui/kit/DecorativeRandom.h"
#include "game/ui/tutorial/TutorialInstaller.h"

namespace Quellmark::Core {

using namespace Composition;

// Moving a call here can break a later one without a compile error, since many links run through
// the locator or through Parts fields that stay null until their group has run. The session model
// comes from the models step but is returned after the last link is made.
std::shared_ptr<GameSessionModel> ServiceInstaller::Install(const Context& context)
{
    // The callback looks up the clean-up registry when it is called, not now, so the binder can be
    // made before the registry exists.
    Contracts::ServiceBinder binder(context.Lifetimes, &RegisterForCleanup);
    Parts parts(binder);
    // This and the Ark's record are locals that the battle callbacks capture by reference.
    const Modes::HordeInstallerDependencies horde{.Binder = binder, .Configs = context.Configs};
    const Modes::ArkInstallerDependencies ark{.Binder = binder, .Configs = *context.Configs};
    // The callbacks capture locals of this function by reference, so they may be called until
    // Install returns and must not be stored beyond it. Research and UnitSkillCollection are
    // callbacks rather than pointers because this table is filled before any group has run: a
    // pointer taken here would be null, while the callback reads Parts at the time of the call.
    const BattleInstallerDependencies battle{
        .Binder = binder,
        .Configs = context.Configs,
        .Board = context.Board,
        .Camera = context.Camera,
        .HitAreaOverlay = context.HitAreaOverlay,
        .BindModeUpgrades = [&horde] { Modes::HordeInstaller::InstallUpgrades(horde); },
        .WrapCritical =
            [&horde](std::shared_ptr<Contracts::ICriticalProvider> inner) {
                // The inner provider is moved in and the wrapper returned in its place, so the
                // caller must use the result from then on.
                return Modes::HordeInstaller::WrapCritical(horde, std::move(inner));
            },
        .WrapDamageProviders =
            [&ark](BattleDamageProviders& providers) {
                // Replaces the providers in place: the old one is moved into its wrapper, and the
                // wrapper takes its slot in the same struct. The critical wrapper also needs the
                // Ark's binder and configs; the others need just the provider they wrap.
                providers.Base = Modes::ArkInstaller::WrapBaseDamage(std::move(providers.Base));
                providers.Unit = Modes::ArkInstaller::WrapUnitMultiplier(std::move(providers.Unit));
                providers.Weapon = Modes::ArkInstaller::WrapWeaponMultiplier(std::move(providers.Weapon));
                providers.Critical = Modes::ArkInstaller::WrapCritical(ark, std::move(providers.Critical));
            },
        .BindModuleDamage = [&ark] { Modes::ArkInstaller::BindModuleDamage(ark); },
        .ModeWaveRunners =
            {
                {.Kind = Contracts::WaveRunnerKind::Horde,
                 .Make =
                     [&horde](Contracts::IWaveBoard& board, Contracts::IBattleArena&) {
                         // The Horde binds nothing after the wave service.
                         return ModeWaveRunnerParts{.Runner = Modes::HordeInstaller::MakeWaveRunner(horde, board),
                                                    .BindAfterWaves = {}};
                     }},
                {.Kind = Contracts::WaveRunnerKind::Ark,
                 .Make =
                     [&ark](Contracts::IWaveBoard& board, Contracts::IBattleArena& arena) {
                         // This local hides the outer Parts. Its two members are moved into the
                         // battle's own struct, so the battle can run the Ark's waves without
                         // knowing the Ark's type. The follow-up binding travels along, to be run
                         // once the wave service exists.
                         auto parts = Modes::ArkInstaller::MakeWaveRunner(ark, board, arena);
                         return ModeWaveRunnerParts{.Runner = std::move(parts.Runner),
                                                    .BindAfterWaves = std::move(parts.BindAfterWaves)};
                     }},
            },
        .WrapOwnUnitStats =
            [](std::shared_ptr<IUnitStatsResolver> inner) {
                return Modes::ArkInstaller::WrapUnitStats(std::move(inner));
            },
        .WrapUnitStats =
            [&horde](std::shared_ptr<IUnitStatsResolver> inner) {
                return Modes::HordeInstaller::WrapUnitStats(horde, std::move(inner));
            },
        .WrapSubSkillRows =
            [](const IUnitSubSkillStatsResolver& inner) { return Modes::HordeInstaller::WrapSubSkillRows(inner); },
        .UnitRows = [] { return Modes::ArkInstaller::UnitRows(); },
        .BindEnemyPace = [&binder] { return Modes::ArkInstaller::BindEnemyPace(binder); },
        .Research = [&parts] { return parts.BattleResearch.get(); },
        .UnitSkillCollection = [&parts] { return parts.UnitSkillCollection.get(); },
    };

    // Goes first because later groups resolve the message broker and other basics from the
    // locator.
    InstallFramework(context, parts);
    InstallData(context, parts);
    // LinkBattle later casts the bound session interface to GameSessionModel, so the model bound
    // under it must be of that class.
    auto session = InstallModels(context, parts);
    InstallModeStates(context, parts);
    BattleInstaller::InstallPools(binder);
    InstallPlatform(context, parts);
    // Made before the battle, so the runner starts without its battle links. LinkBattle gives it
    // the wave control and LinkTutorial the forced draw results.
    parts.TutorialRunner = TutorialInstaller::Install({
        .Binder = binder,
        .Configs = context.Configs,
        .Data = DataOf(context),
        .Camera = context.Camera.get(),
        .Guard = parts.TutorialGuard.get(),
    });
    States::RunModeInstaller::Install(binder);
    InstallNotifications(context, parts);
    InstallCollections(context, parts);
    // The battle gets the stats as a plain pointer in the next call, while this local holds them
    // until Install returns.
    const auto unitStats = BattleInstaller::InstallStats(battle);
    // Null when there are no normal waves to run; LinkBattle checks for that before it wraps them.
    parts.NormalWaves = BattleInstaller::Install(battle, unitStats.get());
    UnitCombatPreviewInstaller::Install(battle);
    // Done in two steps: the resolvers are made here, with a null research service if none is
    // bound, and their card texts are bound after the Ark's outgame side.
    parts.ArkDisplay =
        ArkDisplayResolvers::Make(binder, *context.Configs, TryResolvedPointer<Contracts::ISkillResearchService>());
    // Needs the tutorial runner and the normal waves, both put into Parts above.
    LinkBattle(context, parts);
    // The special shop in InstallPurchases takes this pointer, so the stages must come first.
    parts.Stages = StagesInstaller::Install({.Binder = binder, .Configs = context.Configs, .Data = DataOf(context)});
    WeaponsInstaller::Install({.Binder = binder,
                               .Configs = context.Configs,
                               .Data = DataOf(context),
                               .SkillCollection = parts.SkillCollection.get()});
    // These two battle parts wait until the stages and weapons are in place, and reuse the same
    // callback table.
    BattleInstaller::InstallAncientWeapons(battle);
    BattleInstaller::InstallBounties(battle);
    InstallRewards(context, parts);
    // The save sync is taken from the stack because its interface is not bound in the locator
    // until InstallServer.
    Modes::ArkInstaller::BindOutgame(ark, context.DataAndServer->Sync());
    parts.ArkDisplay.BindCardTexts(binder, *context.Configs);
    InstallShopsAndEvents(context, parts);
    // Must run before the next statement, which dereferences the handler table that this group
    // puts into Parts.
    InstallPurchases(context, parts);
    (*parts.IapHandlers)[IapProductKind::LuckyMinion] =
        LuckyMinionInstaller::Install({.Binder = binder,
                                       .Configs = context.Configs,
                                       .Server = context.DataAndServer->Server(),
                                       .Preferences = context.Preferences,
                                       .Sync = &context.DataAndServer->Sync()});
    RankingInstaller::Install({.Binder = binder, .Server = context.DataAndServer->Server()});
    // From here on the server and its save sync can be resolved from the locator. Groups that need
    // them earlier are handed them straight from the stack.
    InstallServer(context, parts);
    NoticesInstaller::Install({
        .Binder = binder,
        .Server = context.DataAndServer->Server(),
        .Preferences = context.Preferences,
        .Links = context.Links,
    });
    MailInstaller::Install({
        .Binder = binder,
        .Data = DataOf(context),
        .Server = context.DataAndServer->Server(),
        .Sync = &context.DataAndServer->Sync(),
    });
    Shop::CouponsInstaller::Install({.Binder = binder,
                                     .Server = context.DataAndServer->Server(),
                                     .Sync = context.DataAndServer->Sync(),
                                     .Data = DataOf(context)});
    // Takes the whole stack as a shared pointer, along with the start-up's callbacks for
    // restarting and quitting.
    AccountInstaller::Install({
        .Binder = binder,
        .DataAndServer = context.DataAndServer,
        .Folder = context.Folder,
        .RestartToTitleAsync = context.RestartToTitleAsync,
        .QuitApp = context.QuitApp,
    });
    ApplyNewUserState(context, parts);
    InstallReviewPrompt(context, parts);
    LinkTutorial(context, parts);
    return session;
}

void ServiceInstaller::InstallFramework(const Context& context, Composition::Parts& parts)
{
    auto& bind = parts.Binder;
    auto tick = std::make_shared<Tavrik::Services::TickService>(context.Loop);
    auto broker = std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::random_device device;
    // A given seed makes the random numbers repeatable. Otherwise one is drawn from 0 to
    // 2147483646, so it is not negative. With RandomSeed set to 7 the seed is 7: the draw still
    // happens, as the argument is evaluated first, but its result is dropped.
    const auto seed = context.RandomSeed.value_or(std::uniform_int_distribution<std::int32_t>(0, 2147483646)(device));
    auto rng = std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
    // The generators that battle rules and views keep to themselves follow the same seed, each under its
    // owner's name; what only decorates draws apart from it too.
    Tavrik::Services::PrivateSeeds::SetGameSeed(seed);
    // The cast to unsigned comes before the multiplication, so a large seed wraps around instead
    // of overflowing a signed integer. Seed 1 gives 40503 + 24301 = 64804.
    DecorativeRandom::Seed(static_cast<std::uint32_t>(seed) * 40503u + 0x5eedu);
    auto pools = std::make_shared<Tavrik::Services::PoolService>();
    auto coroutines = std::make_shared<Tavrik::Services::CoroutineService>(context.Loop);

    // Bound first, so that every later binding can register with it; it is not registered itself.
    bind.BindHeld<ICombatSessionCleanupRegistry>(
        std::shared_ptr<ICombatSessionCleanupRegistry>(bind.Keep(std::make_shared<CombatSessionCleanupRegistry>())));
    bind.BindService<Tavrik::Services::ITickService>(tick);
    bind.BindService<Tavrik::Services::IMessageBrokerService>(broker);
    bind.BindService<Tavrik::Services::IRngService>(rng);
    bind.BindService<Tavrik::Services::Pooling::IPoolService>(pools);
    bind.BindService<Tavrik::Services::ICoroutineService>(coroutines);
}

void ServiceInstaller::InstallData(const Context& context, Composition::Parts& parts)
{
    auto& bind = parts.Binder;
    const auto& stack = context.DataAndServer;
    // The pointer leads to the data service but shares ownership of the whole stack, so the stack
    // stays alive while this binding does.
    bind.BindHeld<Tavrik::Services::IDataService>(
        std::shared_ptr<Tavrik::Services::IDataService>(stack, &stack->Data()));
    bind.BindHeld<IDataPersistGate>(std::shared_ptr<IDataPersistGate>(stack, &stack->Batching()));
}

void ServiceInstaller::InstallServer(const Context& context, Composition::Parts& parts)
{
    const auto& stack = context.DataAndServer;
    // Shares the stack's ownership in the same way as the bindings in InstallData.
    parts.Binder.BindHeld<Server::IServerService>(std::shared_ptr<Server::IServerService>(stack, &stack->Server()));
    parts.Binder.BindHeld<Server::IServerSaveSyncService>(
        std::shared_ptr<Server::IServerSaveSyncService>(stack, &stack->Sync()));
}

void ServiceInstaller::LinkTutorial(const Context&, Composition::Parts& parts)
{
    auto& bind = parts.Binder;
    auto& runner = *parts.TutorialRunner;
    // Checks both that something is bound and that the bound pointer is not null. If either fails,
    // the runner is left without draw results.
    if (auto results = MainInstaller::TryResolve<IGachaForceResultService>(); results && *results)
        runner.SetDrawResults(
            bind.BindService<Contracts::ITutorialDrawResults>(std::make_shared<TutorialDrawResults>(**results)).get());
}

void ServiceInstaller::RegisterForCleanup(std::shared_ptr<ICombatSessionCleanup> target)
{
    // With no registry bound the target is dropped silently, which is why InstallFramework binds
    // the registry before other services.
    if (auto registry = MainInstaller::TryResolve<ICombatSessionCleanupRegistry>(); registry && *registry)
        (*registry)->Register(std::move(target));
}

// May be called more than once. A call without a country stores the device's language but leaves
// the choice open; a later call with a country replaces it and closes the choice, and calls after
// that change nothing.
void ServiceInstaller::ApplyInitialLanguage(IGameSettingsModel& settings, std::string_view countryCode,
                                            std::string_view systemLanguage)
{
    if (settings.LanguageInitialized().Value())
        return;
    if (countryCode.empty())
        settings.Language().SetValue(LanguageCode::FromSystemLanguage(systemLanguage));
    else
    {
        settings.Language().SetValue(LanguageCode::FromServerCode(countryCode));
        // Set in this branch alone, so that a guess from the device does not block the server's
        // country later.
        settings.LanguageInitialized().SetValue(true);
    }
    // Reached from both branches, so a provisional language is stored as well.
    settings.Save();
}

// Reads the saved records through the data service and needs no settings model. The first source
// that holds a settled language wins.
std::string ServiceInstaller::ResolveCurrentLanguageCode(Tavrik::Services::IDataService& dataService,
                                                         std::string_view systemLanguage)
{
    if (const auto preference = DataServiceExtensions::GetOrLoadData<LanguagePreferenceData>(dataService);
        preference->Initialized)
        return LanguageCode::ToServerCode(static_cast<Language>(preference->Language));
    // A negative value means that nothing is settled yet; 0 is a language like the others, hence
    // the comparison with >= 0.
    if (const auto settings = DataServiceExtensions::GetOrLoadData<GameSettingsData>(dataService);
        settings->SettledLanguage >= 0)
        return LanguageCode::ToServerCode(static_cast<Language>(settings->SettledLanguage));
    return LanguageCode::ToServerCode(LanguageCode::FromSystemLanguage(systemLanguage));
}

void ServiceInstaller::LinkBattle(const Context& context, Composition::Parts& parts)
{
    auto& bind = parts.Binder;
    // Taps on the board's units open their info; without a battle camera there is no board to tap.
    if (auto units = MainInstaller::ResolveOrNull<IUnitService>(); units && context.Camera)
    {
        // The run modes and the session model are resolved here, so both must be bound before
        // LinkBattle is called.
        bind.BindService<Contracts::IUnitTapInfoService>(std::make_shared<Ui::UnitTapInfoService>(
            units, Resolved<Contracts::IRunModes>(), Resolved<IGameSessionModel>(), context.Camera.get()));
    }
    // The meter takes the concrete session class. The static cast checks nothing at run time and
    // relies on what the models step has bound.
    bind.BindService<IDpsTrackingService>(
        std::make_shared<DpsTrackingService>(*Resolved<Tavrik::Services::IMessageBrokerService>(),
                                             static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>())));
    // Without normal waves there is nothing to steer, and the tutorial runner keeps no wave
    // control.
    if (!parts.NormalWaves)
        return;
    // The tutorial steers the normal runner itself, whatever run the router would hand the waves to.
    parts.TutorialRunner->SetWaveService(
        bind.BindService<Contracts::ITutorialWaveControl>(std::make_shared<TutorialWaveControl>(*parts.NormalWaves))
            .get());
}

} // namespace Quellmark::Core
