/*
 * Takes the game from an empty scene to a running statechart, and takes it all down again for a
 * restart or a quit. Create puts one component on a scene object, and its Awake launches a single
 * coroutine that loads assets, shows the title, asks the server, logs in, and then builds and
 * binds the services in order of need. What it builds is shared through MainInstaller and through
 * members that later steps read, so the steps cannot be reordered freely. ShutDown undoes the work
 * from whatever point the start reached, and a restart runs it before a new bootstrapper is
 * created from a copy of the same environment.
 */
#include "game/core/GameBootstrapper.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/async/Combinators.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/device/Kits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITickService.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/TimeService.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/board/CameraController.h"
#include "game/battle/core/GameTickDispatcher.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/skills/ISkillService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/battle/IBountyService.h"
#include "game/contracts/flow/IPoolInitializer.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/contracts/quests/IDailyQuestService.h"
#include "game/contracts/tutorial/IActionBarVisibilityService.h"
#include "game/contracts/tutorial/ITutorialBattleControls.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/contracts/tutorial/ITutorialWorldFollowService.h"
#include "game/core/AudioFocusHandler.h"
#include "game/core/BootPopups.h"
#include "game/core/BootProgress.h"
#include "game/core/BootReadAhead.h"
#include "game/core/BootSequenceService.h"
#include "game/core/BootServiceDisposal.h"
#include "game/core/FrameRateInitializer.h"
#include "game/core/GameSceneService.h"
#include "game/core/KitStartup.h"
#include "game/core/PoolInstaller.h"
#include "game/core/ServiceInstaller.h"
#include "game/core/SessionRestartHandler.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/loading/ConfigInstaller.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/GameSessionModel.h"
#include "game/meta/tutorial/TutorialMessageSignalAdapter.h"
#include "game/platform/DevLog.h"
#include "game/platform/analytics/IAnalyticsService.h"
#include "game/platform/assets/InlineSpriteSource.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/AudioService.h"
#include "game/platform/audio/AudioSourceView.h"
#include "game/platform/audio/UiClickSoundPlayer.h"
#include "game/platform/localization/BootLocalization.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LanguageCode.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/platform/notifications/LocalPushNotificationService.h"
#include "game/platform/remote/RemoteConfigService.h"
#include "game/server/AppUpdateChecker.h"
#include "game/server/BatchingDataService.h"
#include "game/server/CriticalSaveUx.h"
#include "game/server/DataAndServerStack.h"
#include "game/server/RetryQuestions.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/charting/ChartingService.h"
#include "game/states/GameStatechart.h"
#include "game/ui/kit/feedback/LoadingIndicatorService.h"
#include "game/ui/kit/feedback/ScreenFaderService.h"
#include "game/ui/kit/feedback/ToastService.h"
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

constexpr float UnreadableSaveToastSeconds = 4.0f;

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

// The task scope must be in use before RunAsync begins, so that what start-up waits for belongs to
// the scope and ShutDown can drop it. The pause handler is attached before any service is bound,
// which is why OnPauseChanged looks its services up softly.
void GameBootstrapper::Awake()
{
    Owner().KeepAcrossLoads();
    _tasks = std::make_unique<Engine::TaskScope>();
    _usingTasks = std::make_unique<Engine::TaskScope::Use>(*_tasks);
    _environment.Loop->PauseChanged().Add({this, &GameBootstrapper::OnPauseChanged});
    RunAsync();
}

// Awake starts this and does not keep the task, so no failure may leave it: nobody would see the
// exception. A failure is logged and start-up stays at the step it had reached, with nothing torn
// down here.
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
        DevLog::LogError(fmt::format("[Boot] Initialization failed: {}", Engine::DescribeCurrentFailure()));
    }
}

