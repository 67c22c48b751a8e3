#include "game/core/GameBootstrapper.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/JsonValue.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Kits.h"
#include "engine/device/LinkOpener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/ICoroutineService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/TimeService.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/core/GameTickDispatcher.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/DamageTextView.h"
#include "game/battle/effects/DebuffVfxService.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/enemies/IDebuffVfxService.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/battle/waves/IWaveService.h"
#include "game/battle/waves/WaveServiceRouter.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/battle/IVfxService.h"
#include "game/contracts/flow/IPoolInitializer.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/contracts/tutorial/IActionBarVisibilityService.h"
#include "game/contracts/tutorial/ITutorialBattleControls.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/core/AudioFocusHandler.h"
#include "game/core/BootProgress.h"
#include "game/core/BootSequenceService.h"
#include "game/core/FrameRateInitializer.h"
#include "game/core/GameSceneService.h"
#include "game/core/PoolInstaller.h"
#include "game/core/ServiceInstaller.h"
#include "game/core/SessionRestartHandler.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/loading/ChartingCache.h"
#include "game/data/configs/loading/ChartingCatalog.h"
#include "game/data/configs/loading/ConfigInstaller.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/records/SettingsRecords.h"
#include "game/meta/tutorial/TutorialMessageSignalAdapter.h"
#include "game/platform/DevLog.h"
#include "game/platform/ads/MediationAdService.h"
#include "game/platform/analytics/AnalyticsBinder.h"
#include "game/platform/analytics/AnalyticsProviders.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/assets/InlineSpriteSource.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/audio/CombatAudioBinder.h"
#include "game/platform/audio/UiClickSoundPlayer.h"
#include "game/platform/auth/PlatformAuthProvider.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/notifications/LocalPushNotificationService.h"
#include "game/platform/pools/IPrefabPool.h"
#include "game/platform/remote/RemoteConfigService.h"
#include "game/platform/review/ReviewPromptService.h"
#include "game/server/AppUpdateChecker.h"
#include "game/server/BatchingDataService.h"
#include "game/server/CriticalSaveUx.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/RetryQuestions.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/ServerSyncDataService.h"
#include "game/server/charting/ChartingService.h"
#include "game/server/wire/ServerAesCipher.h"
#include "game/states/GameStatechart.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/feedback/ScreenFaderService.h"
#include "game/ui/kit/feedback/ToastService.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/NetworkRetryPopupPresenter.h"
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"
#include "game/ui/lobby/title/TitlePresenter.h"
#include "game/ui/tutorial/TutorialDialogService.h"
#include "game/ui/tutorial/TutorialHighlightService.h"
#include "game/ui/tutorial/TutorialPointerService.h"
#include "game/ui/tutorial/TutorialWorldFollowService.h"

#include <fmt/format.h>

#include <cctype>
#include <type_traits>

namespace Quellmark::Core {

using Contracts::BootPhase;
using Tavrik::Services::MainInstaller;
using Tavrik::UiService::IUiService;
using Tavrik::UiService::IUiServiceInit;
using Tavrik::UiService::UiConfigs;

namespace {

std::string DescribeFailure(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown failure";
    }
}

Engine::Task<std::shared_ptr<IConfigAsset>> LoadConfigAssetAsync(std::shared_ptr<Engine::AssetCatalog> catalog,
                                                                 std::string address)
{
    auto table = co_await catalog->LoadAsync<Engine::JsonValue>(address, std::nullopt);
    if (!table)
        co_return nullptr;
    co_return ConfigTables::AssetFromJson(ChartingTableNames::FromAddressableKey(address), table.Get().get());
}

std::shared_ptr<ChartingCache> MakeChartingCache(const GameEnvironment& environment)
{
    const auto key = Server::ServerAesCipher::DeriveKey(environment.Passphrase);
    ChartingCache::Cipher cipher{
        [key](std::string_view text) { return Server::ServerAesCipher::Encrypt(text, key); },
        [key](std::string_view text) { return Server::ServerAesCipher::Decrypt(text, key); },
    };
    return std::make_shared<ChartingCache>(*environment.Folder, *environment.Preferences, std::move(cipher));
}

// The stored texts write a line break as backslash and n.
std::string WithLineBreaks(std::string text)
{
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Percent-encodes everything but the unreserved characters, as a URI's data.
std::string EscapeUriData(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            escaped += static_cast<char>(c);
        else
        {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 15];
        }
    }
    return escaped;
}

// Registers a loaded template in the bound pool of its view.
template <typename T>
PoolInstaller::Registrar PoolRegistrarOf()
{
    auto pool = MainInstaller::Resolve<IPrefabPool<T>>();
    return [pool](const std::string& key, const Engine::Handle<Engine::SceneObject>& sample) {
        auto view = sample->GetComponent<T>();
        if (!view)
            return false;
        pool->RegisterPool(key, view, 0);
        return true;
    };
}

// Registers a loaded effect template in the effect pool, then its area capsule and its lifetime with
// the effect service, so that skills can size and time their damage to the picture.
PoolInstaller::Registrar VfxPoolRegistrar()
{
    auto pool = MainInstaller::Resolve<IPrefabPool<ParticleEffectFacade>>();
    auto vfx = MainInstaller::TryResolve<Contracts::IVfxService>().value_or(nullptr);
    return [pool, vfx](const std::string& key, const Engine::Handle<Engine::SceneObject>& sample) {
        // The area and the lifetime are the picture's, known to the effect service even for a template
        // that the pool cannot take.
        if (vfx)
        {
            if (auto capsule = sample->GetComponentInChildren<ParticleEffectAreaCapsule>(true))
                vfx->RegisterAreaCapsule(key, capsule->CapsuleLength(), capsule->CapsuleRadius());
            if (const float lifetime = ParticleEffectFacade::ComputeTotalLifetime(sample.Get()); lifetime > 0)
                vfx->RegisterEffectLifetime(key, lifetime);
        }
        auto view = sample->GetComponent<ParticleEffectFacade>();
        if (!view)
            return false;
        pool->RegisterPool(key, view, 0);
        return true;
    };
}

