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
IPrefabPool<View>& BindPool(ServiceLifetimes& keep)
{
    auto pool = keep.Keep(std::make_shared<PrefabPoolRegistry<View>>());
    MainInstaller::Bind<IPrefabPool<View>>(std::shared_ptr<IPrefabPool<View>>(pool));
    return *pool;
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
        keep, std::make_shared<TutorialWorldFollowService>(*targets, tick));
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
    // The normal runner itself, not the router, whatever run the router would hand the waves to.
    if (parts.NormalWaves)
        runner.SetWaveService(BindService<Contracts::ITutorialWaveControl>(
                                  keep, std::make_shared<TutorialWaveControl>(*parts.NormalWaves))
                                  .get());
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

void ServiceInstaller::InstallBattle(const Context& context, Parts& parts)
{
    // Bindings 109 to 175: combat, effects, enemies, skill objects, units, bosses, skills and waves.
    auto& keep = context.Lifetimes;
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    auto& broker = *Resolved<Tavrik::Services::IMessageBrokerService>();
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto* relics = TryResolvedPointer<Contracts::IRelicService>();

    // Made first, bound at 152; it draws its variance from a generator of its own.
    auto combat = std::make_shared<CombatService>(
        commands, relics, *Resolved<Contracts::ICriticalProvider>(), nullptr,
        TryResolvedPointer<Contracts::IMicroCombatState>(), TryResolvedPointer<Contracts::IAegisCombatState>(),
        TryResolvedPointer<Contracts::ISkinEffectService>(),
        TryResolvedPointer<Contracts::IProfileFrameEffectService>(),
        TryResolvedPointer<Contracts::IModuleDamageProvider>(), TryResolvedPointer<Contracts::ITraitEffectService>());
    auto growth = keep.Keep(std::make_shared<PlayerGrowthMultiplierSource>(
        TryResolvedPointer<Contracts::ISkinEffectService>(),
        TryResolvedPointer<Contracts::IProfileFrameEffectService>(),
        TryResolvedPointer<Contracts::IModuleDamageProvider>(), TryResolvedPointer<Contracts::ITraitEffectService>()));

    InstallEffects(context);
    // Made here, bound at 156: the spawner, the skills and the units apply their effects through it.
    BindService<Contracts::IDebuffService>(
        keep, std::make_shared<DebuffService>(*combat, TryResolvedPointer<Contracts::IDamageTextService>(),
                                              Resolved<ILocalizationService>().get(),
                                              TryResolvedPointer<Contracts::IVfxService>()));

    BindService<IUnitAttackPreviewService>(
        keep,
        std::make_shared<UnitAttackPreviewService>(*Resolved<IUnitStatsResolver>(), *context.Configs, relics, *growth));
    BindService<IHalfCostSaleService>(keep, std::make_shared<HalfCostSaleService>(relics, rng, broker));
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
    auto gacha = std::make_shared<GachaService>(*context.Configs, commands, rng, toasts, localization, session, relics,
                                                &broker, TryResolvedPointer<ISummonProbabilityUpgradeService>(),
                                                TryResolvedPointer<IGachaForceResultService>(), guard, skillCollection,
                                                TryResolvedPointer<IHalfCostSaleService>());
    auto craft = std::make_shared<CraftService>(*context.Configs, commands, rng, toasts, localization, session, guard,
                                                skillCollection);
    session.SkillInventory().Initialize(context.Configs->GetConfigsList<SkillConfig>());

    BindService<IPlayerMuzzleService>(keep, std::make_shared<PlayerMuzzleService>());
    BindService<ICombatService>(keep, combat);
    BindService<IGachaService>(keep, gacha);
    BindService<ICraftService>(keep, craft);
    BindService<IDpsTrackingService>(keep, std::make_shared<DpsTrackingService>(broker, session));
    InstallEnemiesAndWaves(context, parts, *combat);
    InstallSkillObjects(context, *combat);
    InstallUnitSubSkills(context);

    // Bound at 123 and 124, over the skill effect pools; the spawner and the damage pipeline link to it.
    auto enemySkillVfx = BindService<IEnemySkillVfxService>(
        keep, std::make_shared<EnemySkillVfxService>(TryResolvedPointer<IPrefabPool<AttachedSkillVfxFacade>>()));
    auto enemySkills = std::make_shared<EnemySkillService>(
        *context.Configs, TryResolvedPointer<IPrefabPool<CircleAreaVfxFacade>>(),
        TryResolvedPointer<Contracts::IDamageTextService>(), localization, enemySkillVfx.get(),
        TryResolvedPointer<Contracts::IVfxService>(), context.Board, TryResolvedPointer<Contracts::IDebuffService>());
    BindService<IEnemySkillService>(keep, enemySkills);
    if (auto* spawner = dynamic_cast<EnemySpawnerService*>(TryResolvedPointer<IEnemySpawnerService>()))
        spawner->SetEnemySkillService(enemySkills.get());
    if (auto units =
            std::dynamic_pointer_cast<UnitService>(MainInstaller::TryResolve<IUnitService>().value_or(nullptr)))
        units->SetEnemySkillService(enemySkills.get());
    combat->SetEvasionQuery(enemySkills.get());
    combat->SetShieldQuery(enemySkills.get());
}