// Loads that do not depend on each other start early and are awaited where their result is first
// needed. A co_return before the end leaves the title up with a blocking popup and the later
// members empty, so ShutDown has to cope with a half-built start.
Engine::Task<> GameBootstrapper::InitializeAsync()
{
    _bootCts.emplace();
    const auto token = _bootCts->Token();

    // The loop's frame rate is set before the first await, so it already holds for the frames in
    // which the loads run.
    FrameRateInitializer::Initialize(*_environment.Loop);

    RemoteConfigDefaults defaults;
    // Every server address defaults to the environment's, so a start without remote values still
    // has an address to give to CreateDataAndServerStack.
    defaults.DevServerUrl = _environment.ServerBaseUrl;
    defaults.LiveServerUrl = _environment.ServerBaseUrl;
    defaults.LocalServerUrl = _environment.ServerBaseUrl;
    defaults.AttributionPurchaseKey = "send_iap_log_for_attribution";
    auto remoteConfig = std::make_shared<RemoteConfigService>(_environment.RemoteSettings, std::move(defaults));
    MainInstaller::Bind<IRemoteConfigService>(std::shared_ptr<IRemoteConfigService>(remoteConfig));
    // Started here but awaited in FetchRemoteConfigWithRetryAsync, so the request runs while the
    // title's assets load.
    auto remoteFetch = remoteConfig->FetchAndActivateAsync(token);

    // The title's pictures decode on threads of their own from here, and its template loads beside the
    // configs, so that the title opens as soon as they are in, whatever the server is being asked. The
    // tables and the title's music, which the frames up to "touch to start" read, are read beside them.
    auto catalog = _environment.Catalog;
    ReadAheadOfTitle(*catalog);
    auto titleTemplate = catalog->LoadAsync<Engine::Template>(std::string(TitleAddress));
    auto configs = InstallConfigsAsync(catalog, _environment);
    auto uiConfigs = LoadUiConfigsAsync();
    auto faderTemplate = catalog->LoadAsync<Engine::Template>(std::string(ScreenFaderAddress));
    auto inlineSprites = InitializeInlineSprites();
    // The title waits only for what it draws; the configs go on loading while it shows, and the battle's
    // templates load once it is ready (`LoadBattleTemplates`).
    co_await Engine::WhenAll(uiConfigs, faderTemplate, inlineSprites);

    // The UI service comes first because BootPopups is made with it, and the title is opened
    // through it. Both this and the fader must stand before OpenTitleAndFadeInAsync is called.
    InitializeUiService(*uiConfigs.Result());
    InitializeScreenFader(faderTemplate.Result());

    _bootProgress = std::make_shared<BootProgress>();
    MainInstaller::Bind<Contracts::IBootProgress>(_bootProgress);
    // What start-up shows before the texts load speaks the language of this start.
    BootLocalization::SetLanguageSource([this] {
        const auto code = CurrentLanguageCode();
        return code ? LanguageCode::FromServerCode(*code)
                    : LanguageCode::FromSystemLanguage(_environment.SystemLanguage);
    });

    // The server is asked while the title fades in; a popup waits until the title is on show.
    auto titleShown = OpenTitleAndFadeInAsync(std::move(titleTemplate));
    // The server address used below may come from the remote values, so the fetch has to be
    // settled before the data and server stack is made.
    co_await FetchRemoteConfigWithRetryAsync(remoteConfig, std::move(remoteFetch), token);
    if (remoteConfig->IsMaintenance())
    {
        // Maintenance ends the start here: no stack, services or statechart are made, and the
        // blocking popup is the last thing shown.
        co_await titleShown;
        _popups->ShowMaintenanceBlockingPopup(remoteConfig->MaintenanceMessage());
        co_return;
    }

    // The stack takes the retry questions and the critical save UX made here, so this call has to
    // precede CreateDataAndServerStack.
    InitializeLoadingIndicator();
    CreateDataAndServerStack(remoteConfig->ServerBaseUrl());
    // False means a required update is blocking the game, and start-up goes no further.
    if (!co_await CheckAppUpdateAsync(titleShown, token))
        co_return;
    // Started before the title and awaited only now, since the charting service is the first to
    // need the store, catalog and cache. The reference taken below stays valid because the task
    // itself lives in this coroutine's frame to the end.
    co_await configs;
    const auto& installation = configs.Result();
    auto server = _dataAndServer->Server().shared_from_this();
    auto charting =
        std::make_shared<ChartingService>(server, installation.Store, installation.Catalog, installation.Cache);
    // The sync service is a part of the stack, not an object with its own owner. The aliasing
    // shared_ptr points at the part but counts as a holder of the whole stack, so the stack cannot
    // go while the boot sequence still uses its sync.
    auto boot = std::make_shared<BootSequenceService>(
        server, std::shared_ptr<Server::IServerSaveSyncService>(_dataAndServer, &_dataAndServer->Sync()), charting,
        _bootProgress, std::nullopt);
    MainInstaller::Bind<IBootSequenceService>(boot);
    // Login and the player's data come before the services, so that InitializeServices builds them
    // on a stack whose data is loaded.
    co_await boot->RunLoginAndLoadAsync(token);

    InitializeServices(installation.Store);
    // The toast and tutorial views attach to services found through MainInstaller, so both calls
    // come after InitializeServices.
    co_await InitializeToastAsync();
    co_await InitializeTutorialOverlayAsync();
    InitializeAudioPipeline();
    // A restart may have cancelled this start during the awaits above. Without the check, the
    // plain calls below, which take no token, would go on building.
    token.ThrowIfCancellationRequested();

    // The order below follows what each step reads: the statechart takes the pool initializer from
    // MainInstaller and the scene service from its member, so both are made before it.
    InitializePoolInstaller(installation.Store);
    InitializePhysicsWorld();
    // The statechart must not run under a title that is still opening. When the title was ready
    // long ago this await passes at once.
    co_await titleShown;
    token.ThrowIfCancellationRequested();
    InitializeGameSceneService();
    InitializeStatechart(installation.Store);
    InitializeTickDispatcher();
    InitializeAudioFocusHandler();
    InitializeUiClickSoundHandler();
    InitializeLocalPushNotificationHandler();

    // Reported after the statechart runs and the handlers are attached, so whoever acts on Ready
    // finds them in place.
    _bootProgress->Report(BootPhase::Ready, 1);
    TellOfUnreadableSave();

    if (auto push = MainInstaller::TryResolve<ILocalPushNotificationService>(); push && *push)
        (*push)->RequestPermissionIfNeeded();
    StartAnalyticsKits(_environment);
    LoadBattleTemplates();
    // Not awaited: the warm-up catches its own failures, and start-up need not wait for sounds
    // that can load later.
    WarmupInGameAudioAsync();
    // A new account's first save reaches the server behind "touch to start": the title shows nothing of
    // it, and the player's data is already in.
    co_await boot->UploadInitialDataAsync(token);
}