// Disposes the instance bound under T, when there is one and it can be disposed: through T itself, or
// through the class that implements it.
template <typename T, typename Disposable = T>
void DisposeIfResolved()
{
    auto bound = MainInstaller::TryResolve<T>();
    if (!bound || !*bound)
        return;
    if constexpr (std::is_same_v<T, Disposable>)
        (*bound)->Dispose();
    else if (auto* disposable = dynamic_cast<Disposable*>(bound->get()))
        disposable->Dispose();
}

} // namespace

Engine::Handle<GameBootstrapper> GameBootstrapper::Create(GameEnvironment environment)
{
    auto object = Engine::SceneObject::Create("GameBootstrapper");
    object->SetActive(false);
    auto bootstrapper = object->AddComponent<GameBootstrapper>();
    bootstrapper->_environment = std::move(environment);
    object->SetActive(true);
    return bootstrapper;
}

void GameBootstrapper::Awake()
{
    Owner().KeepAcrossLoads();
    _tasks = std::make_unique<Engine::TaskScope>();
    _usingTasks = std::make_unique<Engine::TaskScope::Use>(*_tasks);
    _environment.Loop->PauseChanged().Add({this, &GameBootstrapper::OnPauseChanged});
    RunAsync();
}

Engine::Task<> GameBootstrapper::RunAsync()
{
    try
    {
        co_await InitializeAsync();
    }
    catch (const Engine::CancelledError&)
    {
        // The game quit or restarted while starting: nothing failed.
    }
    catch (...)
    {
        DevLog::LogError(fmt::format("[Boot] Initialization failed: {}", DescribeFailure(std::current_exception())));
    }
}

Engine::Task<> GameBootstrapper::InitializeAsync()
{
    _bootCts.emplace();
    const auto token = _bootCts->Token();

    FrameRateInitializer::Initialize(*_environment.Loop);

    RemoteConfigDefaults defaults;
    defaults.DevServerUrl = _environment.ServerBaseUrl;
    defaults.LiveServerUrl = _environment.ServerBaseUrl;
    defaults.LocalServerUrl = _environment.ServerBaseUrl;
    defaults.AttributionPurchaseKey = "send_iap_log_for_attribution";
    auto remoteConfig = std::make_shared<RemoteConfigService>(_environment.RemoteSettings, std::move(defaults));
    MainInstaller::Bind<IRemoteConfigService>(std::shared_ptr<IRemoteConfigService>(remoteConfig));
    auto remoteFetch = remoteConfig->FetchAndActivateAsync(token);

    auto catalog = _environment.Catalog;
    auto configs = ConfigInstaller::InstallAsync(
        [catalog](std::string address) { return LoadConfigAssetAsync(catalog, std::move(address)); },
        MakeChartingCache(_environment));
    auto uiConfigs = LoadUiConfigsAsync();
    // Without its template a battle has no bunker to show, and the game goes on.
    auto playerPrefab = catalog->LoadAsync<Engine::Template>(std::string(AddressableKeys::PlayerPrefab), std::nullopt);
    auto arenaTemplate = catalog->LoadAsync<Engine::Template>(ArenaTemplates::Address, std::nullopt);
    auto faderTemplate = catalog->LoadAsync<Engine::Template>(std::string(ScreenFaderAddress));
    auto inlineSprites = InitializeInlineSprites();
    co_await Engine::WhenAll(configs, uiConfigs, playerPrefab, arenaTemplate, faderTemplate, inlineSprites);
    _playerPrefab = playerPrefab.Result();
    _arenaTemplate = arenaTemplate.Result();

    InitializeUiService(*uiConfigs.Result());
    InitializeScreenFader(faderTemplate.Result());

    _bootProgress = std::make_shared<BootProgress>();
    MainInstaller::Bind<Contracts::IBootProgress>(_bootProgress);

    co_await OpenTitleAndFadeInAsync();
    token.ThrowIfCancellationRequested();

    co_await FetchRemoteConfigWithRetryAsync(remoteConfig, std::move(remoteFetch), token);
    if (remoteConfig->IsMaintenance())
    {
        ShowMaintenanceBlockingPopup(remoteConfig->MaintenanceMessage());
        co_return;
    }

    InitializeLoadingIndicator();
    CreateDataAndServerStack(remoteConfig->ServerBaseUrl());
    if (!co_await CheckAppUpdateAsync(token))
        co_return;
    const auto& installation = configs.Result();
    auto server = _dataAndServer->Server().shared_from_this();
    auto charting =
        std::make_shared<ChartingService>(server, installation.Store, installation.Catalog, installation.Cache);
    auto boot = std::make_shared<BootSequenceService>(
        server, std::shared_ptr<Server::IServerSaveSyncService>(_dataAndServer, &_dataAndServer->Sync()), charting,
        _bootProgress, std::nullopt);
    MainInstaller::Bind<IBootSequenceService>(boot);
    co_await boot->RunLoginAndLoadAsync(token);

    InitializeServices(installation.Store);
    co_await InitializeToastAsync();
    co_await InitializeTutorialOverlayAsync();
    InitializeAudioPipeline();
    token.ThrowIfCancellationRequested();
    co_await boot->UploadInitialDataAsync(token);

    InitializePoolInstaller(installation.Store);
    InitializePhysicsWorld();
    InitializeGameSceneService();
    InitializeStatechart(installation.Store);
    InitializeTickDispatcher();
    InitializeAudioFocusHandler();
    InitializeUiClickSoundHandler();
    InitializeLocalPushNotificationHandler();

    _bootProgress->Report(BootPhase::Ready, 1);

    if (auto push = MainInstaller::TryResolve<ILocalPushNotificationService>(); push && *push)
        (*push)->RequestPermissionIfNeeded();
    RegisterKitAnalyticsProviders();
    WarmupInGameAudioAsync();
}

