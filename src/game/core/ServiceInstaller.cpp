#include "game/core/ServiceInstaller.h"
#include "game/battle/bosses/CarrierBossService.h"
#include "game/battle/bosses/CrabLordBossService.h"
#include "game/battle/bosses/IceTurtleBossService.h"
#include "game/battle/bosses/NukeWhaleBossService.h"
#include "game/battle/bosses/ZaradavevoBossService.h"
#include "game/battle/debuffs/DebuffService.h"
#include "game/battle/debuffs/HealBanService.h"
#include "game/battle/debuffs/SkillCooldownFreezeService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/enemies/EnemyProjectileService.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/enemyskills/EnemySkillService.h"
#include "game/battle/enemyskills/EnemySkillVfxService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/waves/WaveService.h"
#include "game/battle/waves/WaveServiceRouter.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/contracts/battle/IDissolveService.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/contracts/battle/IHitFlashService.h"
#include "game/contracts/battle/ISelfDestructWarningService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/core/TutorialBattleLinks.h"
#include "game/meta/notices/NoticeService.h"
#include "game/meta/speedboost/AdSpeedBoostService.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/CoroutineService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/Pooling/PoolService.h"
#include "framework/services/RngService.h"
#include "framework/services/TickService.h"
#include "framework/ui/IUiService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/bounty/BountyIndicatorService.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/bounty/BountyService.h"
#include "game/battle/bunker/IPlayerMuzzleService.h"
#include "game/battle/bunker/PlayerMuzzleService.h"
#include "game/battle/core/CombatSessionCleanupRegistry.h"
#include "game/battle/damage/CombatService.h"
#include "game/battle/damage/GlobalCriticalProvider.h"
#include "game/battle/damage/PlayerBaseDamageProvider.h"
#include "game/battle/damage/PlayerGrowthMultiplierSource.h"
#include "game/battle/damage/PrivateRng.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DamageTextView.h"
#include "game/battle/effects/DebuffVfxService.h"
#include "game/battle/effects/EffectQualityPolicyService.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/effects/VfxService.h"
#include "game/battle/effects/looks/DissolveService.h"
#include "game/battle/effects/looks/HitFlashService.h"
#include "game/battle/effects/looks/SelfDestructWarningService.h"
#include "game/battle/effects/looks/StealthService.h"
#include "game/battle/skills/GachaForceResultBuffer.h"
#include "game/battle/skills/GachaService.h"
#include "game/battle/skills/SkillService.h"
#include "game/battle/skills/objects/ExpandingAoEService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/GroundZoneService.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/IcicleProjectileService.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/MineService.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/PsionicStormService.h"
#include "game/battle/skills/objects/RocketMissileService.h"
#include "game/battle/skills/objects/SnowballProjectileService.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/objects/SpinningShurikenService.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/SkillPatterns.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/projectiles/ProjectilePurgeService.h"
#include "game/battle/skills/projectiles/ProjectileService.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/stats/DpsTrackingService.h"
#include "game/battle/stats/UnitAttackPreviewService.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitLevelEffectLookup.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/units/UnitStatsResolver.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/units/behaviours/UnitSkillBehaviours.h"
#include "game/battle/units/subskills/HordeUnitSubSkillStatsResolver.h"
#include "game/battle/units/subskills/ShadowCloneService.h"
#include "game/battle/units/subskills/SubSkillRegistry.h"
#include "game/battle/units/subskills/UnitSubSkillHandlers.h"
#include "game/battle/units/subskills/UnitSubSkillStatsResolver.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/InGameUpgradeServices.h"
#include "game/battle/upgrades/RelicBattleBonusServices.h"
#include "game/battle/upgrades/SkillElementUpgradeRegistry.h"
#include "game/battle/voidlings/VoidSpawnService.h"
#include "game/battle/weapons/UnitMatchedWeaponState.h"
#include "game/battle/weapons/UnitMatchedWeaponStatsResolver.h"
#include "game/battle/weapons/WeaponCombatStates.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IDamageProviders.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/contracts/IProfileFrameEffectService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IRelicService.h"
#include "game/contracts/ISkillResearchService.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/ISkinSelectionBoxService.h"
#include "game/contracts/ISkinShardService.h"
#include "game/contracts/ISkinSkillEffectService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/IUnitMatchedWeaponState.h"
#include "game/contracts/IWeaponCombatStates.h"
#include "game/contracts/battle/IHitboxDebugService.h"
#include "game/contracts/battle/IUnitTapInfoService.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/contracts/modes/IArkUnitBalanceService.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/contracts/modes/IHordeUpgradeService.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/contracts/tutorial/IActionBarVisibilityService.h"
#include "game/contracts/tutorial/ISkillGachaForceResultService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/contracts/tutorial/ITutorialTargetRegistry.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/migrations/NewUserStateInitializer.h"
#include "game/data/migrations/PlayerProgressMigrator.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/GameSettingsModel.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/SettingsRecords.h"
#include "game/data/rewards/RewardGranter.h"
#include "game/meta/account/AccountService.h"
#include "game/meta/milestones/LobbyMilestoneAdapters.h"
#include "game/meta/milestones/LobbyMilestoneService.h"
#include "game/meta/profile/ProfileCosmeticService.h"
#include "game/meta/profile/ProfileFrameEffectService.h"
#include "game/meta/profile/ProfileService.h"
#include "game/meta/quests/DailyQuestService.h"
#include "game/meta/reddots/RedDotInstaller.h"
#include "game/meta/reddots/RedDotService.h"
#include "game/meta/reddots/SkillBuildRedDotCoordinator.h"
#include "game/meta/relics/RelicService.h"
#include "game/meta/research/SkillResearchService.h"
#include "game/meta/skills/SkillCollectionService.h"
#include "game/meta/skins/SkinCatalogService.h"
#include "game/meta/skins/SkinEffectService.h"
#include "game/meta/skins/SkinEquipService.h"
#include "game/meta/skins/SkinSelectionBoxService.h"
#include "game/meta/skins/SkinShardService.h"
#include "game/meta/skins/SkinSkillEffectService.h"
#include "game/meta/stages/StageBannerService.h"
#include "game/meta/stages/StageBoxService.h"
#include "game/meta/stages/StageRewardService.h"
#include "game/meta/stages/StageService.h"
#include "game/meta/stages/StaminaService.h"
#include "game/meta/traits/TraitEffectService.h"
#include "game/meta/traits/TraitService.h"
#include "game/meta/tutorial/ActionBarVisibilityService.h"
#include "game/meta/tutorial/TutorialDirectorService.h"
#include "game/meta/tutorial/TutorialGuardService.h"
#include "game/meta/tutorial/TutorialProgressService.h"
#include "game/meta/tutorial/TutorialSequenceProvider.h"
#include "game/meta/tutorial/TutorialSignalService.h"
#include "game/meta/tutorial/TutorialStepRunner.h"
#include "game/meta/tutorial/TutorialTargetRegistry.h"
#include "game/meta/units/UnitCollectionService.h"
#include "game/modes/ark/ArkBlockedProfileFrameEffectService.h"
#include "game/modes/ark/ArkBlockedRelicService.h"
#include "game/modes/ark/ArkBlockedSkinEffectService.h"
#include "game/modes/ark/ArkBlockedTraitEffectService.h"
#include "game/modes/ark/ArkFixedLevelUnitCollectionService.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/platform/ads/MediationAdService.h"
#include "game/platform/ads/StandInRewardedAdKit.h"
#include "game/platform/analytics/AnalyticsBinder.h"
#include "game/platform/analytics/AnalyticsProviders.h"
#include "game/platform/analytics/AnalyticsService.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/audio/CombatAudioBinder.h"
#include "game/platform/auth/LocalSignInSheet.h"
#include "game/platform/auth/PlatformAuthProvider.h"
#include "game/platform/haptics/HapticService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LanguageSuggestionService.h"
#include "game/platform/localization/LocalizationService.h"
#include "game/platform/notifications/LocalNotificationGateway.h"
#include "game/platform/notifications/LocalPushNotificationService.h"
#include "game/platform/notifications/NotificationService.h"
#include "game/platform/pools/PrefabPoolRegistry.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/platform/review/StoreReviewService.h"
#include "game/platform/time/GameTimeService.h"
#include "game/server/BatchingDataService.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/ServerLanguageSyncService.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSession.h"
#include "game/server/ServerSyncDataService.h"
#include "game/shop/boxes/RandomBoxService.h"
#include "game/shop/charge/CurrencyChargeNavigator.h"
#include "game/ui/battle/gameover/GameOverAdRewardLimitService.h"
#include "game/ui/battle/units/UnitTapInfoService.h"
#include "game/ui/kit/feedback/ToastService.h"
#include "game/ui/lobby/review/ReviewPromptPopupOpener.h"
#include "game/ui/lobby/review/StandInInAppReviewKit.h"
#include "game/ui/tutorial/TutorialDialogService.h"
#include "game/ui/tutorial/TutorialHighlightService.h"
#include "game/ui/tutorial/TutorialPointerService.h"
#include "game/ui/tutorial/TutorialWorldFollowService.h"

#include <random>