// Hands the scene service the loads themselves and does not wait for them. It needs
// _gameSceneService, so it must follow InitializeGameSceneService.
void GameBootstrapper::LoadBattleTemplates()
{
    // Without its template a battle has no bunker to show, and the game goes on.
    auto& catalog = *_environment.Catalog;
    _gameSceneService->SetTemplates(
        catalog.LoadAsync<Engine::Template>(std::string(AddressableKeys::PlayerPrefab), std::nullopt),
        catalog.LoadAsync<Engine::Template>(ArenaTemplates::Address, std::nullopt));
}

// The service is made and bound even without a template; it then has no view. It starts covered,
// so the title opens behind the cover until OpenTitleAndFadeInAsync fades it in, or uncovers it
// when the title fails.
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

// These objects point at each other with raw pointers: the save UX at the indicator and the
// questions, the questions at the popups. The binding keeps the indicator alive and members keep
// the others, which ShutDown resets in the reverse of that order.
void GameBootstrapper::InitializeLoadingIndicator()
{
    auto loading = std::make_shared<LoadingIndicatorService>(_uiService.get());
    MainInstaller::Bind<Contracts::ILoadingIndicatorService>(
        std::shared_ptr<Contracts::ILoadingIndicatorService>(loading));
    _retryQuestions = std::make_shared<Server::RetryQuestions>(_popups.get());
    _criticalSaveUx = std::make_shared<Server::CriticalSaveUx>(
        loading.get(),
        Server::CriticalSaveUx::AskRetry{_retryQuestions.get(), &Server::RetryQuestions::AskCriticalSaveRetryAsync});
}

// SetView belongs to the concrete ToastService, hence the cast from the interface. If the template
// is missing, or another implementation is bound, nothing is attached and start-up goes on.
Engine::Task<> GameBootstrapper::InitializeToastAsync()
{
    auto toastTemplate = co_await _environment.Catalog->LoadAsync<Engine::Template>(std::string(ToastAddress));
    auto toasts = MainInstaller::TryResolve<Contracts::IToastService>();
    auto* service = toasts && *toasts ? dynamic_cast<ToastService*>(toasts->get()) : nullptr;
    if (toastTemplate && service)
        service->SetView(toastTemplate->Instantiate(OwnerHandle())->GetComponent<ToastView>());
}