void GameBootstrapper::InitializeScreenFader(Engine::AssetHandle<Engine::Template> faderTemplate)
{
    _screenFaderService = std::make_shared<ScreenFaderService>();
    if (faderTemplate)
    {
        auto cover = faderTemplate->Instantiate(OwnerHandle());
        _screenFaderService->SetView(cover->GetComponent<ScreenFaderView>());
    }
    _screenFaderService->SetCovered(true);
    MainInstaller::Bind<Contracts::IScreenFaderService>(
        std::shared_ptr<Contracts::IScreenFaderService>(_screenFaderService));
}

void GameBootstrapper::InitializeLoadingIndicator()
{
    auto loading = std::make_shared<LoadingIndicatorService>(_uiService.get());
    MainInstaller::Bind<Contracts::ILoadingIndicatorService>(
        std::shared_ptr<Contracts::ILoadingIndicatorService>(loading));
    _retryQuestions = std::make_shared<Server::RetryQuestions>(this);
    _criticalSaveUx = std::make_shared<Server::CriticalSaveUx>(
        loading.get(),
        Server::CriticalSaveUx::AskRetry{_retryQuestions.get(), &Server::RetryQuestions::AskCriticalSaveRetryAsync});
}

Engine::Task<> GameBootstrapper::InitializeToastAsync()
{
    auto toastTemplate = co_await _environment.Catalog->LoadAsync<Engine::Template>(std::string(ToastAddress));
    auto toasts = MainInstaller::TryResolve<Contracts::IToastService>();
    auto* service = toasts && *toasts ? dynamic_cast<ToastService*>(toasts->get()) : nullptr;
    if (toastTemplate && service)
        service->SetView(toastTemplate->Instantiate(OwnerHandle())->GetComponent<ToastView>());
}

Engine::Task<> GameBootstrapper::InitializeTutorialOverlayAsync()
{
    auto overlayTemplate =
        co_await _environment.Catalog->LoadAsync<Engine::Template>(std::string(TutorialOverlayAddress));
    if (overlayTemplate)
    {
        auto overlay = overlayTemplate->Instantiate(OwnerHandle());
        if (auto dialog = MainInstaller::TryResolve<ITutorialDialogService>(); dialog && *dialog)
            if (auto* service = dynamic_cast<TutorialDialogService*>(dialog->get()))
                if (auto view = overlay->GetComponentInChildren<TutorialDialogView>(true))
                    service->SetView(&*view, Engine::OwnerRef(view));
        if (auto pointer = MainInstaller::TryResolve<ITutorialPointerService>(); pointer && *pointer)
            if (auto* service = dynamic_cast<TutorialPointerService*>(pointer->get()))
                if (auto view = overlay->GetComponentInChildren<TutorialPointerView>(true))
                    service->SetView(&*view, Engine::OwnerRef(view));
        auto highlightView = overlay->GetComponentInChildren<TutorialHighlightView>(true);
        if (auto highlight = MainInstaller::TryResolve<ITutorialHighlightService>(); highlight && *highlight)
            if (auto* service = dynamic_cast<TutorialHighlightService*>(highlight->get()))
                service->SetView(highlightView);
        if (auto follow = MainInstaller::TryResolve<Contracts::ITutorialWorldFollowService>(); follow && *follow)
            if (auto* service = dynamic_cast<TutorialWorldFollowService*>(follow->get()))
                service->SetContext(overlay->GetComponent<Engine::Ui::RectTransform>(), nullptr);
    }
    auto broker = MainInstaller::TryResolve<Tavrik::Services::IMessageBrokerService>();
    auto signals = MainInstaller::TryResolve<Contracts::ITutorialSignalService>();
    if (broker && *broker && signals && *signals)
    {
        auto drawResults = MainInstaller::TryResolve<Contracts::ITutorialDrawResults>();
        _tutorialSignalAdapter = std::make_unique<TutorialMessageSignalAdapter>(
            **broker, **signals, drawResults ? drawResults->get() : nullptr);
        _tutorialSignalAdapter->Initialize();
    }
}