void ServiceInstaller::InstallEffects(const Context& context)
{
    auto& keep = context.Lifetimes;
    auto& settings = *Resolved<IGameSettingsModel>();
    auto quality = BindService<Contracts::IEffectQualityPolicy>(
        keep, std::make_shared<EffectQualityPolicyService>(*context.Configs, settings));
    auto vfx = BindService<Contracts::IVfxService>(
        keep, std::make_shared<VfxService>(*Resolved<IPrefabPool<ParticleEffectFacade>>(), quality.get()));
    auto damageTexts = std::make_shared<DamageTextService>(*Resolved<IPrefabPool<DamageTextView>>());
    damageTexts->SetEnabled(settings.DamageTextEnabled().Value());
    BindService<Contracts::IDamageTextService>(keep, damageTexts);
    if (context.Board)
        BindService<ICombatVfxBinder>(
            keep, std::make_shared<CombatVfxBinder>(*Resolved<Tavrik::Services::IMessageBrokerService>(), vfx.get(),
                                                    *context.Board, Resolved<ILocalizationService>().get(),
                                                    TryResolvedPointer<Contracts::IDamageTextService>()));
    // The looks of the enemies; the spawner and the enemy views reach them through the locator.
    BindService<IDebuffVfxService>(keep, std::make_shared<DebuffVfxService>(quality.get()));
    BindService<Contracts::IDissolveService>(keep, std::make_shared<DissolveService>(quality.get()));
    BindService<Contracts::IHitFlashService>(keep, std::make_shared<HitFlashService>(quality.get()));
    BindService<Contracts::IStealthService>(keep, std::make_shared<StealthService>());
    BindService<Contracts::ISelfDestructWarningService>(keep,
                                                        std::make_shared<SelfDestructWarningService>(quality.get()));
}