// Reads the sync's list of unreadable tables, so it needs the stack and a finished load. With an
// empty list the player sees nothing.
void GameBootstrapper::TellOfUnreadableSave()
{
    if (_dataAndServer->Sync().UnreadableTables().empty())
        return;
    // The tables that could not be read stay as the server has them; the player is told so.
    auto toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    auto localization = MainInstaller::ResolveOrNull<ILocalizationService>();
    if (toasts && localization)
        toasts->Show(localization->Get(LocalizationKeys::CriticalSaveUnreadableMessage), UnreadableSaveToastSeconds);
}

// One overlay instance serves four services, and each link is made separately: an unbound service,
// another implementation or a missing dialog or pointer view skips that link and leaves the
// others.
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
        // Unlike the dialog and pointer views, this one is passed on without a check, so the
        // highlight service may receive an empty handle.
        auto highlightView = overlay->GetComponentInChildren<TutorialHighlightView>(true);
        if (auto highlight = MainInstaller::TryResolve<ITutorialHighlightService>(); highlight && *highlight)
            if (auto* service = dynamic_cast<TutorialHighlightService*>(highlight->get()))
                service->SetView(highlightView);
        if (auto follow = MainInstaller::TryResolve<Contracts::ITutorialWorldFollowService>(); follow && *follow)
            if (auto* service = dynamic_cast<TutorialWorldFollowService*>(follow->get()))
                service->SetContext(overlay->GetComponent<Engine::Ui::RectTransform>(), nullptr);
    }
    // The adapter does not depend on the overlay, so it is made even when the template is missing.
    // It does need both the broker and the signal service.
    auto broker = MainInstaller::TryResolve<Tavrik::Services::IMessageBrokerService>();
    auto signals = MainInstaller::TryResolve<Contracts::ITutorialSignalService>();
    if (broker && *broker && signals && *signals)
    {
        // Draw results are optional: when they are unbound the adapter gets null for them.
        auto drawResults = MainInstaller::TryResolve<Contracts::ITutorialDrawResults>();
        _tutorialSignalAdapter = std::make_unique<TutorialMessageSignalAdapter>(
            **broker, **signals, drawResults ? drawResults->get() : nullptr);
        _tutorialSignalAdapter->Initialize();
    }
}

void GameBootstrapper::InitializePoolInstaller(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs)
{
    // The pools fill when a battle or the unit preview first needs them.
    auto pools = PoolInstaller::CreateForBoundPools(std::move(configs), _environment.Catalog, OwnerHandle());
    // Bound before InitializeStatechart looks the initializer up; otherwise the statechart would
    // be created with null in its place.
    MainInstaller::Bind<Contracts::IPoolInitializer>(std::shared_ptr<Contracts::IPoolInitializer>(pools));
}

// If a world already exists it is used as it is and _physicsWorld stays empty, so this object owns
// a world only when it made one.
void GameBootstrapper::InitializePhysicsWorld()
{
    // The battle's bodies and overlap queries live in one world for the whole start-up; nothing falls.
    if (!Engine::PhysicsWorld::TryCurrent())
        _physicsWorld = std::make_unique<Engine::PhysicsWorld>();
}

// Dereferences _gameSession and _boardBounds, both set by InitializeServices, so calling it
// earlier would read through null pointers.
void GameBootstrapper::InitializeGameSceneService()
{
    GameSceneService::RegisterScenes(Engine::SceneManager::Current());
    _gameSceneService = std::make_shared<GameSceneService>(*_gameSession, *_boardBounds);
    _gameSceneService->SetAssetCatalog(_environment.Catalog);
    MainInstaller::Bind<Contracts::IGameSceneService>(std::shared_ptr<Contracts::IGameSceneService>(_gameSceneService));
}

// Dependencies fetched with Resolve are those the statechart cannot do without; those fetched
// through the bound helper may be absent and then arrive as null.
void GameBootstrapper::InitializeStatechart(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs)
{
    // TryResolve gives an optional-like result, which this turns into a plain pointer that is null
    // when nothing is bound. The type_identity argument lets the lambda deduce T, which spares
    // each call the explicit operator() template syntax.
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
        .Modes = bound(std::type_identity<Contracts::IRunModes>{}),
    });
    // Bound before Run, so code reached from the first states can already look the statechart up.
    MainInstaller::Bind<Contracts::IGameStatechart>(std::shared_ptr<Contracts::IGameStatechart>(_gameStatechart));
    _gameStatechart->Run();
}