void GameBootstrapper::InitializePoolInstaller(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs)
{
    // The pools fill when a battle or the unit preview first needs them.
    auto pools = std::make_shared<PoolInstaller>(configs, _environment.Catalog, OwnerHandle());
    pools->SetRegistrar(Contracts::PrefabLoadType::Enemy, PoolRegistrarOf<EnemyFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Projectile, PoolRegistrarOf<ProjectileFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::EnemyProjectile, PoolRegistrarOf<EnemyProjectileFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::CircleAreaVfx, PoolRegistrarOf<CircleAreaVfxFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::AttachedSkillVfx, PoolRegistrarOf<AttachedSkillVfxFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Unit, PoolRegistrarOf<UnitFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Vfx, VfxPoolRegistrar());
    pools->AddOverlayPool("DamageTextCanvas", std::string(DamageTextService::PrefabKey),
                          PoolRegistrarOf<DamageTextView>());
    pools->AddOverlayPool("EnemyBarsCanvas", std::string(EnemyHpBarView::PrefabKey), PoolRegistrarOf<EnemyHpBarView>());
    pools->AddOverlayPool("EnemyBarsCanvas", std::string(EnemyCooldownBarView::PrefabKey),
                          PoolRegistrarOf<EnemyCooldownBarView>());
    pools->AddOverlayPool("EnemyBarsCanvas", std::string(BountyIndicatorView::PrefabKey),
                          PoolRegistrarOf<BountyIndicatorView>());
    if (auto debuffVfx = MainInstaller::TryResolve<IDebuffVfxService>())
        pools->SetDebuffVfxService(debuffVfx->get());
    if (auto vfx = MainInstaller::TryResolve<Contracts::IVfxService>())
        pools->SetVfxService(vfx->get());
    pools->SetRegistrar(Contracts::PrefabLoadType::Mine, PoolRegistrarOf<MineFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::GroundZone, PoolRegistrarOf<GroundZoneFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::LaserLine, PoolRegistrarOf<LaserLineFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Trail, PoolRegistrarOf<TrailEffectFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Snowball, PoolRegistrarOf<SnowballRollingFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::PsionicStorm, PoolRegistrarOf<PsionicStormFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Icicle, PoolRegistrarOf<IcicleFacade>());
    pools->SetRegistrar(Contracts::PrefabLoadType::Voidling, PoolRegistrarOf<VoidlingFacade>());
    MainInstaller::Bind<Contracts::IPoolInitializer>(std::shared_ptr<Contracts::IPoolInitializer>(pools));
}

void GameBootstrapper::InitializePhysicsWorld()
{
    // The battle's bodies and overlap queries live in one world for the whole start-up; nothing falls.
    if (!Engine::PhysicsWorld::TryCurrent())
        _physicsWorld = std::make_unique<Engine::PhysicsWorld>();
}

void GameBootstrapper::InitializeGameSceneService()
{
    GameSceneService::RegisterScenes(Engine::SceneManager::Current());
    _gameSceneService = std::make_shared<GameSceneService>(_playerPrefab, *_gameSession, *_boardBounds);
    _gameSceneService->SetArenaTemplate(_arenaTemplate);
    _gameSceneService->SetAssetCatalog(_environment.Catalog);
    MainInstaller::Bind<Contracts::IGameSceneService>(std::shared_ptr<Contracts::IGameSceneService>(_gameSceneService));
}

void GameBootstrapper::InitializeStatechart(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs)
{
    auto bound = []<typename T>(std::type_identity<T>) -> std::shared_ptr<T> {
        auto service = MainInstaller::TryResolve<T>();
        return service ? *service : nullptr;
    };
    _gameStatechart = States::GameStatechart::Create({
        .Configs = configs,
        .MessageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>(),
        .Wave = bound(std::type_identity<IWaveService>{}),
        .Skill = bound(std::type_identity<ISkillService>{}),
        .Unit = bound(std::type_identity<IUnitService>{}),
        .Bounty = bound(std::type_identity<Contracts::IBountyService>{}),
        .Gacha = bound(std::type_identity<IGachaService>{}),
        .Ui = _uiService,
        .GameScene = _gameSceneService,
        .GameSession = _gameSession,
        .Tick = MainInstaller::Resolve<Tavrik::Services::ITickService>(),
        .PoolInitializer = bound(std::type_identity<Contracts::IPoolInitializer>{}),
        .DailyQuest = bound(std::type_identity<Contracts::IDailyQuestService>{}),
        .StageReward = bound(std::type_identity<Contracts::IStageRewardService>{}),
        .Audio = MainInstaller::Resolve<IAudioService>(),
        .ScreenFader = _screenFaderService,
        .TutorialProgress = bound(std::type_identity<Contracts::ITutorialProgressService>{}),
        .TutorialDirector = bound(std::type_identity<Contracts::ITutorialDirectorService>{}),
        .ActionBarVisibility = bound(std::type_identity<Contracts::IActionBarVisibilityService>{}),
        .Analytics = bound(std::type_identity<IAnalyticsService>{}),
        .Catalog = _environment.Catalog,
    });
    MainInstaller::Bind<Contracts::IGameStatechart>(std::shared_ptr<Contracts::IGameStatechart>(_gameStatechart));
    _gameStatechart->Run();
}

void GameBootstrapper::InitializeTickDispatcher()
{
    // Subscribed until this start-up ends: the battle's services decide by themselves whether they have work.
    _tickDispatcher = std::make_unique<GameTickDispatcher>(*_cameraController);
    _tickDispatcher->Subscribe();
}

void GameBootstrapper::InitializeAudioFocusHandler()
{
    if (_environment.Mixer)
        Owner().AddComponent<AudioFocusHandler>(*_environment.Loop, *_environment.Mixer);
}

void GameBootstrapper::InitializeUiClickSoundHandler()
{
    if (auto audio = MainInstaller::TryResolve<IAudioService>(); audio && *audio)
        Owner().AddComponent<UiClickSoundPlayer>()->Initialize(audio->get());
}