void ServiceInstaller::InstallEnemiesAndWaves(const Context& context, Parts& parts, ICombatService& combat)
{
    if (!context.Board)
        return;
    auto& keep = context.Lifetimes;
    auto& commands = *Resolved<ICommandService<GameSessionModel>>();
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    const auto* relics = TryResolvedPointer<Contracts::IRelicService>();

    auto spawner = std::make_shared<EnemySpawnerService>(
        *Resolved<IPrefabPool<EnemyFacade>>(), *context.Board, combat, TryResolvedPointer<Contracts::IDebuffService>(),
        TryResolvedPointer<IDebuffVfxService>(), TryResolvedPointer<Contracts::IDissolveService>(),
        TryResolvedPointer<Contracts::IHitFlashService>(), TryResolvedPointer<Contracts::ISelfDestructWarningService>(),
        relics, TryResolvedPointer<Contracts::IVfxService>(), commands,
        TryResolvedPointer<Contracts::IDamageTextService>(), context.Camera, nullptr);
    BindService<IEnemySpawnerService>(keep, spawner);
    auto& ticks = *Resolved<Tavrik::Services::ITickService>();
    auto healBan = BindService<IHealBanService>(keep, std::make_shared<HealBanService>(session, ticks));
    auto cooldownFreeze =
        BindService<ISkillCooldownFreezeService>(keep, std::make_shared<SkillCooldownFreezeService>(session, ticks));
    auto enemyProjectiles = BindService<IEnemyProjectileService>(
        keep, std::make_shared<EnemyProjectileService>(*Resolved<IPrefabPool<EnemyProjectileFacade>>(), combat,
                                                       healBan.get(), TryResolvedPointer<Contracts::IVfxService>()));
    spawner->SetEnemyProjectileService(enemyProjectiles.get());
    auto carrier = BindService<ICarrierBossService>(
        keep, std::make_shared<CarrierBossService>(*spawner, *context.Configs, commands,
                                                   Resolved<Tavrik::Services::IMessageBrokerService>().get()));
    spawner->SetCarrierBossService(carrier.get());
    auto crabLord = BindService<ICrabLordBossService>(
        keep, std::make_shared<CrabLordBossService>(*spawner, *context.Configs,
                                                    TryResolvedPointer<Contracts::IVfxService>()));
    spawner->SetCrabLordBossService(crabLord.get());
    auto iceTurtle = BindService<IIceTurtleBossService>(
        keep, std::make_shared<IceTurtleBossService>(*spawner, *context.Configs, combat,
                                                     TryResolvedPointer<Contracts::IDebuffService>(),
                                                     TryResolvedPointer<Contracts::IVfxService>(), *context.Board));
    spawner->SetIceTurtleBossService(iceTurtle.get());
    auto nukeWhale = BindService<INukeWhaleBossService>(
        keep, std::make_shared<NukeWhaleBossService>(*spawner, *context.Configs, cooldownFreeze.get(), *context.Board));
    spawner->SetNukeWhaleBossService(nukeWhale.get());
    auto zaradavevo = BindService<IZaradavevoBossService>(
        keep,
        std::make_shared<ZaradavevoBossService>(enemyProjectiles.get(), TryResolvedPointer<Contracts::IVfxService>()));
    spawner->SetZaradavevoBossService(zaradavevo.get());
    auto* follow = TryResolvedPointer<Contracts::ITutorialWorldFollowService>();
    spawner->SetTutorialServices(follow);
    InstallUnits(context, combat, *spawner);
    BindService<Contracts::IBountyService>(
        keep, std::make_shared<BountyService>(BountyService::Services{
                  .Configs = *context.Configs,
                  .Spawner = *spawner,
                  .Commands = commands,
                  .MessageBroker = *Resolved<Tavrik::Services::IMessageBrokerService>(),
                  .Data = DataOf(context),
                  .Rng = *Resolved<Tavrik::Services::IRngService>(),
                  .Toasts = Resolved<Contracts::IToastService>().get(),
                  .Localization = Resolved<ILocalizationService>().get(),
                  .Session = session,
                  .Board = *context.Board,
                  .Relics = relics,
                  .TutorialGuard = TryResolvedPointer<Contracts::ITutorialGuardService>(),
                  .TutorialFollow = follow,
                  .TutorialTargets = TryResolvedPointer<Contracts::ITutorialTargetRegistry>(),
              }));
    // The markers follow the bounty enemies for the whole game; outside a run there are none.
    auto markers = BindService<IBountyIndicatorService>(
        keep, std::make_shared<BountyIndicatorService>(*context.Configs, session, *spawner, context.Camera,
                                                       Resolved<Tavrik::Services::ITickService>().get()));
    markers->Initialize();

    // The normal wave runner is not bound: everyone reaches it through the router.
    auto waves = parts.NormalWaves = keep.Keep(std::make_shared<WaveService>(
        *context.Configs, *Resolved<Tavrik::Services::IMessageBrokerService>(), *spawner,
        *Resolved<Tavrik::Services::IRngService>(), commands, TryResolvedPointer<IUnitService>(), session,
        *context.Board, context.Camera, relics, TryResolvedPointer<Contracts::ITraitEffectService>()));
    BindService<IWaveService>(keep, std::make_shared<WaveServiceRouter>(*waves, nullptr, nullptr, nullptr, nullptr));
}