void GameBootstrapper::InitializeTickDispatcher()
{
    // Subscribed until this start-up ends: the battle's services decide by themselves whether they have work.
    _tickDispatcher = std::make_unique<GameTickDispatcher>(*_cameraController);
    // ShutDown unsubscribes the dispatcher before it takes down anything the ticks could reach.
    _tickDispatcher->Subscribe();
}

// Without a mixer there is nothing to handle, and no component is added. Otherwise the handler
// sits on this object and is destroyed with it.
void GameBootstrapper::InitializeAudioFocusHandler()
{
    if (_environment.Mixer)
        Owner().AddComponent<AudioFocusHandler>(*_environment.Loop, *_environment.Mixer);
}

// The player holds a raw pointer to the audio service. ShutDown sets it to null before the
// services go, because this component outlives them until the object is destroyed.
void GameBootstrapper::InitializeUiClickSoundHandler()
{
    if (auto audio = MainInstaller::TryResolve<IAudioService>(); audio && *audio)
        Owner().AddComponent<UiClickSoundPlayer>()->Initialize(audio->get());
}

// The handler keeps a raw pointer to the push service, so ShutDown resets it before the bindings
// are cleaned.
void GameBootstrapper::InitializeLocalPushNotificationHandler()
{
    if (auto push = MainInstaller::TryResolve<ILocalPushNotificationService>(); push && *push)
    {
        _pushLifecycle = std::make_unique<LocalPushNotificationLifecycleHandler>(*_environment.Loop);
        _pushLifecycle->Initialize(push->get());
    }
}

// Loads both sounds side by side. Nobody awaits the result, so every exception, a cancellation
// included, ends here.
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

// Returns whether start-up may go on. The task passed in is a copy that shares one run with the
// caller's, so awaiting it here does not open the title again when InitializeAsync awaits it
// later.
Engine::Task<bool> GameBootstrapper::CheckAppUpdateAsync(Engine::Task<> titleShown, Engine::CancellationToken token)
{
    Server::AppUpdateChecker checker(_dataAndServer->Server());
    const auto status = co_await checker.CheckAsync(token);
    // With no update to announce, the wait is skipped and login starts while the title may still
    // be fading in.
    if (status != Server::AppUpdateStatus::None)
        co_await titleShown;
    switch (status)
    {
    case Server::AppUpdateStatus::Required: _popups->ShowForceUpdateBlockingPopup(); co_return false;
    // An optional update holds start-up until the popup is answered, then the boot goes on.
    case Server::AppUpdateStatus::Optional: co_await _popups->ShowOptionalUpdatePopupAsync(token); co_return true;
    case Server::AppUpdateStatus::None: break;
    }
    co_return true;
}

// Makes the board and camera first, because the installer takes both, and keeps the session it
// returns for the scene service and the statechart.
void GameBootstrapper::InitializeServices(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs)
{
    // Must read the board config before the installer call below moves configs away.
    _boardBounds = std::make_shared<BoardBounds>(configs->GetConfig<BoardConfig>());
    // A scene without a main camera gives the controller an empty handle, so the controller exists
    // in either case and InitializeTickDispatcher can dereference it.
    auto mainCamera = Engine::SceneManager::Current().MainCamera();
    // A default size that is not positive keeps the camera's own.
    _cameraController = std::make_shared<CameraController>(
        mainCamera ? mainCamera->GetComponent<Engine::Camera>() : Engine::Handle<Engine::Camera>{}, -1.0f);
    // The installer records in _services what it makes, and ShutDown releases that after the
    // bindings are cleaned. The two callbacks capture this object, so they may be called only
    // while it lives.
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
        .HitAreaOverlay = _environment.Diagnostics,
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

// The two music sources are children of this object and are destroyed with it. Without a mixer, or
// with another audio implementation, no pipeline is set and no title music starts.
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

// The first pass awaits the fetch that InitializeAsync started; later passes await new ones. For
// example, a transient failure followed by success gives one Failed report, one wait for the
// player's retry and one new request, and then the loop ends. There is no limit on the number of
// retries.
Engine::Task<> GameBootstrapper::FetchRemoteConfigWithRetryAsync(std::shared_ptr<IRemoteConfigService> remoteConfig,
                                                                 Engine::Task<RemoteConfigFetchResult> fetch,
                                                                 Engine::CancellationToken token)
{
    // Success and Unavailable both go on; without remote values the built-in ones hold.
    while (co_await fetch == RemoteConfigFetchResult::TransientFailure)
    {
        // Checked before the failure is reported, so a start that was cancelled meanwhile does not
        // show a retry prompt.
        token.ThrowIfCancellationRequested();
        _bootProgress->ReportPhase(BootPhase::Failed);
        co_await _bootProgress->WaitForRetryAsync(token);
        fetch = remoteConfig->FetchAndActivateAsync(token);
    }
}

// Collects what the stack needs from the environment and from InitializeLoadingIndicator. The save
// UX goes in as a raw pointer, so ShutDown must let the stack go before _criticalSaveUx. The
// callbacks are bound to this object, which therefore has to outlive their use.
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
    options.OriginalSystemCode = LanguageCode::SystemLanguageName(_environment.SystemLanguage);
    options.RecordServerTraffic = _environment.Diagnostics;
    _dataAndServer = std::make_shared<Server::DataAndServerStack>(std::move(options));
    // The clock is part of the stack, so this binding holds the whole stack until
    // MainInstaller::Clean.
    MainInstaller::Bind<Tavrik::Services::ITimeService>(
        std::shared_ptr<Tavrik::Services::ITimeService>(_dataAndServer, &_dataAndServer->Time()));
}