// The kits join once start-up is done, so that none of its steps waits on them. They miss the events
// before, but the service hands each the user id and properties it already holds.
void GameBootstrapper::RegisterKitAnalyticsProviders()
{
    auto analytics = MainInstaller::TryResolve<IAnalyticsService>();
    if (!analytics || !*analytics)
        return;
    if (_environment.AnalyticsKit && _environment.CrashKit)
        try
        {
            _environment.CrashKit->Enable();
            (*analytics)
                ->RegisterProvider(
                    std::make_shared<SdkAnalyticsProvider>(*_environment.AnalyticsKit, *_environment.CrashKit));
        }
        catch (const std::exception& failure)
        {
            DevLog::LogWarning(std::string("[Analytics] The analytics kit did not start: ") + failure.what());
        }
    else
        DevLog::Log("[Analytics] No analytics kit on this machine.");

    auto remoteConfig = MainInstaller::TryResolve<IRemoteConfigService>();
    if (_environment.AttributionKit && remoteConfig && *remoteConfig)
        try
        {
            _environment.AttributionKit->Start();
            (*analytics)
                ->RegisterProvider(
                    std::make_shared<AttributionAnalyticsProvider>(*_environment.AttributionKit, **remoteConfig));
        }
        catch (const std::exception& failure)
        {
            DevLog::LogWarning(std::string("[Analytics] The attribution kit did not start: ") + failure.what());
        }
    else
        DevLog::Log("[Analytics] No attribution kit on this machine.");
}

void GameBootstrapper::InitializeLocalPushNotificationHandler()
{
    if (auto push = MainInstaller::TryResolve<ILocalPushNotificationService>(); push && *push)
    {
        _pushLifecycle = std::make_unique<LocalPushNotificationLifecycleHandler>(*_environment.Loop);
        _pushLifecycle->Initialize(push->get());
    }
}

Engine::Task<> GameBootstrapper::WarmupInGameAudioAsync()
{
    auto audio = MainInstaller::TryResolve<IAudioService>();
    if (!audio || !*audio)
        co_return;
    try
    {
        co_await Engine::WhenAll((*audio)->PreloadAsync(std::string(AudioIds::Bgm_InGame)),
                                 (*audio)->PreloadAsync(std::string(AudioIds::Sfx_Game_Start)));
    }
    catch (...)
    {
        // A warm-up that fails leaves the sounds to load when first played.
    }
}

Engine::Task<bool> GameBootstrapper::CheckAppUpdateAsync(Engine::CancellationToken token)
{
    Server::AppUpdateChecker checker(_dataAndServer->Server());
    switch (co_await checker.CheckAsync(token))
    {
    case Server::AppUpdateStatus::Required: ShowForceUpdateBlockingPopup(); co_return false;
    case Server::AppUpdateStatus::Optional: co_await ShowOptionalUpdatePopupAsync(token); co_return true;
    case Server::AppUpdateStatus::None: break;
    }
    co_return true;
}

void GameBootstrapper::ShowForceUpdateBlockingPopup()
{
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve("update.force.title", "업데이트 안내");
    data.Message =
        BootLocalization::Resolve("update.force.message", "원활한 플레이를 위해 최신 버전으로 업데이트해 주세요.");
    data.ConfirmText = BootLocalization::Resolve("update.confirm", "업데이트");
    data.KeepOpenOnConfirm = true;
    data.OnConfirm = {this, &GameBootstrapper::OpenStorePage};
    _uiService->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
}

Engine::Task<> GameBootstrapper::ShowOptionalUpdatePopupAsync(Engine::CancellationToken token)
{
    auto answered = std::make_shared<Engine::CompletionSource<>>();
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve("update.optional.title", "업데이트 안내");
    data.Message = BootLocalization::Resolve(
        "update.optional.message", "새로운 버전이 출시되었어요. 더 나은 플레이를 위해 업데이트를 권장합니다.");
    data.ConfirmText = BootLocalization::Resolve("update.confirm", "업데이트");
    data.CancelText = BootLocalization::Resolve("update.later", "나중에");
    data.ShowCancel = true;
    data.OnConfirm = {this, [this, answered] {
                          OpenStorePage();
                          answered->TrySetResult();
                      }};
    data.OnCancel = {this, [answered] { answered->TrySetResult(); }};
    _uiService->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
    // A restart ends the wait.
    auto done = answered->Task();
    co_await Engine::WaitUntil([done] { return done.IsCompleted(); }, token);
}

void GameBootstrapper::OpenStorePage()
{
    if (_environment.Links && !_environment.StoreUrl.empty())
        _environment.Links->Open(_environment.StoreUrl);
}

Engine::Task<bool> GameBootstrapper::AskNetworkRetryAsync()
{
    if (_quitting)
        co_return false;
    std::shared_ptr<Contracts::ILoadingIndicatorService> loading;
    if (auto bound = MainInstaller::TryResolve<Contracts::ILoadingIndicatorService>();
        bound && *bound && (*bound)->IsBlocking())
    {
        loading = *bound;
        loading->SuspendVisual();
    }
    auto answer = std::make_shared<Engine::CompletionSource<bool>>();
    NetworkRetryPopupData data;
    data.Message =
        BootLocalization::Resolve("network.retry.message", "네트워크 연결에 실패했습니다. 다시 시도하시겠습니까?");
    data.ShowCancel = true;
    data.OnRetry = {this, [answer] { answer->TrySetResult(true); }};
    data.OnCancel = {this, [answer] { answer->TrySetResult(false); }};
    bool retry = false;
    try
    {
        co_await _uiService->OpenUiAsync<NetworkRetryPopupPresenter>(std::move(data));
        retry = co_await answer->Task();
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(std::string("[Network] 재시도 팝업 표출 실패. 재시도를 취소합니다: ") + error.what());
    }
    if (loading)
        loading->ResumeVisual();
    co_return retry;
}