void ServiceInstaller::InstallSkillObjects(const Context& context, ICombatService& combat)
{
    // The skills fire at the spawner's enemies; without it they are not bound.
    auto* spawner = TryResolvedPointer<IEnemySpawnerService>();
    if (!spawner || !context.Board)
        return;
    auto& keep = context.Lifetimes;
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    auto* vfx = TryResolvedPointer<Contracts::IVfxService>();
    auto* damageTexts = TryResolvedPointer<Contracts::IDamageTextService>();
    auto* debuffs = TryResolvedPointer<Contracts::IDebuffService>();

    auto* projectilePool = Resolved<IPrefabPool<ProjectileFacade>>().get();
    // Empty registries: the pool installation fills them from the skill rows when a battle first needs them.
    auto circlePool = keep.Keep(std::make_shared<PrefabPoolRegistry<CircleAreaVfxFacade>>());
    MainInstaller::Bind<IPrefabPool<CircleAreaVfxFacade>>(
        std::shared_ptr<IPrefabPool<CircleAreaVfxFacade>>(circlePool));
    auto attachedPool = keep.Keep(std::make_shared<PrefabPoolRegistry<AttachedSkillVfxFacade>>());
    MainInstaller::Bind<IPrefabPool<AttachedSkillVfxFacade>>(
        std::shared_ptr<IPrefabPool<AttachedSkillVfxFacade>>(attachedPool));

    auto trailPool = keep.Keep(std::make_shared<PrefabPoolRegistry<TrailEffectFacade>>());
    MainInstaller::Bind<IPrefabPool<TrailEffectFacade>>(std::shared_ptr<IPrefabPool<TrailEffectFacade>>(trailPool));
    auto laserPool = keep.Keep(std::make_shared<PrefabPoolRegistry<LaserLineFacade>>());
    MainInstaller::Bind<IPrefabPool<LaserLineFacade>>(std::shared_ptr<IPrefabPool<LaserLineFacade>>(laserPool));
    auto minePool = keep.Keep(std::make_shared<PrefabPoolRegistry<MineFacade>>());
    MainInstaller::Bind<IPrefabPool<MineFacade>>(std::shared_ptr<IPrefabPool<MineFacade>>(minePool));
    auto zonePool = keep.Keep(std::make_shared<PrefabPoolRegistry<GroundZoneFacade>>());
    MainInstaller::Bind<IPrefabPool<GroundZoneFacade>>(std::shared_ptr<IPrefabPool<GroundZoneFacade>>(zonePool));
    auto laserVfx = BindService<ILaserVfxService>(keep, std::make_shared<LaserVfxService>(*laserPool));
    auto snowballPool = keep.Keep(std::make_shared<PrefabPoolRegistry<SnowballRollingFacade>>());
    MainInstaller::Bind<IPrefabPool<SnowballRollingFacade>>(
        std::shared_ptr<IPrefabPool<SnowballRollingFacade>>(snowballPool));
    auto iciclePool = keep.Keep(std::make_shared<PrefabPoolRegistry<IcicleFacade>>());
    MainInstaller::Bind<IPrefabPool<IcicleFacade>>(std::shared_ptr<IPrefabPool<IcicleFacade>>(iciclePool));
    auto icicles = BindService<IIcicleProjectileService>(
        keep, std::make_shared<IcicleProjectileService>(*iciclePool, combat, damageTexts));
    auto snowballs = BindService<ISnowballProjectileService>(
        keep, std::make_shared<SnowballProjectileService>(*snowballPool, combat, debuffs, damageTexts, icicles.get(),
                                                          vfx, &session));
    auto& rng = *Resolved<Tavrik::Services::IRngService>();
    BindService<IRocketMissileService>(
        keep, std::make_shared<RocketMissileService>(combat, debuffs, rng, damageTexts, vfx,
                                                     TryResolvedPointer<IAudioService>(), spawner, context.Camera));
    auto stormPool = keep.Keep(std::make_shared<PrefabPoolRegistry<PsionicStormFacade>>());
    MainInstaller::Bind<IPrefabPool<PsionicStormFacade>>(std::shared_ptr<IPrefabPool<PsionicStormFacade>>(stormPool));
    BindService<IPsionicStormService>(
        keep, std::make_shared<PsionicStormService>(*stormPool, combat, debuffs, damageTexts,
                                                    *Resolved<Tavrik::Services::IMessageBrokerService>(), rng));

    auto projectiles = BindService<IProjectileService>(
        keep, std::make_shared<ProjectileService>(*projectilePool, combat, vfx, damageTexts, debuffs, *spawner,
                                                  context.Board->DespawnDistance(), *context.Configs, context.Board,
                                                  context.Camera));
    if (auto units =
            std::dynamic_pointer_cast<UnitService>(MainInstaller::TryResolve<IUnitService>().value_or(nullptr)))
    {
        units->SetProjectileService(projectiles.get());
        units->SetSkillObjectServices(TryResolvedPointer<IRocketMissileService>(),
                                      TryResolvedPointer<IPsionicStormService>(),
                                      TryResolvedPointer<ISnowballProjectileService>());
    }
    auto mines = BindService<IMineService>(
        keep, std::make_shared<MineService>(*minePool, combat, vfx, damageTexts, debuffs, *spawner));
    auto zones = BindService<IGroundZoneService>(
        keep, std::make_shared<GroundZoneService>(*zonePool, combat, vfx, damageTexts, debuffs, *spawner));
    projectiles->SetGroundZoneService(zones.get());
    projectiles->SetTrailPool(trailPool.get());
    auto shurikens = BindService<ISpinningShurikenService>(
        keep, std::make_shared<SpinningShurikenService>(*projectilePool, combat, damageTexts, context.Board,
                                                        context.Camera, TryResolvedPointer<Contracts::IRelicService>(),
                                                        context.Configs.get()));
    auto expanding = BindService<IExpandingAoEService>(
        keep, std::make_shared<ExpandingAoEService>(combat, damageTexts, debuffs,
                                                    Resolved<Tavrik::Services::IRngService>().get(), vfx,
                                                    TryResolvedPointer<Contracts::IHitboxDebugService>()));
    // Not bound: the skill service and the purge hold it.
    auto patterns = keep.Keep(std::make_shared<AttackPatternRegistry>(18));
    RegisterSkillPatterns(*patterns, SkillPatternServices{.CircleAreaVfxPool = *circlePool,
                                                          .ProjectilePool = *projectilePool,
                                                          .LaserPool = *laserPool,
                                                          .ExpandingAoEs = expanding.get(),
                                                          .LaserVfx = laserVfx.get(),
                                                          .Vfx = vfx});
    BindService<IProjectilePurgeService>(
        keep, std::make_shared<ProjectilePurgeService>(projectiles.get(), mines.get(), snowballs.get(), icicles.get(),
                                                       shurikens.get(), patterns.get()));

    SkillService::Services services;
    services.Configs = context.Configs.get();
    services.Projectiles = projectiles.get();
    services.Mines = mines.get();
    services.GroundZones = zones.get();
    services.EnemySpawner = spawner;
    services.MessageBroker = Resolved<Tavrik::Services::IMessageBrokerService>().get();
    services.Combat = &combat;
    services.DamageTexts = damageTexts;
    services.Vfx = vfx;
    services.Debuffs = debuffs;
    services.Rng = Resolved<Tavrik::Services::IRngService>().get();
    services.GameSession = &session;
    services.Board = context.Board;
    services.Patterns = patterns.get();
    services.Relics = TryResolvedPointer<Contracts::IRelicService>();
    services.ElementUpgrades = TryResolvedPointer<ISkillElementUpgradeRegistry>();
    services.Muzzle = TryResolvedPointer<IPlayerMuzzleService>();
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
    services.Traits = TryResolvedPointer<Contracts::ITraitEffectService>();
    auto skills = BindService<ISkillService>(keep, std::make_shared<SkillService>(services));
    if (auto units =
            std::dynamic_pointer_cast<UnitService>(MainInstaller::TryResolve<IUnitService>().value_or(nullptr)))
        units->SetSkillService(skills.get());
}