// The handler is made at the first expiry and kept, so further expiries reach the same one instead
// of each creating another. It calls RestartAfterSessionEndedAsync when it wants the restart.
void GameBootstrapper::OnSessionExpired()
{
    DevLog::Log("[Boot] 세션이 만료되었습니다(9997). 안내 팝업 후 타이틀로 재시작합니다.");
    if (!_sessionRestartHandler)
        _sessionRestartHandler = std::make_shared<SessionRestartHandler>(
            _uiService, SessionRestartHandler::Restart{this, &GameBootstrapper::RestartAfterSessionEndedAsync});
    _sessionRestartHandler->HandleAsync();
}

// Covers the screen, gives unsent changes a limited time to reach the server, then restarts
// whether or not they did; a false result adds just a warning.
Engine::Task<> GameBootstrapper::RestartAfterSessionEndedAsync()
{
    if (_screenFaderService)
        _screenFaderService->SetCovered(true);
    if (_dataAndServer && !co_await _dataAndServer->SaveAfterSessionEndedAsync(SessionEndedSaveSeconds))
        DevLog::LogWarning("[Boot] 세션 만료 후 서버에 보내지 못한 변경이 남은 채 타이틀로 재시작합니다.");
    // Its task is not awaited: the call shuts this object down and marks it for destruction, so
    // nothing here may follow it.
    RestartToTitleAsync();
}

// _popups is set whenever this runs, because the stack that calls it is created after
// InitializeUiService.
void GameBootstrapper::OnBanned(std::string gamerId)
{
    DevLog::Log("[Boot] 계정 이용 제한(밴) 감지. 차단 안내 팝업을 표시합니다. gamerId=" + gamerId);
    _popups->ShowBannedBlockingPopup(std::move(gamerId));
}

// The stack may not exist yet: the texts shown during boot ask for the language before login, and
// the stack's own constructor runs before _dataAndServer is assigned. The system language answers
// until then.
std::optional<std::string> GameBootstrapper::CurrentLanguageCode() const
{
    if (!_dataAndServer)
        return LanguageCode::ToServerCode(LanguageCode::FromSystemLanguage(_environment.SystemLanguage));
    return ServiceInstaller::ResolveCurrentLanguageCode(_dataAndServer->Batching(), _environment.SystemLanguage);
}

// Acts when the app pauses, not when it resumes, since a paused app may never come back. Either
// service may still be unbound this early in a start, so each is skipped when missing. The server
// flush is started but not awaited.
void GameBootstrapper::OnPauseChanged(bool paused)
{
    if (!paused)
        return;
    if (auto gate = MainInstaller::TryResolve<IDataPersistGate>(); gate && *gate)
        (*gate)->Flush();
    if (auto sync = MainInstaller::TryResolve<Server::IServerSaveSyncService>(); sync && *sync)
        (*sync)->FlushAsync({});
}