Engine::Task<bool> GameBootstrapper::AskCriticalSaveRetryAsync(bool allowCancel, Engine::CancellationToken)
{
    if (_quitting)
        co_return false;
    auto answer = std::make_shared<Engine::CompletionSource<bool>>();
    NetworkRetryPopupData data;
    data.Message = BootLocalization::Resolve("critical_save.retry_message",
                                             "데이터 저장에 실패했습니다. 통신 상태를 확인한 뒤 다시 시도해주세요.");
    data.ShowCancel = true;
    if (!allowCancel)
        data.CancelLabel = BootLocalization::Resolve("critical_save.quit_label", "게임 종료");
    data.OnRetry = {this, [answer] { answer->TrySetResult(true); }};
    data.OnCancel = {this, [this, answer, allowCancel] {
                         if (!allowCancel)
                             GracefulQuit();
                         answer->TrySetResult(false);
                     }};
    try
    {
        co_await _uiService->OpenUiAsync<NetworkRetryPopupPresenter>(std::move(data));
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(std::string("[CriticalSave] 재시도 팝업 표출 실패: ") + error.what());
        co_return false;
    }
    co_return co_await answer->Task();
}

void GameBootstrapper::InitializeServices(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs)
{
    _boardBounds = std::make_shared<BoardBounds>(configs->GetConfig<BoardConfig>());
    auto mainCamera = Engine::SceneManager::Current().MainCamera();
    // A default size that is not positive keeps the camera's own.
    _cameraController = std::make_shared<CameraController>(
        mainCamera ? mainCamera->GetComponent<Engine::Camera>() : Engine::Handle<Engine::Camera>{}, -1.0f);
    _gameSession = ServiceInstaller::Install({
        .Loop = *_environment.Loop,
        .Lifetimes = _services,
        .Configs = std::move(configs),
        .DataAndServer = _dataAndServer,
        .Catalog = _environment.Catalog,
        .Vibration = _environment.Vibration,
        .SystemLanguage = _environment.SystemLanguage,
        .RandomSeed = _environment.RandomSeed,
        .Board = _boardBounds.get(),
        .Camera = _cameraController,
        .Folder = _environment.Folder,
        .Notifications = _environment.Notifications,
        .Preferences = _environment.Preferences,
        .Links = _environment.Links,
        .StoreUrl = _environment.StoreUrl,
        .RestartToTitleAsync = [this] { return RestartToTitleAsync(); },
        .QuitApp = [this] { QuitGame(); },
    });
    MainInstaller::Bind<Ui::ISettingsSupportLinks>(
        std::make_shared<Ui::FixedSettingsSupportLinks>(Ui::SettingsSupportLinks{
            .Links = _environment.Links,
            .Device = _environment.Device,
            .SupportMail = _environment.SupportMail,
            .TermsOfServiceUrl = _environment.TermsUrl,
            .PrivacyPolicyUrl = _environment.PrivacyUrl,
            .SystemLanguage = _environment.SystemLanguage,
        }));
}

void GameBootstrapper::InitializeAudioPipeline()
{
    // The title music starts once the player's data is in, not when the title first shows.
    auto audio = std::dynamic_pointer_cast<AudioService>(MainInstaller::Resolve<IAudioService>());
    if (audio && _environment.Mixer)
    {
        auto& mixer = *_environment.Mixer;
        auto bgmA = Engine::SceneObject::Create("BgmSourceA", OwnerHandle())->AddComponent<AudioSourceView>(mixer);
        auto bgmB = Engine::SceneObject::Create("BgmSourceB", OwnerHandle())->AddComponent<AudioSourceView>(mixer);
        audio->SetPipeline(&mixer, bgmA, bgmB);
        audio->PlayBgm(std::string(AudioIds::Bgm_Title), 0.5f);
    }
}

Engine::Task<> GameBootstrapper::FetchRemoteConfigWithRetryAsync(std::shared_ptr<IRemoteConfigService> remoteConfig,
                                                                 Engine::Task<RemoteConfigFetchResult> fetch,
                                                                 Engine::CancellationToken token)
{
    // Success and Unavailable both go on; without remote values the built-in ones hold.
    while (co_await fetch == RemoteConfigFetchResult::TransientFailure)
    {
        token.ThrowIfCancellationRequested();
        _bootProgress->ReportPhase(BootPhase::Failed);
        co_await _bootProgress->WaitForRetryAsync(token);
        fetch = remoteConfig->FetchAndActivateAsync(token);
    }
}

void GameBootstrapper::ShowMaintenanceBlockingPopup(std::string maintenanceMessage)
{
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve("maintenance.title", "점검 안내");
    data.Message = std::move(maintenanceMessage);
    data.ConfirmText = BootLocalization::Resolve("maintenance.confirm", "확인");
    data.OnConfirm = {this, &GameBootstrapper::QuitGame};
    _uiService->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
}

void GameBootstrapper::ShowBannedBlockingPopup(std::string gamerId)
{
    CommonMessagePopupData data;
    data.Title = BootLocalization::Resolve("ban.title", "이용 제한 안내");
    data.Message = WithLineBreaks(BootLocalization::Resolve(
        "ban.message", "해당 계정은 게임 이용이 제한되었습니다.\\n자세한 사항은 문의하기를 통해 문의해 주세요."));
    data.ConfirmText = BootLocalization::Resolve("ban.quit", "게임 종료");
    data.CancelText = BootLocalization::Resolve("settings.inquiry", "문의하기");
    data.ShowCancel = true;
    data.KeepOpenOnCancel = true;
    data.OnConfirm = {this, &GameBootstrapper::QuitGame};
    data.OnCancel = {this, [this, gamerId] { OpenBannedInquiryEmail(gamerId); }};
    _uiService->OpenUiAsync<CommonMessagePopupPresenter>(std::move(data));
}