void ServiceInstaller::InstallUnitSubSkills(const Context& context)
{
    auto units = std::dynamic_pointer_cast<UnitService>(MainInstaller::TryResolve<IUnitService>().value_or(nullptr));
    auto* spawner = TryResolvedPointer<IEnemySpawnerService>();
    if (!units || !spawner || !context.Board)
        return;
    auto& keep = context.Lifetimes;
    const auto* configs = context.Configs.get();
    auto* broker = Resolved<Tavrik::Services::IMessageBrokerService>().get();
    const auto* collection = TryResolvedPointer<IUnitCollectionService>();
    auto* upgrades = TryResolvedPointer<IInGameUnitUpgradeService>();
    const auto* ark = TryResolvedPointer<Contracts::IArkUnitBalanceService>();

    auto plain = Resolved<IUnitSubSkillStatsResolver>();
    // The Horde rows wrap the plain ones once the Horde run's services are part of the game.
    std::shared_ptr<IUnitSubSkillStatsResolver> rows = plain;
    const auto* horde = TryResolvedPointer<Contracts::IHordeSessionState>();
    const auto* hordeUpgrades = TryResolvedPointer<Contracts::IHordeUpgradeService>();
    if (horde && hordeUpgrades)
        rows = keep.Keep(std::make_shared<HordeUnitSubSkillStatsResolver>(plain.get(), horde, hordeUpgrades));
    auto clones = BindService<IShadowCloneService>(
        keep, std::make_shared<ShadowCloneService>(TryResolvedPointer<IPrefabPool<UnitFacade>>(),
                                                   TryResolvedPointer<IProjectileService>(), *configs, plain.get()));
    auto registry =
        BindService<ISubSkillRegistry>(keep, std::make_shared<SubSkillRegistry>(*configs, rows.get(), broker));
    units->SetSubSkillServices(registry.get(), rows.get(), clones.get());
    if (!collection)
        return;

    for (auto& binder : RegisterUnitSubSkills(
             *registry, UnitSubSkillServices{
                            .Units = *units,
                            .Configs = *configs,
                            .Rng = *Resolved<Tavrik::Services::IRngService>(),
                            .MessageBroker = *broker,
                            .UnitCollection = *collection,
                            .Session = *Resolved<IGameSessionModel>(),
                            .Board = *context.Board,
                            .EnemySpawner = *spawner,
                            .PlainRows = plain.get(),
                            .Commands = Resolved<ICommandService<GameSessionModel>>().get(),
                            .GroundZones = TryResolvedPointer<IGroundZoneService>(),
                            .Shurikens = TryResolvedPointer<ISpinningShurikenService>(),
                            .Debuffs = TryResolvedPointer<Contracts::IDebuffService>(),
                            .Vfx = TryResolvedPointer<Contracts::IVfxService>(),
                            .Traits = TryResolvedPointer<Contracts::ITraitEffectService>(),
                            .MatchedWeapons = TryResolvedPointer<Contracts::IUnitMatchedWeaponState>(),
                            .ArkBalance = ark,
                            .ModuleDamage = TryResolvedPointer<Contracts::IModuleDamageProvider>(),
                            .UnitUpgrades = upgrades,
                            .ElementUpgrades = TryResolvedPointer<ISkillElementUpgradeRegistry>(),
                        }))
        keep.Keep(std::move(binder));
}