// The UI cannot be built without this table, so its absence is an error that ends start-up through
// RunAsync's log, unlike a missing fader or toast template, which is tolerated.
Engine::Task<std::shared_ptr<UiConfigs>> GameBootstrapper::LoadUiConfigsAsync()
{
    auto table = co_await _environment.Catalog->LoadAsync<Engine::JsonValue>(std::string(UiConfigsAddress));
    if (!table)
        throw Engine::KeyNotFoundError(fmt::format("The UI configs asset {} is missing", UiConfigsAddress));
    co_return std::make_shared<UiConfigs>(UiConfigs::FromJson(*table));
}

// Not a coroutine: the source is created and installed before the call returns, and the returned
// task covers just the preload. Without a current UI system the preload still runs.
Engine::Task<> GameBootstrapper::InitializeInlineSprites()
{
    _inlineSprites = std::make_shared<InlineSpriteSource>(_environment.Catalog);
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent())
        _inlineSprites->InstallInto(*ui);
    return _inlineSprites->PreloadGroupAsync(std::string(InlineSpriteSource::InlineGroup));
}

// The service is initialised with its configs before it is bound, so nobody can resolve it
// half-ready. The popups are made here as well, which makes this the earliest point at which
// start-up can show one.
void GameBootstrapper::InitializeUiService(const UiConfigs& configs)
{
    auto service = std::make_shared<Tavrik::UiService::UiService>(_environment.Catalog);
    service->Init(configs);
    MainInstaller::Bind<IUiService>(service);
    _uiService = std::move(service);
    _popups = std::make_shared<BootPopups>(BootPopups::Dependencies{
        .Ui = _uiService,
        .Links = _environment.Links,
        .Device = _environment.Device,
        .SupportMail = _environment.SupportMail,
        .StoreUrl = _environment.StoreUrl,
        .QuitGame = {this, &GameBootstrapper::QuitGame},
        .GracefulQuit = {this, &GameBootstrapper::GracefulQuit},
    });
}

// Awaiters of this task use it to learn that the title phase is over, so it never fails: an
// exception is logged, and the cover is lifted at once so that later popups are not left behind
// it. A title that comes back empty still gets the fade-in.
Engine::Task<>
GameBootstrapper::OpenTitleAndFadeInAsync(Engine::Task<Engine::AssetHandle<Engine::Template>> titleTemplate)
{
    try
    {
        // Held until the title is open, which then holds it itself.
        const auto loaded = co_await titleTemplate;
        auto title = co_await _uiService->OpenUiAsync<Ui::TitlePresenter>();
        if (title)
            co_await title->OpenTransitionTask();
        if (_screenFaderService)
            co_await _screenFaderService->FadeInAsync();
    }
    catch (...)
    {
        DevLog::LogError(fmt::format("[Boot] 타이틀 표시 실패: {}", Engine::DescribeCurrentFailure()));
        if (_screenFaderService)
            _screenFaderService->SetCovered(false);
    }
}

// Runs as a plain function up to its return, so everything that touches this object is finished
// before the new start is scheduled. The environment is copied first because the next bootstrapper
// needs it after this one is gone.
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
    // Started after ShutDown, whose DropAll ends the tasks of this start; the restart must not be
    // among them.
    return StartAgainAsync(std::move(environment));
}

// Uses no member, because the bootstrapper that called it is destroyed while this waits.
Engine::Task<> GameBootstrapper::StartAgainAsync(GameEnvironment environment)
{
    // One frame lets the deferred destruction of the old object happen before a new one with the
    // same name is created.
    co_await Engine::NextFrame();
    auto& scenes = Engine::SceneManager::Current();
    // Unloads from the last scene down to index 1 and keeps scene 0. With three scenes, i takes 2
    // and then 1. Going downwards means an unload does not shift the indices still to be visited,
    // and with no scenes or one the loop does not run.
    for (std::size_t i = scenes.SceneCount(); i-- > 1;)
        scenes.UnloadScene(scenes.SceneAt(i).Name());
    Create(std::move(environment));
}

// Asks the loop to quit and saves nothing itself; the final flushes and the teardown are in
// ShutDownAfterQuit.
void GameBootstrapper::QuitGame()
{
    _environment.Loop->RequestQuit();
}

void GameBootstrapper::GracefulQuit()
{
    _environment.Loop->RequestQuit();
}