void GameBootstrapper::OpenBannedInquiryEmail(const std::string& gamerId)
{
    if (!_environment.Links)
        return;
    const std::string subject = BootLocalization::Resolve("settings.inquiry.subject", "[Quellmark] 문의하기");
    const std::string body = WithLineBreaks(Engine::Format(
        BootLocalization::Resolve("settings.inquiry.body",
                                  "문의 내용을 아래에 작성해 주세요.\\n\\n\\n--------------------\\n앱 버전: {0}\\n"
                                  "게이머 ID: {1}\\n기기 모델: {2}"),
        _environment.Device ? _environment.Device->AppVersion() : std::string("-"),
        gamerId.empty() ? std::string("-") : gamerId,
        _environment.Device ? _environment.Device->Model() : std::string("-")));
    _environment.Links->Open("mailto:" + _environment.SupportMail + "?subject=" + EscapeUriData(subject) +
                             "&body=" + EscapeUriData(body));
}

void GameBootstrapper::CreateDataAndServerStack(std::string serverBaseUrl)
{
    Server::DataAndServerStackOptions options;
    options.ServerBaseUrl = std::move(serverBaseUrl);
    options.Passphrase = _environment.Passphrase;
    options.Preferences = _environment.Preferences;
    options.Http = _environment.Http;
    options.Device = _environment.Device;
    options.Loop = _environment.Loop;
    options.Questions = _retryQuestions;
    options.CriticalSaveUx = _criticalSaveUx.get();
    options.OnSessionExpired = {this, &GameBootstrapper::OnSessionExpired};
    options.OnBanned = {this, &GameBootstrapper::OnBanned};
    options.CurrentLanguageCode = {this, &GameBootstrapper::CurrentLanguageCode};
    _dataAndServer = std::make_shared<Server::DataAndServerStack>(std::move(options));
    MainInstaller::Bind<Tavrik::Services::ITimeService>(
        std::shared_ptr<Tavrik::Services::ITimeService>(_dataAndServer, &_dataAndServer->Time()));
}

void GameBootstrapper::OnSessionExpired()
{
    DevLog::Log("[Boot] 세션이 만료되었습니다(9997). 안내 팝업 후 타이틀로 재시작합니다.");
    if (!_sessionRestartHandler)
        _sessionRestartHandler = std::make_shared<SessionRestartHandler>(
            _uiService, SessionRestartHandler::Restart{this, &GameBootstrapper::RestartToTitleAsync});
    _sessionRestartHandler->HandleAsync();
}

void GameBootstrapper::OnBanned(std::string gamerId)
{
    DevLog::Log("[Boot] 계정 이용 제한(밴) 감지. 차단 안내 팝업을 표시합니다. gamerId=" + gamerId);
    ShowBannedBlockingPopup(std::move(gamerId));
}

std::optional<std::string> GameBootstrapper::CurrentLanguageCode() const
{
    if (!_dataAndServer)
        return LanguageCode::ToServerCode(LanguageCode::FromSystemLanguage(_environment.SystemLanguage));
    return ServiceInstaller::ResolveCurrentLanguageCode(_dataAndServer->Batching(), _environment.SystemLanguage);
}

void GameBootstrapper::OnPauseChanged(bool paused)
{
    if (!paused)
        return;
    if (auto gate = MainInstaller::TryResolve<IDataPersistGate>(); gate && *gate)
        (*gate)->Flush();
    if (auto sync = MainInstaller::TryResolve<Server::IServerSaveSyncService>(); sync && *sync)
        (*sync)->FlushAsync({});
}

Engine::Task<std::shared_ptr<UiConfigs>> GameBootstrapper::LoadUiConfigsAsync()
{
    auto table = co_await _environment.Catalog->LoadAsync<Engine::JsonValue>(std::string(UiConfigsAddress));
    if (!table)
        throw Engine::KeyNotFoundError(fmt::format("The UI configs asset {} is missing", UiConfigsAddress));
    co_return std::make_shared<UiConfigs>(UiConfigs::FromJson(*table));
}

Engine::Task<> GameBootstrapper::InitializeInlineSprites()
{
    _inlineSprites = std::make_shared<InlineSpriteSource>(_environment.Catalog);
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent())
        _inlineSprites->InstallInto(*ui);
    return _inlineSprites->PreloadGroupAsync(std::string(InlineSpriteSource::InlineGroup));
}

void GameBootstrapper::InitializeUiService(const UiConfigs& configs)
{
    auto service = std::make_shared<Tavrik::UiService::UiService>(_environment.Catalog);
    service->Init(configs);
    MainInstaller::Bind<IUiService>(service);
    _uiService = std::move(service);
}

Engine::Task<> GameBootstrapper::OpenTitleAndFadeInAsync()
{
    try
    {
        auto title = co_await _uiService->OpenUiAsync<Ui::TitlePresenter>();
        if (title)
            co_await title->OpenTransitionTask();
        if (_screenFaderService)
            co_await _screenFaderService->FadeInAsync();
    }
    catch (...)
    {
        DevLog::LogError(fmt::format("[Boot] 타이틀 표시 실패: {}", DescribeFailure(std::current_exception())));
        if (_screenFaderService)
            _screenFaderService->SetCovered(false);
    }
}