void ServiceInstaller::InstallUnits(const Context& context, ICombatService& combat, IEnemySpawnerService& spawner)
{
    auto& keep = context.Lifetimes;
    // The pool installation fills it with a pool per unit template when a battle first needs them.
    auto unitPool = keep.Keep(std::make_shared<PrefabPoolRegistry<UnitFacade>>());
    MainInstaller::Bind<IPrefabPool<UnitFacade>>(std::shared_ptr<IPrefabPool<UnitFacade>>(unitPool));
    // The skill objects and the sub-skills are linked once they are built.
    auto& session = static_cast<GameSessionModel&>(*Resolved<IGameSessionModel>());
    // The dark priest's voidlings; the pool installation fills their pool with the two voidling templates.
    auto voidlingPool = keep.Keep(std::make_shared<PrefabPoolRegistry<VoidlingFacade>>());
    MainInstaller::Bind<IPrefabPool<VoidlingFacade>>(std::shared_ptr<IPrefabPool<VoidlingFacade>>(voidlingPool));
    auto voidlings = BindService<IVoidSpawnService>(
        keep, std::make_shared<VoidSpawnService>(*voidlingPool, spawner, combat,
                                                 Resolved<Tavrik::Services::IRngService>().get(),
                                                 Resolved<Tavrik::Services::IMessageBrokerService>().get(),
                                                 TryResolvedPointer<Contracts::IDamageTextService>(), context.Camera));
    if (auto* enemySpawner = dynamic_cast<EnemySpawnerService*>(&spawner))
        enemySpawner->SetVoidSpawnService(voidlings.get());
    auto behaviours = BuildUnitSkillBehaviours(UnitSkillBehaviourServices{
        .Configs = *context.Configs,
        .Combat = combat,
        .Session = session,
        .SessionCommands = *Resolved<ICommandService<GameSessionModel>>(),
        .Rng = *Resolved<Tavrik::Services::IRngService>(),
        .Board = *context.Board,
        .MessageBroker = Resolved<Tavrik::Services::IMessageBrokerService>().get(),
        .Debuffs = TryResolvedPointer<Contracts::IDebuffService>(),
        .DamageTexts = TryResolvedPointer<Contracts::IDamageTextService>(),
        .Relics = TryResolvedPointer<Contracts::IRelicService>(),
        .Vfx = TryResolvedPointer<Contracts::IVfxService>(),
        .Projectiles = nullptr,
        .ShadowClones = nullptr,
        .Traits = TryResolvedPointer<Contracts::ITraitEffectService>(),
        .UnitCollection = TryResolvedPointer<IUnitCollectionService>(),
        .SkillCollection = TryResolvedPointer<ISkillCollectionService>(),
        .Gacha = TryResolvedPointer<IGachaService>(),
        .SummonProbability = TryResolvedPointer<ISummonProbabilityUpgradeService>(),
        .UnitUpgrades = TryResolvedPointer<IInGameUnitUpgradeService>(),
        .VoidSpawns = voidlings.get(),
    });
    BindService<IUnitService>(keep, std::make_shared<UnitService>(UnitServiceDependencies{
                                        .Configs = *context.Configs,
                                        .EnemySpawner = spawner,
                                        .Combat = combat,
                                        .SessionCommands = *Resolved<ICommandService<GameSessionModel>>(),
                                        .Rng = *Resolved<Tavrik::Services::IRngService>(),
                                        .Toasts = *Resolved<Contracts::IToastService>(),
                                        .Localization = *Resolved<ILocalizationService>(),
                                        .Session = session,
                                        .Board = *context.Board,
                                        .UnitPool = *unitPool,
                                        .MessageBroker = Resolved<Tavrik::Services::IMessageBrokerService>().get(),
                                        .Debuffs = TryResolvedPointer<Contracts::IDebuffService>(),
                                        .DamageTexts = TryResolvedPointer<Contracts::IDamageTextService>(),
                                        .Relics = TryResolvedPointer<Contracts::IRelicService>(),
                                        .StatsResolver = TryResolvedPointer<IUnitStatsResolver>(),
                                        .SubSkills = nullptr,
                                        .Vfx = TryResolvedPointer<Contracts::IVfxService>(),
                                        .TutorialGuard = TryResolvedPointer<Contracts::ITutorialGuardService>(),
                                        .ShadowClones = nullptr,
                                        .SubSkillStats = nullptr,
                                        .Camera = context.Camera,
                                        .ArkBalance = TryResolvedPointer<Contracts::IArkUnitBalanceService>(),
                                        .Traits = TryResolvedPointer<Contracts::ITraitEffectService>(),
                                        .MatchedWeapons = TryResolvedPointer<Contracts::IUnitMatchedWeaponState>(),
                                        .Behaviours = std::move(behaviours),
                                    }))
        ->SetSkillElementRankTracker(TryResolvedPointer<ISkillElementRankTracker>());
    // Taps on the board's units open their info; without a battle camera there is no board to tap.
    if (context.Camera)
    {
        auto ark = MainInstaller::TryResolve<Contracts::IArkSessionState>();
        BindService<Contracts::IUnitTapInfoService>(
            keep, std::make_shared<Ui::UnitTapInfoService>(Resolved<IUnitService>(), ark ? *ark : nullptr,
                                                           Resolved<IGameSessionModel>(), context.Camera));
    }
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
    BindService<IAccountService>(keep,
                                 std::make_shared<AccountService>(AccountService::Dependencies{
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