// Runs the last saves and the teardown once the quit has been requested. The caller supplies
// runFrame because the flush is a task that needs frames to advance, and this function drives them
// itself.
void GameBootstrapper::ShutDownAfterQuit(Engine::SceneManager& scenes, const std::function<void()>& runFrame)
{
    // Finds the object by the name that Create gives it, so the two strings must stay equal. With
    // no such object there is nothing to save or destroy.
    auto object = scenes.FindObject("GameBootstrapper");
    if (!object)
        return;
    if (auto bootstrapper = object->GetComponent<GameBootstrapper>())
    {
        if (bootstrapper->_popups)
            bootstrapper->_popups->StopAsking();
        if (auto gate = MainInstaller::TryResolve<IDataPersistGate>(); gate && *gate)
            (*gate)->Flush();
        if (auto sync = MainInstaller::TryResolve<Server::IServerSaveSyncService>(); sync && *sync)
        {
            // The sync's own time limit ends the wait, however the server answers.
            Engine::Task<bool> flush = (*sync)->FlushBeforeQuitAsync(QuitFlushSeconds);
            // Waiting without running frames would never end, since the flush gets its progress
            // from them.
            while (!flush.IsCompleted())
                runFrame();
            if (!flush.Result())
                DevLog::LogWarning("[Boot] Not every change reached the server before the quit");
        }
    }
    // Destroy only marks the object; the pass after it carries the destruction out, and OnDestroy
    // then runs ShutDown. The second pass takes whatever was doomed while the first one ran.
    object->Destroy();
    scenes.DestroyDoomed();
    scenes.DestroyDoomed();
}

// After a restart ShutDown has already run, and its flag turns this call into a no-op.
void GameBootstrapper::OnDestroy()
{
    ShutDown();
}

// Takes the start down from the outside in: first what calls into the game, then the screens,
// scene and statechart, then waiting tasks, and last the services and their bindings. Members may
// be empty if start-up stopped early, so most steps test them first.
void GameBootstrapper::ShutDown()
{
    if (_shutDown)
        return;
    // Set before any work, so a call that comes back here during the teardown returns at once.
    _shutDown = true;
    BootLocalization::SetLanguageSource({});
    // Cancelled before it is reset, so that tasks holding a token learn of the end; resetting
    // alone would not tell them.
    if (_bootCts)
        _bootCts->Cancel();
    _bootCts.reset();
    if (_environment.Loop)
        _environment.Loop->PauseChanged().RemoveOwner(this);
    // The battle stops being ticked before any of its services goes.
    if (auto dispatcher = std::move(_tickDispatcher))
        dispatcher->Unsubscribe();
    // The screens close next, while every service they reach in their closing still stands.
    CloseScreens();
    if (_gameSceneService)
        _gameSceneService->Cleanup();
    // The member is emptied before Dispose runs, so code reached from there no longer finds a
    // statechart that is being disposed.
    if (auto chart = std::exchange(_gameStatechart, nullptr))
        chart->Dispose();
    // Both hold raw references to bound services, so they go before the bindings do.
    _pushLifecycle.reset();
    _tutorialSignalAdapter.reset();
    // What this start still waits for goes now, while everything it holds stands; what the shutdown
    // itself starts from here belongs to whoever comes after.
    _usingTasks.reset();
    if (_tasks)
        _tasks->DropAll();
    // The click that ended this start still sounds at the frame's update, before this object goes:
    // the click sound player must not reach for the audio service by then.
    if (auto clicks = Owner().GetComponent<UiClickSoundPlayer>())
        clicks->Initialize(nullptr);
    // The services are disposed while their bindings still stand, so one can look up another as it
    // closes; after Clean nothing resolves any more.
    DisposeBootServices();
    MainInstaller::Clean();
    _gameSession.reset();
    _gameSceneService.reset();
    _services.ReleaseAll();
    // The resets from here follow the raw pointers: the stack uses the save UX, the save UX the
    // questions, and the questions the popups, so each user goes before what it uses.
    _dataAndServer.reset();
    _criticalSaveUx.reset();
    _retryQuestions.reset();
    _popups.reset();
}

// The UI service is missing when the start ended before InitializeUiService, and then there are no
// screens to close.
void GameBootstrapper::CloseScreens()
{
    if (_uiService)
        _uiService->Dispose();
}

} // namespace Quellmark::Core