namespace Quellmark::Core {

using Tavrik::Services::CommandService;
using Tavrik::Services::MainInstaller;
using Tavrik::Services::Commands::ICommandService;

namespace {

template <typename T>
std::shared_ptr<T> Resolved()
{
    return MainInstaller::Resolve<T>();
}

// An optional collaborator: none while its service is not bound.
template <typename T>
T* TryResolvedPointer()
{
    auto found = MainInstaller::TryResolve<T>();
    return found ? found->get() : nullptr;
}

Tavrik::Services::IDataService& DataOf(const ServiceInstaller::Context& context)
{
    return context.DataAndServer->Data();
}

// A table that cannot be read stands as an empty one.
template <typename Row>
std::vector<Row> SafeConfigs(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    try
    {
        return configs.GetConfigsList<Row>();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

// The single config as a list of one row, or none.
template <typename Row>
std::vector<Row> SingleRowOrEmpty(const Tavrik::DataExtensions::IConfigsProvider& configs)
{
    auto row = configs.TryGetConfig<Row>();
    return row ? std::vector<Row>{*row} : std::vector<Row>{};
}

// The trait draws' own generator: seeded from the run's seed where one is given, so that a seeded run
// rerolls the same way each time, and from the device's entropy otherwise.
std::shared_ptr<Tavrik::Services::IRngService> TraitRng(const ServiceInstaller::Context& context)
{
    if (!context.RandomSeed)
        return MakePrivateRng();
    const auto seed =
        static_cast<std::int32_t>((static_cast<std::uint32_t>(*context.RandomSeed) * 2654435761u) % 2147483647u);
    return std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
}

// "de_DE.UTF-8" as the tag "de-DE".
std::string LanguageTagOf(std::string_view systemLanguage)
{
    std::string tag(systemLanguage.substr(0, systemLanguage.find('.')));
    for (auto& c : tag)
        if (c == '_')
            c = '-';
    return tag;
}

// The membership and the ad speed boost are looked up at every call, so that services bound after
// the ones asking, and every change of theirs, count at once.
bool MembershipRemovesAds()
{
    auto membership = MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
    return membership && membership->HasAdRemoval();
}

std::int32_t MaxAllowedSpeedStep()
{
    std::int32_t allowed = 0;
    if (auto membership = MainInstaller::ResolveOrNull<Contracts::IMembershipService>())
        allowed = membership->GetMaxSpeedStepIndex();
    if (auto boost = MainInstaller::ResolveOrNull<IAdSpeedBoostService>())
        allowed = std::max(allowed, boost->MaxSpeedStepIndex());
    return allowed;
}

// An empty registry of pooled views, bound under its interface.
template <typename View>
std::shared_ptr<PrefabPoolRegistry<View>> BindPool(ServiceLifetimes& keep)
{
    auto pool = keep.Keep(std::make_shared<PrefabPoolRegistry<View>>());
    MainInstaller::Bind<IPrefabPool<View>>(std::shared_ptr<IPrefabPool<View>>(pool));
    return pool;
}

} // namespace

struct ServiceInstaller::Parts
{
    std::shared_ptr<UserProfileModel> Profile;
    std::shared_ptr<StaminaModel> Stamina;
    std::shared_ptr<TutorialStepRunner> TutorialRunner;
    std::shared_ptr<TutorialGuardService> TutorialGuard;
    // The normal stage's runner behind the wave router, which the tutorial steers directly.
    std::shared_ptr<WaveService> NormalWaves;
};

std::shared_ptr<GameSessionModel> ServiceInstaller::Install(const Context& context)
{
    Parts parts;
    InstallFramework(context, parts);
    InstallData(context, parts);
    auto session = InstallModels(context, parts);
    InstallModeStates(context, parts);
    InstallPools(context, parts);
    InstallPlatform(context, parts);
    InstallTutorial(context, parts);
    InstallNotifications(context, parts);
    InstallCollections(context, parts);
    InstallBattleStats(context, parts);
    InstallBattle(context, parts);
    InstallStagesAndRewards(context, parts);
    InstallShopsAndEvents(context, parts);
    InstallAccount(context, parts);
    InstallReviewPrompt(context);
    LinkTutorial(context, parts);
    return session;
}

void ServiceInstaller::InstallFramework(const Context& context, Parts&)
{
    auto& keep = context.Lifetimes;
    auto tick = std::make_shared<Tavrik::Services::TickService>(context.Loop);
    auto broker = std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::random_device device;
    const auto seed = context.RandomSeed.value_or(std::uniform_int_distribution<std::int32_t>(0, 2147483646)(device));
    auto rng = std::make_shared<Tavrik::Services::RngService>(Tavrik::Services::RngService::CreateRngData(seed));
    auto pools = std::make_shared<Tavrik::Services::PoolService>();
    auto coroutines = std::make_shared<Tavrik::Services::CoroutineService>(context.Loop);

    // Bound first, so that every later binding can register with it; it is not registered itself.
    MainInstaller::Bind<ICombatSessionCleanupRegistry>(
        std::shared_ptr<ICombatSessionCleanupRegistry>(keep.Keep(std::make_shared<CombatSessionCleanupRegistry>())));
    BindService<Tavrik::Services::ITickService>(keep, tick);
    BindService<Tavrik::Services::IMessageBrokerService>(keep, broker);
    BindService<Tavrik::Services::IRngService>(keep, rng);
    BindService<Tavrik::Services::Pooling::IPoolService>(keep, pools);
    BindService<Tavrik::Services::ICoroutineService>(keep, coroutines);
}

void ServiceInstaller::InstallData(const Context& context, Parts&)
{
    const auto& stack = context.DataAndServer;
    MainInstaller::Bind<Tavrik::Services::IDataService>(
        std::shared_ptr<Tavrik::Services::IDataService>(stack, &stack->Data()));
    MainInstaller::Bind<IDataPersistGate>(std::shared_ptr<IDataPersistGate>(stack, &stack->Batching()));
}

std::shared_ptr<GameSessionModel> ServiceInstaller::InstallModels(const Context& context, Parts& parts)
{
    auto& keep = context.Lifetimes;
    auto& data = DataOf(context);
    auto& configs = *context.Configs;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    const auto& server = context.DataAndServer->Server();

    auto profile = parts.Profile = std::make_shared<UserProfileModel>(data, configs);
    profile->ApplyServerProfile(server.LastNickname(), server.LastNicknameChangeCount());
    BindService<ICommandService<UserProfileModel>>(
        keep, std::make_shared<CommandService<UserProfileModel>>(*profile, broker));
    BindService<IUserProfileModel>(keep, profile);

    auto cosmetics = std::make_shared<ProfileCosmeticModel>(data, configs, *Resolved<Tavrik::Services::ITimeService>());
    BindService<ICommandService<ProfileCosmeticModel>>(
        keep, std::make_shared<CommandService<ProfileCosmeticModel>>(*cosmetics, broker));
    BindService<IProfileCosmeticModel>(keep, cosmetics);

    auto session = std::make_shared<GameSessionModel>(configs.GetConfig<PlayerConfig>());
    BindService<ICommandService<GameSessionModel>>(
        keep, std::make_shared<CommandService<GameSessionModel>>(*session, broker));
    BindService<IGameSessionModel>(keep, session);

    auto wallet = std::make_shared<WalletModel>(data);
    BindService<ICommandService<WalletModel>>(keep, std::make_shared<CommandService<WalletModel>>(*wallet, broker));
    BindService<IWalletModel>(keep, wallet);

    auto arkWallet = std::make_shared<ArkWalletModel>(data);
    BindService<ICommandService<ArkWalletModel>>(keep,
                                                 std::make_shared<CommandService<ArkWalletModel>>(*arkWallet, broker));
    BindService<IArkWalletModel>(keep, arkWallet);
    return session;
}

void ServiceInstaller::InstallModeStates(const Context& context, Parts& parts)
{
    auto& keep = context.Lifetimes;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& time = *Resolved<Tavrik::Services::ITimeService>();
    auto ark = BindService<Contracts::IArkSessionState>(keep, std::make_shared<ArkSessionState>());
    // Bound behind the Ark wrapper, which takes the frames' bonuses away during an Ark run.
    auto frames = keep.Keep(std::make_shared<ProfileFrameEffectService>(
        *context.Configs, *Resolved<IProfileCosmeticModel>(), time, broker));
    BindService<Contracts::IProfileFrameEffectService>(
        keep, std::make_shared<ArkBlockedProfileFrameEffectService>(*frames, *ark));

    // No membership raises the cap yet.
    auto stamina = std::make_shared<StaminaModel>(DataOf(context), context.Configs->GetConfig<StaminaConfig>(), time);
    BindService<ICommandService<StaminaModel>>(keep, std::make_shared<CommandService<StaminaModel>>(*stamina, broker));
    BindService<IStaminaModel>(keep, stamina);
    parts.Stamina = stamina;
}

void ServiceInstaller::InstallPools(const Context& context, Parts&)
{
    // Empty: the pool installation fills them from the templates when a battle first needs them.
    auto& keep = context.Lifetimes;
    BindPool<EnemyFacade>(keep);
    BindPool<ProjectileFacade>(keep);
    BindPool<EnemyProjectileFacade>(keep);
    BindPool<ParticleEffectFacade>(keep);
    BindPool<DamageTextView>(keep);
    // The enemies' bars; a bar whose template was never registered is not shown.
    BindPool<EnemyHpBarView>(keep);
    BindPool<EnemyCooldownBarView>(keep);
    BindPool<BountyIndicatorView>(keep);
}

void ServiceInstaller::InstallPlatform(const Context& context, Parts& parts)
{
    auto& keep = context.Lifetimes;
    auto& data = DataOf(context);
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    const auto& server = context.DataAndServer->Server();

    // Its panel arrives once the boot scene hands it over.
    BindService<Contracts::IToastService>(keep, std::make_shared<ToastService>());
    PlayerProgressMigrator::MigrateIfNeeded(data, *context.Configs);

    auto analytics = std::make_shared<AnalyticsService>();
    analytics->RegisterProvider(std::make_shared<DevLogAnalyticsProvider>());
    BindService<IAnalyticsService>(keep, analytics);
    const auto gamerId = server.GamerId();
    analytics->SetUserId(gamerId.empty() ? parts.Profile->UserId() : gamerId);
    analytics->SetUserProperty(
        "highest_wave",
        std::to_string(DataServiceExtensions::GetOrLoadData<PlayerProgressData>(data)->HighestWaveReached));
    analytics->SetUserProperty("tutorial_progress",
                               std::to_string(data.LoadData<TutorialProgressData>()->CompletedFlags.size()));
    BindService<IAnalyticsBinder>(keep, std::make_shared<AnalyticsBinder>(broker, *analytics, *parts.Profile));
    parts.TutorialGuard = BindService<Contracts::ITutorialGuardService>(keep, std::make_shared<TutorialGuardService>());

    auto settings = std::make_shared<GameSettingsModel>(data);
    BindService<IGameSettingsModel>(keep, settings);
    // Ads come from the stand-in kit.
    auto mediation = keep.Keep(std::make_shared<MediationAdService>(
        analytics.get(), broker, *settings, keep.Keep(std::make_shared<StandInRewardedAdKit>())));
    mediation->Start();
    BindService<Contracts::IAdService>(
        keep, std::make_shared<MembershipAdService>(mediation, &MembershipRemovesAds, &broker, analytics.get()));
    ApplyInitialLanguage(*settings, server.LastCountryCode(), context.SystemLanguage);

    // An empty catalog when the table is missing: every text then shows its missing marker.
    auto localization = std::make_shared<LocalizationService>(LocalizationCatalogOf(*context.Configs), *settings);
    BindService<ILocalizationService>(keep, localization);
    BindService<ILanguageSuggestionService>(
        keep, std::make_shared<LanguageSuggestionService>(data, *localization, LanguageTagOf(context.SystemLanguage)));
    parts.Profile->EnsureDefaultNickname([localization](std::string_view key, const std::vector<std::string>& args) {
        std::vector<Engine::FormatArg> formatArgs(args.begin(), args.end());
        return localization->Get(key, formatArgs);
    });

    // Sound effects wait until the voice template is loaded and its pool registered; until then only
    // the music plays.
    auto voices = keep.Keep(std::make_shared<PrefabPoolRegistry<AudioSourceView>>());
    MainInstaller::Bind<IPrefabPool<AudioSourceView>>(std::shared_ptr<IPrefabPool<AudioSourceView>>(voices));
    auto audio = std::make_shared<AudioService>(*context.Configs, *settings, voices.get(), context.Catalog);
    BindService<IAudioService>(keep, audio);
    BindService<IAssetCatalogAccess>(keep, std::make_shared<AssetCatalogAccess>(context.Catalog));
    BindService<IHapticService>(keep,
                                std::make_shared<HapticService>(context.Configs.get(), *settings, context.Vibration));
    BindService<ICombatAudioBinder>(keep, std::make_shared<CombatAudioBinder>(broker, *audio, *context.Configs));
    auto gameTime = BindService<IGameTimeService>(
        keep, std::make_shared<GameTimeService>(*settings, &MaxAllowedSpeedStep, &broker));
    auto boost = BindService<IAdSpeedBoostService>(
        keep, std::make_shared<AdSpeedBoostService>(
                  data, *Resolved<Tavrik::Services::ITimeService>(), *Resolved<Tavrik::Services::ITickService>(),
                  *gameTime, *Resolved<Contracts::IAdService>(), *Resolved<Contracts::IToastService>(), *localization));
    boost->Initialize();
}

void ServiceInstaller::InstallTutorial(const Context& context, Parts& parts)
{
    auto& keep = context.Lifetimes;
    auto& tick = *Resolved<Tavrik::Services::ITickService>();
    auto* guard = parts.TutorialGuard.get();
    auto highlight = BindService<ITutorialHighlightService>(keep, std::make_shared<TutorialHighlightService>(tick));
    // Made here, bound after the world-follow service.
    auto progress = std::make_shared<TutorialProgressService>(DataOf(context));
    auto targets = std::make_shared<TutorialTargetRegistry>();
    auto signals = std::make_shared<TutorialSignalService>();
    auto pointer = std::make_shared<TutorialPointerService>(*targets);
    auto dialog = std::make_shared<TutorialDialogService>(TutorialDialogService::DefaultTypeIntervalSeconds,
                                                          TutorialDialogService::DefaultAdvanceLockSeconds);

    auto sequenceRows = SafeConfigs<TutorialSequenceConfig>(*context.Configs);
    auto speakerRows = SafeConfigs<TutorialSpeakerConfig>(*context.Configs);
    auto sequences = BindService<ITutorialSequenceProvider>(
        keep, std::make_shared<TutorialSequenceProvider>(std::move(sequenceRows), std::move(speakerRows),
                                                         TryResolvedPointer<ILocalizationService>()));
    BindService<IGachaForceResultService>(keep, std::make_shared<GachaForceResultBuffer>());
    auto visibility =
        BindService<Contracts::IActionBarVisibilityService>(keep, std::make_shared<ActionBarVisibilityService>());
    auto follow = BindService<Contracts::ITutorialWorldFollowService>(
        keep, std::make_shared<TutorialWorldFollowService>(*targets, tick, context.Camera.get()));
    BindService<Contracts::ITutorialProgressService>(keep, progress);
    BindService<Contracts::ITutorialTargetRegistry>(keep, targets);
    BindService<Contracts::ITutorialSignalService>(keep, signals);
    BindService<ITutorialPointerService>(keep, pointer);
    BindService<ITutorialDialogService>(keep, dialog);

    // The waves, the forced results and the unit collection come after the battle is made.
    auto runner = parts.TutorialRunner = std::make_shared<TutorialStepRunner>(TutorialStepRunnerServices{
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
    BindService<ITutorialStepRunner>(keep, runner);
    BindService<Contracts::ITutorialDirectorService>(
        keep, std::make_shared<TutorialDirectorService>(*progress, *runner, sequences.get(), guard,
                                                        TryResolvedPointer<IAnalyticsService>()));
}

void ServiceInstaller::LinkTutorial(const Context& context, Parts& parts)
{
    auto& keep = context.Lifetimes;
    auto& runner = *parts.TutorialRunner;
    if (auto results = MainInstaller::TryResolve<IGachaForceResultService>(); results && *results)
        runner.SetDrawResults(
            BindService<Contracts::ITutorialDrawResults>(keep, std::make_shared<TutorialDrawResults>(**results)).get());
}

void ServiceInstaller::InstallNotifications(const Context& context, Parts& parts)
{
    // Bindings 64 to 68: stamina's service, the reminder chain and the red-dot tree.
    auto& keep = context.Lifetimes;
    BindService<IStaminaService>(keep, std::make_shared<StaminaService>(
                                           *parts.Stamina, context.Configs->GetConfig<StaminaConfig>(),
                                           *Resolved<ICommandService<StaminaModel>>(),
                                           *Resolved<ICommandService<WalletModel>>(), *Resolved<IWalletModel>(),
                                           *Resolved<Tavrik::Services::ITickService>(),
                                           *Resolved<Tavrik::Services::ITimeService>(),
                                           *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>()));
    BindService<IVibrationService>(
        keep, std::make_shared<VibrationService>(*Resolved<IGameSettingsModel>(), context.Vibration));
    InstallReminders(context);
    // The tree stands before any service that writes to it is made.
    auto redDots = BindService<Contracts::IRedDotService>(keep, std::make_shared<RedDotService>());
    RedDotInstaller::Install(*redDots, context.Configs.get());
}

void ServiceInstaller::InstallReminders(const Context& context)
{
    if (context.Notifications == nullptr || context.Preferences == nullptr)
        return;
    auto& keep = context.Lifetimes;
    const auto& localization = *Resolved<ILocalizationService>();
    // The channel's texts are those of the language at start-up, as a phone keeps a channel's name.
    const GameNotificationChannel channels[] = {{std::string(LocalPushNotificationService::ChannelId),
                                                 localization.Get("push.channel.name"),
                                                 localization.Get("push.channel.description")}};
    auto notifications = keep.Keep(std::make_shared<MobileNotificationService>(
        context.Loop, *context.Preferences, std::make_unique<DesktopNotificationsPlatform>(*context.Notifications),
        channels));
    auto gateway = BindService<ILocalNotificationGateway>(
        keep, std::make_shared<TavrikLocalNotificationGateway>(*notifications, *context.Notifications,
                                                               std::string(LocalPushNotificationService::ChannelId)));
    BindService<ILocalPushNotificationService>(
        keep, std::make_shared<LocalPushNotificationService>(*gateway, *Resolved<IStaminaService>(),
                                                             *Resolved<Tavrik::Services::ITimeService>(), localization,
                                                             Resolved<IGameSettingsModel>()->NotificationEnabled()));
}

void ServiceInstaller::InstallCollections(const Context& context, Parts& parts)
{
    // Bindings 69 to 90: of the Ark meta services, skins, collections, research and traits, the
    // not-enough-currency guide, the skill collection (85) and the unit collection (88).
    auto& keep = context.Lifetimes;
    InstallSkins(context);
    if (auto* ui = TryResolvedPointer<Tavrik::UiService::IUiService>())
        BindService<Contracts::ICurrencyChargeNavigator>(
            keep, std::make_shared<CurrencyChargeNavigator>(*ui, *Resolved<Tavrik::Services::IMessageBrokerService>(),
                                                            *Resolved<ILocalizationService>()));
    auto& data = DataOf(context);
    auto& walletCommands = *Resolved<ICommandService<WalletModel>>();
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& toasts = *Resolved<Contracts::IToastService>();
    const auto& localization = *Resolved<ILocalizationService>();
    auto& wallet = static_cast<WalletModel&>(*Resolved<IWalletModel>());
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* persistGate = TryResolvedPointer<IDataPersistGate>();
    auto* chargeNavigator = TryResolvedPointer<Contracts::ICurrencyChargeNavigator>();

    BindService<ISkillCollectionService>(
        keep, std::make_shared<SkillCollectionService>(*context.Configs, walletCommands, broker, data, toasts,
                                                       localization, wallet, redDots, persistGate, chargeNavigator));
    BindService<Contracts::ISkillResearchService>(
        keep, std::make_shared<SkillResearchService>(SafeConfigs<SkillResearchNodeConfig>(*context.Configs),
                                                     SingleRowOrEmpty<SkillResearchSettingsConfig>(*context.Configs),
                                                     data, broker, *Resolved<ISkillCollectionService>(), wallet,
                                                     walletCommands, toasts, localization, persistGate, redDots));
    // Bound behind the Ark wrapper, which holds every unit at level 1 during an Ark run.
    auto collection = keep.Keep(std::make_shared<UnitCollectionService>(
        *context.Configs, walletCommands, broker, data, toasts, localization, wallet, redDots,
        TryResolvedPointer<IAnalyticsService>(), persistGate, chargeNavigator));
    auto units = BindService<IUnitCollectionService>(keep, std::make_shared<ArkFixedLevelUnitCollectionService>(
                                                               collection, *Resolved<Contracts::IArkSessionState>()));
    parts.TutorialRunner->SetUnitCollectionService(units.get());
    InstallTraits(context);
    // It reads the branch that the skin services write; it lives through its own subscriptions.
    if (redDots)
        keep.Keep(SkillBuildRedDotCoordinator::Create(*redDots));
    // Bound behind the Ark wrapper, which takes the relics' effects away during an Ark run.
    auto relics =
        keep.Keep(std::make_shared<RelicService>(*context.Configs, walletCommands, broker, data, toasts, localization,
                                                 wallet, redDots, persistGate, chargeNavigator));
    BindService<Contracts::IRelicService>(
        keep, std::make_shared<ArkBlockedRelicService>(*relics, *Resolved<Contracts::IArkSessionState>()));
}

void ServiceInstaller::InstallSkins(const Context& context)
{
    auto& keep = context.Lifetimes;
    auto& data = DataOf(context);
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto* toasts = TryResolvedPointer<Contracts::IToastService>();
    const auto* localization = TryResolvedPointer<ILocalizationService>();
    auto* persistGate = TryResolvedPointer<IDataPersistGate>();
    auto* redDots = TryResolvedPointer<Contracts::IRedDotService>();
    auto* walletCommands = TryResolvedPointer<ICommandService<WalletModel>>();
    auto* wallet = dynamic_cast<WalletModel*>(TryResolvedPointer<IWalletModel>());

    auto catalog =
        BindService<Contracts::ISkinCatalogService>(keep, std::make_shared<SkinCatalogService>(context.Configs.get()));
    auto equip = BindService<Contracts::ISkinEquipService>(
        keep, std::make_shared<SkinEquipService>(*catalog, data, broker, toasts, localization, persistGate, wallet,
                                                 walletCommands, redDots));
    // Both bonuses are bound behind the Ark wrappers, which take them away during an Ark run.
    const auto& ark = *Resolved<Contracts::IArkSessionState>();
    auto effects = keep.Keep(std::make_shared<SkinEffectService>(*catalog, *equip, broker));
    BindService<Contracts::ISkinEffectService>(keep, std::make_shared<ArkBlockedSkinEffectService>(*effects, ark));
    auto skills = keep.Keep(std::make_shared<SkinSkillEffectService>(context.Configs.get(), *catalog, *equip, broker));
    BindService<Contracts::ISkinSkillEffectService>(keep,
                                                    std::make_shared<ArkBlockedSkinSkillEffectService>(*skills, ark));

    auto shards = BindService<Contracts::ISkinShardService>(
        keep, std::make_shared<SkinShardService>(*catalog, *equip, data, broker, toasts, localization, persistGate,
                                                 redDots, walletCommands));
    equip->SetShardService(shards.get());
    BindService<Contracts::ISkinSelectionBoxService>(
        keep, std::make_shared<SkinSelectionBoxService>(*context.Configs, *shards));
}

void ServiceInstaller::InstallTraits(const Context& context)
{
    auto& keep = context.Lifetimes;
    auto& configs = *context.Configs;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    const auto& units = *Resolved<IUnitCollectionService>();
    auto traits = BindService<ITraitService>(
        keep, std::make_shared<TraitService>(configs, DataOf(context), broker, units, *Resolved<IUserProfileModel>(),
                                             *Resolved<IWalletModel>(), *Resolved<ICommandService<WalletModel>>(),
                                             *Resolved<Contracts::IToastService>(), *Resolved<ILocalizationService>(),
                                             *Resolved<Contracts::IRedDotService>(), TraitRng(context)));

    // Bound behind the Ark wrapper, which takes the traits away during an Ark run; the slot changes
    // reach the inner service itself.
    auto effects =
        keep.Keep(std::make_shared<TraitEffectService>(SafeConfigs<TraitConfig>(configs), traits.get(), &units));
    broker.Subscribe<TraitSlotsChangedMessage>(
        {effects.get(), [effects = effects.get()](const TraitSlotsChangedMessage&) { effects->Invalidate(); }});
    BindService<Contracts::ITraitEffectService>(
        keep, std::make_shared<ArkBlockedTraitEffectService>(*effects, *Resolved<Contracts::IArkSessionState>()));
}

void ServiceInstaller::InstallBattleStats(const Context& context, Parts&)
{
    // Bindings 91 to 108: the in-battle upgrades, the unit stat resolvers and the damage providers.
    auto& keep = context.Lifetimes;
    auto& configs = *context.Configs;
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    auto* broker = Resolved<Tavrik::Services::IMessageBrokerService>().get();
    auto* toasts = Resolved<Contracts::IToastService>().get();
    auto& localization = *Resolved<ILocalizationService>();
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto* guard = TryResolvedPointer<Contracts::ITutorialGuardService>();
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();

    BindService<IInGameUnitUpgradeService>(keep, std::make_shared<InGameUnitUpgradeService>(
                                                     configs, commands, broker, toasts, localization, session, guard));
    BindService<ISummonProbabilityUpgradeService>(
        keep, std::make_shared<SummonProbabilityUpgradeService>(configs, commands, broker, toasts, localization,
                                                                session, guard));
    auto rankTracker = BindService<ISkillElementRankTracker>(keep, std::make_shared<SkillElementRankTracker>());
    auto elementTrack = [&](ElementType element) {
        return keep.Keep(std::make_shared<SkillElementUpgradeService>(element, configs, commands, broker, toasts,
                                                                      localization, session, guard, rankTracker.get()));
    };
    auto fire = elementTrack(ElementType::Fire);
    auto ice = elementTrack(ElementType::Ice);
    auto thunder = elementTrack(ElementType::Thunder);
    BindService<ISkillElementUpgradeRegistry>(keep, std::make_shared<SkillElementUpgradeRegistry>(fire, ice, thunder));

    // The Ark and Horde layers over the unit stats are not built, so the matched weapons lie over the
    // main resolver itself. The state they read is bound right after them.
    auto levelEffects =
        keep.Keep(std::make_shared<UnitLevelEffectLookup>(configs.GetConfigsList<UnitLevelEffectConfig>()));
    auto unitStats = keep.Keep(std::make_shared<UnitStatsResolver>(
        configs, TryResolvedPointer<IUnitCollectionService>(), levelEffects.get(),
        Resolved<IInGameUnitUpgradeService>().get(), TryResolvedPointer<ISkillCollectionService>(), &session,
        TryResolvedPointer<Contracts::IArkUnitBalanceService>(), TryResolvedPointer<Contracts::ISkillResearchService>(),
        traits));
    BindService<IUnitLevelEffectLookup>(keep, levelEffects);
    auto matchedWeapons = std::make_shared<UnitMatchedWeaponState>();
    BindService<IUnitStatsResolver>(keep,
                                    std::make_shared<UnitMatchedWeaponStatsResolver>(unitStats, matchedWeapons.get()));
    BindService<Contracts::IUnitMatchedWeaponState>(keep, matchedWeapons);
    BindService<IUnitSubSkillStatsResolver>(
        keep, std::make_shared<UnitSubSkillStatsResolver>(configs, Resolved<IInGameUnitUpgradeService>().get(),
                                                          TryResolvedPointer<Contracts::IArkUnitBalanceService>()));

    // The side modes' decorators are not built, so the general providers are bound as they are.
    auto baseDamage = std::make_shared<PlayerBaseDamageProvider>(&session.Player());
    // The states that the ancient-weapon runtimes write and the damage rules read.
    BindService<Contracts::IOverdriveCombatState>(keep, std::make_shared<OverdriveCombatState>());
    BindService<Contracts::IMicroCombatState>(keep, std::make_shared<MicroCombatState>());
    BindService<Contracts::IAegisCombatState>(keep, std::make_shared<AegisCombatState>());
    auto critical =
        std::make_shared<GlobalCriticalProvider>(configs.GetConfig<PlayerConfig>(), relics, nullptr,
                                                 TryResolvedPointer<Contracts::IOverdriveCombatState>(), traits);
    BindService<Contracts::IBaseDamageProvider>(keep, baseDamage);
    BindService<Contracts::IUnitMultiplierProvider>(keep, std::make_shared<NullUnitMultiplierProvider>());
    BindService<Contracts::IUWMultiplierProvider>(keep, std::make_shared<NullUWMultiplierProvider>());
    BindService<Contracts::ICriticalProvider>(keep, critical);
}

// The battle services made before their binding, handed on to those made after them.
struct ServiceInstaller::BattleParts
{
    std::shared_ptr<CombatService> Combat;
    std::shared_ptr<GachaService> Gacha;
    std::shared_ptr<CraftService> Craft;
    const Contracts::IEffectQualityPolicy* Quality = nullptr;
    std::shared_ptr<VfxService> Vfx;
    std::shared_ptr<DamageTextService> DamageTexts;
    std::shared_ptr<DebuffService> Debuffs;
    std::shared_ptr<DebuffVfxService> DebuffVfx;
    std::shared_ptr<DissolveService> Dissolve;
    std::shared_ptr<HitFlashService> HitFlash;
    std::shared_ptr<StealthService> Stealth;
    std::shared_ptr<SelfDestructWarningService> SelfDestructWarnings;
    std::shared_ptr<EnemySpawnerService> Spawner;
    std::shared_ptr<PrefabPoolRegistry<TrailEffectFacade>> TrailPool;
    std::shared_ptr<PrefabPoolRegistry<LaserLineFacade>> LaserPool;
    std::shared_ptr<PrefabPoolRegistry<MineFacade>> MinePool;
    std::shared_ptr<PrefabPoolRegistry<GroundZoneFacade>> ZonePool;
    std::shared_ptr<PrefabPoolRegistry<CircleAreaVfxFacade>> CirclePool;
    std::shared_ptr<PrefabPoolRegistry<AttachedSkillVfxFacade>> AttachedPool;
    std::shared_ptr<PrefabPoolRegistry<UnitFacade>> UnitPool;
    std::shared_ptr<EnemySkillService> EnemySkills;
    std::shared_ptr<IcicleProjectileService> Icicles;
    std::shared_ptr<SnowballProjectileService> Snowballs;
    std::shared_ptr<RocketMissileService> Rockets;
    std::shared_ptr<PsionicStormService> Storms;
    std::shared_ptr<MineService> Mines;
    std::shared_ptr<GroundZoneService> Zones;
    std::shared_ptr<ProjectileService> Projectiles;
    std::shared_ptr<SpinningShurikenService> Shurikens;
    std::shared_ptr<UnitService> Units;
    std::shared_ptr<ExpandingAoEService> ExpandingAoEs;
    std::shared_ptr<LaserVfxService> LaserVfx;
    std::shared_ptr<AttackPatternRegistry> Patterns;
    std::shared_ptr<SkillService> Skills;
    std::shared_ptr<WaveServiceRouter> Waves;
};

void ServiceInstaller::InstallBattle(const Context& context, Parts& parts)
{
    // Bindings 109 to 175. The battle services need each other both ways, so most are made early,
    // handed to the ones made after them, and bound together at the end; the per-run clean-up walks
    // them in binding order.
    BattleParts battle;
    InstallBattleBonuses(context, battle);
    InstallEffects(context, battle);
    // The arena's services stand only with a board to fight on.
    if (context.Board)
        InstallSpawner(context, battle);
    if (context.Camera)
        MainInstaller::Bind<IGameplayCameraOcclusionSink>(
            std::shared_ptr<IGameplayCameraOcclusionSink>(context.Camera));
    InstallEnemySkills(context, battle);
    if (context.Board)
    {
        InstallSkillObjects(context, battle);
        InstallUnits(context, battle);
        InstallBosses(context, battle);
        InstallSkills(context, parts, battle);
    }
    BindBattle(context, parts, battle);
}

void ServiceInstaller::InstallBattleBonuses(const Context& context, BattleParts& battle)
{
    auto& keep = context.Lifetimes;
    auto& configs = *context.Configs;
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* skins = TryResolvedPointer<Contracts::ISkinEffectService>();
    auto* frames = TryResolvedPointer<Contracts::IProfileFrameEffectService>();
    auto* modules = TryResolvedPointer<Contracts::IModuleDamageProvider>();
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();

    // Made first, bound at 152; it draws its variance from a generator of its own.
    battle.Combat = keep.Keep(std::make_shared<CombatService>(
        commands, relics, *Resolved<Contracts::ICriticalProvider>(), nullptr,
        TryResolvedPointer<Contracts::IMicroCombatState>(), TryResolvedPointer<Contracts::IAegisCombatState>(), skins,
        frames, modules, traits));
    auto growth = keep.Keep(std::make_shared<PlayerGrowthMultiplierSource>(skins, frames, modules, traits));

    BindService<IUnitAttackPreviewService>(
        keep, std::make_shared<UnitAttackPreviewService>(*Resolved<IUnitStatsResolver>(), configs, relics, *growth));
    auto halfCost = BindService<IHalfCostSaleService>(keep, std::make_shared<HalfCostSaleService>(relics, rng, broker));
    BindService<ILowHpGasBonusService>(
        keep, std::make_shared<LowHpGasBonusService>(relics, rng, broker, commands, session.Player()));
    BindService<IRunStartGasBonusService>(
        keep, std::make_shared<RunStartGasBonusService>(relics, rng, broker, commands,
                                                        *Resolved<Tavrik::Services::ITickService>()));

    // Made here, bound at 153 and 154.
    auto* toasts = Resolved<Contracts::IToastService>().get();
    const auto* localization = Resolved<ILocalizationService>().get();
    auto* guard = TryResolvedPointer<Contracts::ITutorialGuardService>();
    const auto* skillCollection = TryResolvedPointer<ISkillCollectionService>();
    battle.Gacha = keep.Keep(std::make_shared<GachaService>(
        configs, commands, rng, toasts, localization, session, relics, &broker,
        TryResolvedPointer<ISummonProbabilityUpgradeService>(), TryResolvedPointer<IGachaForceResultService>(), guard,
        skillCollection, halfCost.get()));
    battle.Craft = keep.Keep(
        std::make_shared<CraftService>(configs, commands, rng, toasts, localization, session, guard, skillCollection));
    session.SkillInventory().Initialize(configs.GetConfigsList<SkillConfig>());
}

void ServiceInstaller::InstallEffects(const Context& context, BattleParts& battle)
{
    auto& keep = context.Lifetimes;
    auto& settings = *Resolved<IGameSettingsModel>();
    auto quality = BindService<Contracts::IEffectQualityPolicy>(
        keep, std::make_shared<EffectQualityPolicyService>(*context.Configs, settings));
    battle.Quality = quality.get();
    // Made here, bound at 162 and 163.
    battle.Vfx = keep.Keep(std::make_shared<VfxService>(*Resolved<IPrefabPool<ParticleEffectFacade>>(), quality.get()));
    battle.DamageTexts = keep.Keep(std::make_shared<DamageTextService>(*Resolved<IPrefabPool<DamageTextView>>()));
    battle.DamageTexts->SetEnabled(settings.DamageTextEnabled().Value());
    if (context.Board)
        BindService<ICombatVfxBinder>(
            keep, std::make_shared<CombatVfxBinder>(*Resolved<Tavrik::Services::IMessageBrokerService>(),
                                                    battle.Vfx.get(), *context.Board,
                                                    Resolved<ILocalizationService>().get(), battle.DamageTexts.get()));
    // Made here, bound at 156 to 161: the spawner, the skills and the units apply their effects through
    // them, and the enemies wear their looks.
    battle.Debuffs = keep.Keep(std::make_shared<DebuffService>(
        *battle.Combat, battle.DamageTexts.get(), Resolved<ILocalizationService>().get(), battle.Vfx.get()));
    battle.DebuffVfx = keep.Keep(std::make_shared<DebuffVfxService>(quality.get()));
    battle.Dissolve = keep.Keep(std::make_shared<DissolveService>(quality.get()));
    battle.HitFlash = keep.Keep(std::make_shared<HitFlashService>(quality.get()));
    battle.Stealth = keep.Keep(std::make_shared<StealthService>());
    battle.SelfDestructWarnings = keep.Keep(std::make_shared<SelfDestructWarningService>(quality.get()));
}

void ServiceInstaller::InstallSpawner(const Context& context, BattleParts& battle)
{
    // Made here, bound at 155. The Ark's enemy slowdown is not part of the game, so it has none.
    battle.Spawner = context.Lifetimes.Keep(std::make_shared<EnemySpawnerService>(
        *Resolved<IPrefabPool<EnemyFacade>>(), *context.Board, *battle.Combat, battle.Debuffs.get(),
        battle.DebuffVfx.get(), battle.Dissolve.get(), battle.HitFlash.get(), battle.SelfDestructWarnings.get(),
        TryResolvedPointer<Contracts::IRelicService>(), battle.Vfx.get(),
        *Resolved<ICommandService<GameSessionModel>>(), battle.DamageTexts.get(), context.Camera.get(), nullptr));
    battle.Spawner->SetTutorialServices(TryResolvedPointer<Contracts::ITutorialWorldFollowService>());
}

void ServiceInstaller::InstallEnemySkills(const Context& context, BattleParts& battle)
{
    // Empty registries: the pool installation fills them from the skill rows when a battle first needs them.
    auto& keep = context.Lifetimes;
    battle.TrailPool = BindPool<TrailEffectFacade>(keep);
    battle.LaserPool = BindPool<LaserLineFacade>(keep);
    battle.MinePool = BindPool<MineFacade>(keep);
    battle.ZonePool = BindPool<GroundZoneFacade>(keep);
    battle.CirclePool = BindPool<CircleAreaVfxFacade>(keep);
    battle.AttachedPool = BindPool<AttachedSkillVfxFacade>(keep);

    auto enemySkillVfx =
        BindService<IEnemySkillVfxService>(keep, std::make_shared<EnemySkillVfxService>(battle.AttachedPool.get()));
    battle.EnemySkills = BindService<IEnemySkillService>(
        keep, std::make_shared<EnemySkillService>(*context.Configs, battle.CirclePool.get(), battle.DamageTexts.get(),
                                                  Resolved<ILocalizationService>().get(), enemySkillVfx.get(),
                                                  battle.Vfx.get(), context.Board, battle.Debuffs.get()));
    if (battle.Spawner)
        battle.Spawner->SetEnemySkillService(battle.EnemySkills.get());
    battle.Combat->SetEvasionQuery(battle.EnemySkills.get());
    battle.Combat->SetShieldQuery(battle.EnemySkills.get());
}

void ServiceInstaller::InstallSkillObjects(const Context& context, BattleParts& battle)
{
    auto& keep = context.Lifetimes;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    auto& combat = *battle.Combat;
    auto& spawner = *battle.Spawner;
    auto* vfx = battle.Vfx.get();
    auto* damageTexts = battle.DamageTexts.get();
    auto* debuffs = battle.Debuffs.get();
    auto& projectilePool = *Resolved<IPrefabPool<ProjectileFacade>>();

    // The pool installation fills the unit pool with a pool per unit template when a battle first needs them.
    battle.UnitPool = BindPool<UnitFacade>(keep);
    auto snowballPool = BindPool<SnowballRollingFacade>(keep);
    auto iciclePool = BindPool<IcicleFacade>(keep);
    battle.Icicles = BindService<IIcicleProjectileService>(
        keep, std::make_shared<IcicleProjectileService>(*iciclePool, combat, damageTexts));
    battle.Snowballs = BindService<ISnowballProjectileService>(
        keep, std::make_shared<SnowballProjectileService>(*snowballPool, combat, debuffs, damageTexts,
                                                          battle.Icicles.get(), vfx, &session));
    battle.Rockets = BindService<IRocketMissileService>(
        keep,
        std::make_shared<RocketMissileService>(combat, debuffs, rng, damageTexts, vfx,
                                               TryResolvedPointer<IAudioService>(), &spawner, context.Camera.get()));
    auto stormPool = BindPool<PsionicStormFacade>(keep);
    battle.Storms = BindService<IPsionicStormService>(
        keep, std::make_shared<PsionicStormService>(*stormPool, combat, debuffs, damageTexts, broker, rng));

    // Made here, bound at 165, 166 and 164.
    battle.Mines =
        keep.Keep(std::make_shared<MineService>(*battle.MinePool, combat, vfx, damageTexts, debuffs, spawner));
    battle.Zones =
        keep.Keep(std::make_shared<GroundZoneService>(*battle.ZonePool, combat, vfx, damageTexts, debuffs, spawner));
    battle.Projectiles = keep.Keep(std::make_shared<ProjectileService>(
        projectilePool, combat, vfx, damageTexts, debuffs, spawner, context.Board->DespawnDistance(), *context.Configs,
        context.Board, context.Camera.get()));
    battle.Projectiles->SetGroundZoneService(battle.Zones.get());
    battle.Projectiles->SetTrailPool(battle.TrailPool.get());

    battle.Shurikens = BindService<ISpinningShurikenService>(
        keep, std::make_shared<SpinningShurikenService>(
                  projectilePool, combat, damageTexts, context.Board, context.Camera.get(),
                  TryResolvedPointer<Contracts::IRelicService>(), context.Configs.get()));
}

void ServiceInstaller::InstallUnits(const Context& context, BattleParts& battle)
{
    auto& keep = context.Lifetimes;
    const auto& configs = *context.Configs;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    const auto* collection = TryResolvedPointer<IUnitCollectionService>();
    auto* upgrades = TryResolvedPointer<IInGameUnitUpgradeService>();
    const auto* ark = TryResolvedPointer<Contracts::IArkUnitBalanceService>();
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* matchedWeapons = TryResolvedPointer<Contracts::IUnitMatchedWeaponState>();

    auto plain = Resolved<IUnitSubSkillStatsResolver>();
    // The Horde rows wrap the plain ones once the Horde run's services are part of the game.
    std::shared_ptr<IUnitSubSkillStatsResolver> rows = plain;
    const auto* horde = TryResolvedPointer<Contracts::IHordeSessionState>();
    const auto* hordeUpgrades = TryResolvedPointer<Contracts::IHordeUpgradeService>();
    if (horde && hordeUpgrades)
        rows = keep.Keep(std::make_shared<HordeUnitSubSkillStatsResolver>(plain.get(), horde, hordeUpgrades));
    auto clones = BindService<IShadowCloneService>(
        keep,
        std::make_shared<ShadowCloneService>(battle.UnitPool.get(), battle.Projectiles.get(), configs, plain.get()));
    auto registry =
        BindService<ISubSkillRegistry>(keep, std::make_shared<SubSkillRegistry>(configs, rows.get(), &broker));

    // Made here, bound at 172; the skill service and the voidlings are linked once they exist.
    auto behaviours = BuildUnitSkillBehaviours(UnitSkillBehaviourServices{
        .Configs = configs,
        .Combat = *battle.Combat,
        .Session = session,
        .SessionCommands = commands,
        .Rng = rng,
        .Board = *context.Board,
        .MessageBroker = &broker,
        .Debuffs = battle.Debuffs.get(),
        .DamageTexts = battle.DamageTexts.get(),
        .Relics = relics,
        .Vfx = battle.Vfx.get(),
        .Projectiles = battle.Projectiles.get(),
        .ShadowClones = clones.get(),
        .Traits = traits,
        .UnitCollection = collection,
        .SkillCollection = TryResolvedPointer<ISkillCollectionService>(),
        .Gacha = battle.Gacha.get(),
        .SummonProbability = TryResolvedPointer<ISummonProbabilityUpgradeService>(),
        .UnitUpgrades = upgrades,
        .VoidSpawns = nullptr,
    });
    battle.Units = keep.Keep(std::make_shared<UnitService>(UnitServiceDependencies{
        .Configs = configs,
        .EnemySpawner = *battle.Spawner,
        .Combat = *battle.Combat,
        .SessionCommands = commands,
        .Rng = rng,
        .Toasts = *Resolved<Contracts::IToastService>(),
        .Localization = *Resolved<ILocalizationService>(),
        .Session = session,
        .Board = *context.Board,
        .UnitPool = *battle.UnitPool,
        .MessageBroker = &broker,
        .Debuffs = battle.Debuffs.get(),
        .DamageTexts = battle.DamageTexts.get(),
        .Relics = relics,
        .StatsResolver = TryResolvedPointer<IUnitStatsResolver>(),
        .SubSkills = registry.get(),
        .Vfx = battle.Vfx.get(),
        .TutorialGuard = TryResolvedPointer<Contracts::ITutorialGuardService>(),
        .ShadowClones = clones.get(),
        .SubSkillStats = rows.get(),
        .Camera = context.Camera.get(),
        .ArkBalance = ark,
        .Traits = traits,
        .MatchedWeapons = matchedWeapons,
        .Behaviours = std::move(behaviours),
        .Projectiles = battle.Projectiles.get(),
    }));
    auto& units = *battle.Units;
    units.SetSkillObjectServices(battle.Rockets.get(), battle.Storms.get(), battle.Snowballs.get());
    units.SetEnemySkillService(battle.EnemySkills.get());
    if (collection)
        for (auto& binder : RegisterUnitSubSkills(
                 *registry, UnitSubSkillServices{
                                .Units = units,
                                .Configs = configs,
                                .Rng = rng,
                                .MessageBroker = broker,
                                .UnitCollection = *collection,
                                .Session = session,
                                .Board = *context.Board,
                                .EnemySpawner = *battle.Spawner,
                                .PlainRows = plain.get(),
                                .Commands = &commands,
                                .GroundZones = battle.Zones.get(),
                                .Shurikens = battle.Shurikens.get(),
                                .Debuffs = battle.Debuffs.get(),
                                .Vfx = battle.Vfx.get(),
                                .Traits = traits,
                                .MatchedWeapons = matchedWeapons,
                                .ArkBalance = ark,
                                .ModuleDamage = TryResolvedPointer<Contracts::IModuleDamageProvider>(),
                                .UnitUpgrades = upgrades,
                                .ElementUpgrades = TryResolvedPointer<ISkillElementUpgradeRegistry>(),
                            }))
            keep.Keep(std::move(binder));

    // The dark priest's voidlings; the pool installation fills their pool with the two voidling templates.
    auto voidlingPool = BindPool<VoidlingFacade>(keep);
    auto voidlings = BindService<IVoidSpawnService>(
        keep, std::make_shared<VoidSpawnService>(*voidlingPool, *battle.Spawner, *battle.Combat, &rng, &broker,
                                                 battle.DamageTexts.get(), context.Camera.get()));
    battle.Spawner->SetVoidSpawnService(voidlings.get());
    units.SetVoidSpawnService(voidlings.get());
}

void ServiceInstaller::InstallBosses(const Context& context, BattleParts& battle)
{
    auto& keep = context.Lifetimes;
    auto& configs = *context.Configs;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& ticks = *Resolved<Tavrik::Services::ITickService>();
    auto& spawner = *battle.Spawner;
    auto& combat = *battle.Combat;
    auto* vfx = battle.Vfx.get();

    auto carrier = BindService<ICarrierBossService>(
        keep, std::make_shared<CarrierBossService>(spawner, configs, *Resolved<ICommandService<GameSessionModel>>(),
                                                   Resolved<Tavrik::Services::IMessageBrokerService>().get()));
    spawner.SetCarrierBossService(carrier.get());
    auto iceTurtle = BindService<IIceTurtleBossService>(
        keep,
        std::make_shared<IceTurtleBossService>(spawner, configs, combat, battle.Debuffs.get(), vfx, *context.Board));
    spawner.SetIceTurtleBossService(iceTurtle.get());

    // The hit-area overlay is not part of the game, so the growing rings draw none.
    auto* hitboxDebug = TryResolvedPointer<Contracts::IHitboxDebugService>();
    battle.ExpandingAoEs = keep.Keep(
        std::make_shared<ExpandingAoEService>(combat, battle.DamageTexts.get(), battle.Debuffs.get(),
                                              Resolved<Tavrik::Services::IRngService>().get(), vfx, hitboxDebug));
    auto healBan = BindService<IHealBanService>(keep, std::make_shared<HealBanService>(session, ticks));
    auto cooldownFreeze =
        BindService<ISkillCooldownFreezeService>(keep, std::make_shared<SkillCooldownFreezeService>(session, ticks));
    auto enemyProjectiles = BindService<IEnemyProjectileService>(
        keep, std::make_shared<EnemyProjectileService>(*Resolved<IPrefabPool<EnemyProjectileFacade>>(), combat,
                                                       healBan.get(), vfx));
    spawner.SetEnemyProjectileService(enemyProjectiles.get());
    auto zaradavevo =
        BindService<IZaradavevoBossService>(keep, std::make_shared<ZaradavevoBossService>(enemyProjectiles.get(), vfx));
    spawner.SetZaradavevoBossService(zaradavevo.get());
    auto crabLord =
        BindService<ICrabLordBossService>(keep, std::make_shared<CrabLordBossService>(spawner, configs, vfx));
    spawner.SetCrabLordBossService(crabLord.get());
    auto nukeWhale = BindService<INukeWhaleBossService>(
        keep, std::make_shared<NukeWhaleBossService>(spawner, configs, cooldownFreeze.get(), *context.Board));
    spawner.SetNukeWhaleBossService(nukeWhale.get());

    // Made here, bound at 168; the pattern registry is not bound: the skill service and the purge hold it.
    battle.LaserVfx = keep.Keep(std::make_shared<LaserVfxService>(*battle.LaserPool));
    battle.Patterns = keep.Keep(std::make_shared<AttackPatternRegistry>(18));
    RegisterSkillPatterns(*battle.Patterns,
                          SkillPatternServices{.CircleAreaVfxPool = *battle.CirclePool,
                                               .ProjectilePool = *Resolved<IPrefabPool<ProjectileFacade>>(),
                                               .LaserPool = *battle.LaserPool,
                                               .ExpandingAoEs = battle.ExpandingAoEs.get(),
                                               .LaserVfx = battle.LaserVfx.get(),
                                               .Vfx = vfx});
}

void ServiceInstaller::InstallSkills(const Context& context, Parts& parts, BattleParts& battle)
{
    auto& keep = context.Lifetimes;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();
    auto* traits = TryResolvedPointer<Contracts::ITraitEffectService>();

    BindService<IProjectilePurgeService>(
        keep,
        std::make_shared<ProjectilePurgeService>(battle.Projectiles.get(), battle.Mines.get(), battle.Snowballs.get(),
                                                 battle.Icicles.get(), battle.Shurikens.get(), battle.Patterns.get()));
    auto muzzle = BindService<IPlayerMuzzleService>(keep, std::make_shared<PlayerMuzzleService>());

    // Made here, bound at 169.
    SkillService::Services services;
    services.Configs = context.Configs.get();
    services.Projectiles = battle.Projectiles.get();
    services.Mines = battle.Mines.get();
    services.GroundZones = battle.Zones.get();
    services.EnemySpawner = battle.Spawner.get();
    services.MessageBroker = &broker;
    services.Combat = battle.Combat.get();
    services.DamageTexts = battle.DamageTexts.get();
    services.Vfx = battle.Vfx.get();
    services.Debuffs = battle.Debuffs.get();
    services.Rng = &rng;
    services.GameSession = &session;
    services.Board = context.Board;
    services.Patterns = battle.Patterns.get();
    services.Relics = relics;
    services.ElementUpgrades = TryResolvedPointer<ISkillElementUpgradeRegistry>();
    services.Muzzle = muzzle.get();
    services.BaseDamage = TryResolvedPointer<Contracts::IBaseDamageProvider>();
    services.UnitMultiplier = TryResolvedPointer<Contracts::IUnitMultiplierProvider>();
    services.UWMultiplier = TryResolvedPointer<Contracts::IUWMultiplierProvider>();
    services.SkillCollection = TryResolvedPointer<ISkillCollectionService>();
    services.SkillResearch = TryResolvedPointer<Contracts::ISkillResearchService>();
    services.MicroCombat = TryResolvedPointer<Contracts::IMicroCombatState>();
    services.SkinEffects = TryResolvedPointer<Contracts::ISkinEffectService>();
    services.SkinSkills = TryResolvedPointer<Contracts::ISkinSkillEffectService>();
    services.HitboxDebug = TryResolvedPointer<Contracts::IHitboxDebugService>();
    services.ProfileFrames = TryResolvedPointer<Contracts::IProfileFrameEffectService>();
    services.ModuleDamage = TryResolvedPointer<Contracts::IModuleDamageProvider>();
    services.Traits = traits;
    battle.Skills = keep.Keep(std::make_shared<SkillService>(services));
    battle.Units->SetSkillService(battle.Skills.get());
    battle.Units->SetSkillElementRankTracker(TryResolvedPointer<ISkillElementRankTracker>());

    // The normal runner is not bound: everyone reaches it through the router, the tutorial directly.
    // The Ark and Horde runners are not part of the game, so the router hands every run to it.
    parts.NormalWaves = keep.Keep(std::make_shared<WaveService>(
        *context.Configs, broker, *battle.Spawner, rng, *Resolved<ICommandService<GameSessionModel>>(),
        battle.Units.get(), session, *context.Board, context.Camera.get(), relics, traits));
    battle.Waves =
        keep.Keep(std::make_shared<WaveServiceRouter>(*parts.NormalWaves, nullptr, nullptr, nullptr, nullptr));
}

void ServiceInstaller::BindBattle(const Context& context, Parts& parts, BattleParts& battle)
{
    auto& keep = context.Lifetimes;
    BindService<ICombatService>(keep, battle.Combat);
    BindService<IGachaService>(keep, battle.Gacha);
    BindService<ICraftService>(keep, battle.Craft);
    if (battle.Spawner)
        BindService<IEnemySpawnerService>(keep, battle.Spawner);
    BindService<Contracts::IDebuffService>(keep, battle.Debuffs);
    BindService<IDebuffVfxService>(keep, battle.DebuffVfx);
    BindService<Contracts::IDissolveService>(keep, battle.Dissolve);
    BindService<Contracts::IHitFlashService>(keep, battle.HitFlash);
    BindService<Contracts::IStealthService>(keep, battle.Stealth);
    BindService<Contracts::ISelfDestructWarningService>(keep, battle.SelfDestructWarnings);
    BindService<Contracts::IVfxService>(keep, battle.Vfx);
    BindService<Contracts::IDamageTextService>(keep, battle.DamageTexts);
    if (battle.Skills)
    {
        BindService<IProjectileService>(keep, battle.Projectiles);
        BindService<IMineService>(keep, battle.Mines);
        BindService<IGroundZoneService>(keep, battle.Zones);
        BindService<IExpandingAoEService>(keep, battle.ExpandingAoEs);
        BindService<ILaserVfxService>(keep, battle.LaserVfx);
        BindService<ISkillService>(keep, battle.Skills);
        BindService<IWaveService>(keep, battle.Waves);
        BindService<IUnitService>(keep, battle.Units);
    }
    // Taps on the board's units open their info; without a battle camera there is no board to tap.
    if (battle.Units && context.Camera)
    {
        auto ark = MainInstaller::TryResolve<Contracts::IArkSessionState>();
        BindService<Contracts::IUnitTapInfoService>(
            keep, std::make_shared<Ui::UnitTapInfoService>(battle.Units, ark ? *ark : nullptr,
                                                           Resolved<IGameSessionModel>(), context.Camera.get()));
    }
    BindService<IDpsTrackingService>(
        keep, std::make_shared<DpsTrackingService>(*Resolved<Tavrik::Services::IMessageBrokerService>(),
                                                   static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>())));
    if (!parts.NormalWaves)
        return;
    // The tutorial steers the normal runner itself, whatever run the router would hand the waves to.
    parts.TutorialRunner->SetWaveService(
        BindService<Contracts::ITutorialWaveControl>(keep, std::make_shared<TutorialWaveControl>(*parts.NormalWaves))
            .get());
}

void ServiceInstaller::InstallStagesAndRewards(const Context& context, Parts& parts)
{
    // Bindings 176 to 195: stages, ancient weapons, bounties, the reward granter and passes.
    auto& keep = context.Lifetimes;
    auto& data = DataOf(context);
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto redDots = MainInstaller::TryResolve<Contracts::IRedDotService>().value_or(nullptr);

    auto stages = BindService<Contracts::IStageService>(
        keep, std::make_shared<StageService>(context.Configs.get(), data, *Resolved<Contracts::IToastService>(),
                                             *Resolved<ILocalizationService>(), broker, redDots.get()));
    BindService<Contracts::IStageBannerService>(keep,
                                                std::make_shared<StageBannerService>(*stages, context.Configs.get()));

    // The bounties hunt on the spawner's board; without a battle there are none.
    if (auto* spawner = TryResolvedPointer<IEnemySpawnerService>(); spawner && context.Board)
    {
        auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
        auto* follow = TryResolvedPointer<Contracts::ITutorialWorldFollowService>();
        BindService<Contracts::IBountyService>(
            keep, std::make_shared<BountyService>(BountyService::Services{
                      .Configs = *context.Configs,
                      .Spawner = *spawner,
                      .Commands = *Resolved<ICommandService<GameSessionModel>>(),
                      .MessageBroker = broker,
                      .Data = data,
                      .Rng = *Resolved<Tavrik::Services::IRngService>(),
                      .Toasts = Resolved<Contracts::IToastService>().get(),
                      .Localization = Resolved<ILocalizationService>().get(),
                      .Session = session,
                      .Board = *context.Board,
                      .Relics = TryResolvedPointer<Contracts::IRelicService>(),
                      .TutorialGuard = TryResolvedPointer<Contracts::ITutorialGuardService>(),
                      .TutorialFollow = follow,
                      .TutorialTargets = TryResolvedPointer<Contracts::ITutorialTargetRegistry>(),
                  }));
        // The markers follow the bounty enemies for the whole game; outside a run there are none.
        auto markers = BindService<IBountyIndicatorService>(
            keep, std::make_shared<BountyIndicatorService>(*context.Configs, session, *spawner, context.Camera.get(),
                                                           Resolved<Tavrik::Services::ITickService>().get()));
        markers->Initialize();
    }

    std::vector<WaveMilestoneRewardConfig> milestones;
    try
    {
        milestones = context.Configs->GetConfigsList<WaveMilestoneRewardConfig>();
    }
    catch (const std::exception&)
    {
        milestones.clear();
    }
    auto milestoneProgress = keep.Keep(std::make_shared<PlayerProgressMilestoneAdapter>(data, *stages));

    auto persistGate = MainInstaller::TryResolve<IDataPersistGate>().value_or(nullptr);
    auto granter = BindService<IRewardGranter>(
        keep, std::make_shared<RewardGranter>(*Resolved<ICommandService<UserProfileModel>>(),
                                              *Resolved<ICommandService<WalletModel>>(),
                                              *Resolved<ICommandService<StaminaModel>>(), persistGate.get(),
                                              Resolved<ICommandService<ArkWalletModel>>().get()));

    // Units come with their collection, once it is bound.
    auto units = MainInstaller::TryResolve<IUnitCollectionService>().value_or(nullptr);
    auto milestoneGranter = keep.Keep(std::make_shared<WalletMilestoneRewardGranter>(*granter, units.get()));
    BindService<Contracts::ILobbyMilestoneService>(
        keep, std::make_shared<LobbyMilestoneService>(std::move(milestones), *milestoneProgress, *milestoneGranter,
                                                      redDots.get(), &broker));

    BindService<IProfileService>(
        keep, std::make_shared<ProfileService>(*parts.Profile, *Resolved<ICommandService<UserProfileModel>>(),
                                               *Resolved<IWalletModel>(), *Resolved<Contracts::IToastService>(),
                                               *Resolved<ILocalizationService>(), context.DataAndServer->Server(),
                                               *granter, TryResolvedPointer<Contracts::ICurrencyChargeNavigator>(),
                                               &context.DataAndServer->Sync()));
    BindService<Contracts::IProfileCosmeticService>(
        keep, std::make_shared<ProfileCosmeticService>(*context.Configs, *Resolved<IProfileCosmeticModel>(),
                                                       *Resolved<ICommandService<ProfileCosmeticModel>>(),
                                                       *Resolved<Contracts::IToastService>(),
                                                       *Resolved<ILocalizationService>(), redDots.get()));
}

void ServiceInstaller::InstallShopsAndEvents(const Context& context, Parts&)
{
    auto& keep = context.Lifetimes;
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto quests = BindService<Contracts::IDailyQuestService>(
        keep, std::make_shared<DailyQuestService>(*context.Configs, *Resolved<ICommandService<WalletModel>>(), broker,
                                                  DataOf(context), TryResolvedPointer<Contracts::IRedDotService>(),
                                                  *Resolved<Tavrik::Services::ITimeService>()));
    quests->Initialize();
    BindService<Contracts::IStageRewardService>(
        keep, std::make_shared<StageRewardService>(context.Configs.get(), *Resolved<IRewardGranter>(), broker));
    BindService<Ui::IGameOverAdRewardLimitService>(
        keep, std::make_shared<Ui::GameOverAdRewardLimitService>(DataOf(context),
                                                                 *Resolved<Tavrik::Services::ITimeService>()));
    BindService<IRandomBoxService>(
        keep, std::make_shared<RandomBoxService>(
                  context.Configs.get(), Resolved<Tavrik::Services::IRngService>().get(),
                  TryResolvedPointer<IRewardGranter>(), TryResolvedPointer<Contracts::ISkinShardService>(),
                  TryResolvedPointer<Contracts::ISkinCatalogService>(), Resolved<ILocalizationService>().get(),
                  Resolved<Contracts::IToastService>().get()));
    BindService<Contracts::IStageBoxService>(
        keep, std::make_shared<StageBoxService>(
                  context.Configs.get(), DataOf(context), *Resolved<Tavrik::Services::ITimeService>(),
                  *Resolved<Tavrik::Services::IRngService>(), broker, *Resolved<ILocalizationService>(),
                  *Resolved<Contracts::IToastService>()));
}

void ServiceInstaller::InstallAccount(const Context& context, Parts& parts)
{
    auto& keep = context.Lifetimes;
    const auto& stack = context.DataAndServer;
    MainInstaller::Bind<Server::IServerService>(std::shared_ptr<Server::IServerService>(stack, &stack->Server()));
    MainInstaller::Bind<Server::IServerSaveSyncService>(
        std::shared_ptr<Server::IServerSaveSyncService>(stack, &stack->Sync()));
    InstallNotices(context);

    // Not bound: it lives through its observation of the current language.
    auto languageSync =
        keep.Keep(std::make_shared<Server::ServerLanguageSyncService>(stack->Server(), stack->Session()));
    languageSync->Initialize(*Resolved<ILocalizationService>());

    // The sign-in goes through the local stand-in: this machine has no account picker of a phone,
    // and no browser that could lead an Apple sign-in back into the game.
    auto sheet = keep.Keep(std::make_shared<LocalSignInSheet>(std::make_shared<LocalSignInIdentities>(context.Folder)));
    auto auth = BindService<IPlatformAuthProvider>(
        keep, std::make_shared<PlatformAuthProvider>(PlatformAuthProvider::Dependencies{
                  .ServerService = std::shared_ptr<const Server::IServerService>(stack, &stack->Server()),
                  .ServerBaseUrl = stack->BaseUrl(),
                  .GoogleKit = sheet,
                  .Browser = sheet,
                  .GoogleWebClientId = std::string(LocalSignInSheet::WebClientId),
              }));
    BindService<IAccountService>(
        keep, std::make_shared<AccountService>(AccountService::Dependencies{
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

void ServiceInstaller::InstallNotices(const Context& context)
{
    // The read and silenced marks live in the device's preferences; without them there are no notices.
    if (context.Preferences == nullptr)
        return;
    auto notices = BindService<INoticeService>(
        context.Lifetimes,
        std::make_shared<NoticeService>(
            context.DataAndServer->Server(), TryResolvedPointer<Contracts::IRedDotService>(),
            NoticeReadPrefs(*context.Preferences),
            NoticeAlertStopTodayPrefs(*context.Preferences, TryResolvedPointer<Tavrik::Services::ITimeService>()),
            NoticeLinkOpener(context.Links)));
    MainInstaller::Bind<INoticePopupActions>(std::shared_ptr<INoticePopupActions>(notices));
}

void ServiceInstaller::InstallReviewPrompt(const Context& context)
{
    // After the new player's starting skills are in: holding them is no moment to ask about.
    auto& keep = context.Lifetimes;
    auto reviewPopup = keep.Keep(std::make_shared<Ui::ReviewPromptPopupOpener>());
    BindService<IReviewPromptService>(
        keep, std::make_shared<ReviewPromptService>(DataOf(context), *Resolved<Tavrik::Services::ITimeService>(),
                                                    reviewPopup.get(), *Resolved<IUserProfileModel>(),
                                                    *Resolved<IGameSessionModel>()));
    // This machine has no store: a plainly labelled message stands in for the store's review window.
    auto reviewKit = keep.Keep(std::make_shared<Ui::StandInInAppReviewKit>());
    BindService<IStoreReviewService>(keep,
                                     std::make_shared<StoreReviewService>(*reviewKit, context.Links, context.StoreUrl));
}

void ServiceInstaller::ApplyNewUserState(const Context& context, Parts& parts)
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

void ServiceInstaller::RegisterForCleanup(std::shared_ptr<ICombatSessionCleanup> target)
{
    if (auto registry = MainInstaller::TryResolve<ICombatSessionCleanupRegistry>(); registry && *registry)
        (*registry)->Register(std::move(target));
}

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
        settings.LanguageInitialized().SetValue(true);
    }
    settings.Save();
}

std::string ServiceInstaller::ResolveCurrentLanguageCode(Tavrik::Services::IDataService& dataService,
                                                         std::string_view systemLanguage)
{
    if (const auto preference = DataServiceExtensions::GetOrLoadData<LanguagePreferenceData>(dataService);
        preference->Initialized)
        return LanguageCode::ToServerCode(static_cast<Language>(preference->Language));
    if (const auto settings = DataServiceExtensions::GetOrLoadData<GameSettingsData>(dataService);
        settings->SettledLanguage >= 0)
        return LanguageCode::ToServerCode(static_cast<Language>(settings->SettledLanguage));
    return LanguageCode::ToServerCode(LanguageCode::FromSystemLanguage(systemLanguage));
}

} // namespace Quellmark::Core