Engine::Task<> GameBootstrapper::RestartToTitleAsync()
{
    if (_bootCts)
        _bootCts->Cancel();
    if (_screenFaderService)
        _screenFaderService->SetCovered(true);
    // Shut down now rather than with the deferred destruction, so that nothing of this start is bound
    // when the next one begins.
    auto environment = _environment;
    ShutDown();
    Owner().Destroy();
    return StartAgainAsync(std::move(environment));
}

Engine::Task<> GameBootstrapper::StartAgainAsync(GameEnvironment environment)
{
    co_await Engine::NextFrame();
    auto& scenes = Engine::SceneManager::Current();
    for (std::size_t i = scenes.SceneCount(); i-- > 1;)
        scenes.UnloadScene(scenes.SceneAt(i).Name());
    Create(std::move(environment));
}

void GameBootstrapper::QuitGame()
{
    _environment.Loop->RequestQuit();
}

void GameBootstrapper::GracefulQuit()
{
    _environment.Loop->RequestQuit();
}

void GameBootstrapper::ShutDownAfterQuit(Engine::SceneManager& scenes, const std::function<void()>& runFrame)
{
    auto object = scenes.FindObject("GameBootstrapper");
    if (!object)
        return;
    if (auto bootstrapper = object->GetComponent<GameBootstrapper>())
    {
        bootstrapper->_quitting = true;
        if (auto gate = MainInstaller::TryResolve<IDataPersistGate>(); gate && *gate)
            (*gate)->Flush();
        if (auto sync = MainInstaller::TryResolve<Server::IServerSaveSyncService>(); sync && *sync)
        {
            // The sync's own time limit ends the wait, however the server answers.
            Engine::Task<bool> flush = (*sync)->FlushBeforeQuitAsync(QuitFlushSeconds);
            while (!flush.IsCompleted())
                runFrame();
            if (!flush.Result())
                DevLog::LogWarning("[Boot] Not every change reached the server before the quit");
        }
    }
    object->Destroy();
    scenes.DestroyDoomed();
    scenes.DestroyDoomed();
}

void GameBootstrapper::OnDestroy()
{
    ShutDown();
}

void GameBootstrapper::ShutDown()
{
    if (_shutDown)
        return;
    _shutDown = true;
    if (_bootCts)
        _bootCts->Cancel();
    _bootCts.reset();
    if (_environment.Loop)
        _environment.Loop->PauseChanged().RemoveOwner(this);
    // The screens close first, while every service they reach in their closing still stands.
    CloseScreens();
    if (_gameSceneService)
        _gameSceneService->Cleanup();
    if (auto chart = std::exchange(_gameStatechart, nullptr))
        chart->Dispose();
    _pushLifecycle.reset();
    _tutorialSignalAdapter.reset();
    // The battle stops being ticked before any of its services goes.
    if (auto dispatcher = std::move(_tickDispatcher))
        dispatcher->Unsubscribe();
    // What this start still waits for goes now, while everything it holds stands; what the shutdown
    // itself starts from here belongs to whoever comes after.
    _usingTasks.reset();
    if (_tasks)
        _tasks->DropAll();
    // The click that ended this start still sounds at the frame's update, before this object goes:
    // the click sound player must not reach for the audio service by then.
    if (auto clicks = Owner().GetComponent<UiClickSoundPlayer>())
        clicks->Initialize(nullptr);
    DisposeServices();
    MainInstaller::Clean();
    _gameSession.reset();
    _gameSceneService.reset();
    _services.ReleaseAll();
    _dataAndServer.reset();
    _criticalSaveUx.reset();
    _retryQuestions.reset();
}

void GameBootstrapper::DisposeServices()
{
    // The screens went first, with the UI service (`CloseScreens`).
    DisposeIfResolved<IWaveService, WaveServiceRouter>();
    DisposeIfResolved<Contracts::IAdService, MembershipAdService>();
    // A highlight still fading in is kept alive by its task until the loop goes, after the tick service.
    DisposeIfResolved<ITutorialHighlightService, TutorialHighlightService>();
    DisposeIfResolved<ITutorialDialogService, TutorialDialogService>();
    DisposeIfResolved<Contracts::ITutorialWorldFollowService, TutorialWorldFollowService>();
    DisposeIfResolved<ICombatAudioBinder>();
    DisposeIfResolved<ICombatVfxBinder>();
    DisposeIfResolved<IDebuffVfxService, DebuffVfxService>();
    DisposeIfResolved<IAudioService, AudioService>();
    DisposeIfResolved<IAnalyticsBinder>();
    DisposeIfResolved<IAnalyticsService>();
    DisposeIfResolved<Server::IServerSaveSyncService>();
    DisposeIfResolved<IPlatformAuthProvider, PlatformAuthProvider>();
    if (auto push = MainInstaller::TryResolve<ILocalPushNotificationService>(); push && *push)
        (*push)->Cleanup();
    DisposeIfResolved<IReviewPromptService, ReviewPromptService>();
    // Last, since the others may still stop their routines and ticks above: their hosts are scene
    // objects kept across loads, which would otherwise stay for the life of the app, a pair each start.
    DisposeIfResolved<Tavrik::Services::ICoroutineService>();
    DisposeIfResolved<Tavrik::Services::ITickService>();
}

void GameBootstrapper::CloseScreens()
{
    if (_uiService)
        _uiService->Dispose();
}

} // namespace Quellmark::Core
