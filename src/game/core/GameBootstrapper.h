#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/ServiceLifetimes.h"
#include "game/core/GameEnvironment.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class PhysicsWorld;
class SceneManager;
class Template;
} // namespace Engine

namespace Tavrik::UiService {
class IUiServiceInit;
class UiConfigs;
} // namespace Tavrik::UiService

namespace Quellmark {
class BoardBounds;
class CameraController;
class GameTickDispatcher;
class GameSessionModel;
class LocalPushNotificationLifecycleHandler;
class TutorialMessageSignalAdapter;
class ScreenFaderService;
class InlineSpriteSource;
class IRemoteConfigService;
enum class RemoteConfigFetchResult : std::int32_t;
} // namespace Quellmark

namespace Quellmark::Server {
class CriticalSaveUx;
class DataAndServerStack;
class RetryQuestions;
} // namespace Quellmark::Server

namespace Quellmark::States {
class GameStatechart;
}

namespace Quellmark::Core {

class BootPopups;
class BootProgress;
class GameSceneService;
class SessionRestartHandler;

// The start-up object of the boot scene. It survives scene loads, runs the start-up sequence once
// (configs, the UI and the title first, then the player's data and every service) and owns what lives
// for the whole run of the game: the UI service and the start-up's cancellation. Destroying it disposes
// the services in order and empties the locator; a restart to the title makes a new one.
class GameBootstrapper final : public Engine::Component
{
public:
    // The catalog addresses of what start-up loads before anything else.
    static constexpr std::string_view UiConfigsAddress = "Configs/UiConfigs";
    static constexpr std::string_view ScreenFaderAddress = "kit/ScreenFader";
    static constexpr std::string_view ToastAddress = "kit/Toast";
    static constexpr std::string_view TutorialOverlayAddress = "tutorial/TutorialOverlay";
    // The title's template and its two pictures read alone, whose decoding is the longest wait before
    // it shows.
    static constexpr std::string_view TitleAddress = "lobby/Title";
    static constexpr std::array<std::string_view, 2> TitlePictures{"title_background", "title_logo"};

    // Makes the start-up object in the boot scene; it starts the game as it wakes.
    static Engine::Handle<GameBootstrapper> Create(GameEnvironment environment);

    // The start-up sequence; a failure is logged and ends start-up where it stands.
    Engine::Task<> InitializeAsync();
    // Ends this start of the game and begins a new one from nothing.
    Engine::Task<> RestartToTitleAsync();
    void QuitGame();
    void GracefulQuit();
    // After the loop has quit: gives the save sync up to `QuitFlushSeconds` of frames, each run by
    // `runFrame`, to bring the last changes to the server, then destroys the start-up object of
    // `scenes` and with it the game's services. No retry question opens meanwhile.
    static void ShutDownAfterQuit(Engine::SceneManager& scenes, const std::function<void()>& runFrame);
    static constexpr double QuitFlushSeconds = 3.0;
    // How long the changes still waiting may take to reach the server under a new login once the
    // session has ended, before the game starts again without them.
    static constexpr double SessionEndedSaveSeconds = 5.0;

    const GameEnvironment& Environment() const { return _environment; }
    // What the composition made and the order it bound it in.
    const Contracts::ServiceLifetimes& Services() const { return _services; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> RunAsync();
    Engine::Task<std::shared_ptr<Tavrik::UiService::UiConfigs>> LoadUiConfigsAsync();
    void InitializeUiService(const Tavrik::UiService::UiConfigs& configs);
    // Lets labels draw the sprites that their texts name; the inline icons load with the first screen.
    Engine::Task<> InitializeInlineSprites();
    void InitializeScreenFader(Engine::AssetHandle<Engine::Template> faderTemplate);
    void InitializeLoadingIndicator();
    // Shows an update's popup once `titleShown` has ended.
    Engine::Task<bool> CheckAppUpdateAsync(Engine::Task<> titleShown, Engine::CancellationToken token);
    Engine::Task<> InitializeToastAsync();
    // Tells the player once that part of the save could not be read and is left as the server keeps it.
    void TellOfUnreadableSave();
    Engine::Task<> InitializeTutorialOverlayAsync();
    void InitializePoolInstaller(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs);
    void InitializePhysicsWorld();
    void InitializeGameSceneService();
    // Starts loading the bunker's and the arena's templates, which the first battle waits for.
    void LoadBattleTemplates();
    void InitializeStatechart(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs);
    void InitializeTickDispatcher();
    void InitializeAudioFocusHandler();
    void InitializeUiClickSoundHandler();
    void InitializeLocalPushNotificationHandler();
    Engine::Task<> OpenTitleAndFadeInAsync(Engine::Task<Engine::AssetHandle<Engine::Template>> titleTemplate);
    Engine::Task<> FetchRemoteConfigWithRetryAsync(std::shared_ptr<IRemoteConfigService> remoteConfig,
                                                   Engine::Task<RemoteConfigFetchResult> fetch,
                                                   Engine::CancellationToken token);
    void CreateDataAndServerStack(std::string serverBaseUrl);
    void InitializeServices(std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> configs);
    // The two music sources under the mixer, and the title's music.
    void InitializeAudioPipeline();
    Engine::Task<> WarmupInGameAudioAsync();
    void OnSessionExpired();
    // The session expiry's restart: what waits is pushed to the same account under a new login first.
    Engine::Task<> RestartAfterSessionEndedAsync();
    void OnBanned(std::string gamerId);
    // The language that the logins tell the server, as its code.
    std::optional<std::string> CurrentLanguageCode() const;
    void OnPauseChanged(bool paused);
    // Disposes the services in order and empties the locator; once.
    void ShutDown();
    void CloseScreens();
    static Engine::Task<> StartAgainAsync(GameEnvironment environment);

    GameEnvironment _environment;
    // Every task of this start belongs to this scope, so that shutting the start down drops those still
    // waiting while the services they hold stand, and none of them resumes into the next start.
    std::unique_ptr<Engine::TaskScope> _tasks;
    std::unique_ptr<Engine::TaskScope::Use> _usingTasks;
    std::shared_ptr<Tavrik::UiService::IUiServiceInit> _uiService;
    std::shared_ptr<BootProgress> _bootProgress;
    std::shared_ptr<Server::DataAndServerStack> _dataAndServer;
    Contracts::ServiceLifetimes _services;
    std::shared_ptr<GameSessionModel> _gameSession;
    std::optional<Engine::CancellationSource> _bootCts;
    bool _shutDown = false;
    std::shared_ptr<SessionRestartHandler> _sessionRestartHandler;
    // The popups of start-up and the retry questions; made with the UI service.
    std::shared_ptr<BootPopups> _popups;
    std::shared_ptr<ScreenFaderService> _screenFaderService;
    std::shared_ptr<InlineSpriteSource> _inlineSprites;
    // The retry popup's one queue: the server client's questions and the durable saves' take turns on it.
    std::shared_ptr<Server::RetryQuestions> _retryQuestions;
    std::shared_ptr<Server::CriticalSaveUx> _criticalSaveUx;
    std::shared_ptr<BoardBounds> _boardBounds;
    std::shared_ptr<CameraController> _cameraController;
    std::unique_ptr<GameTickDispatcher> _tickDispatcher;
    std::unique_ptr<Engine::PhysicsWorld> _physicsWorld;
    std::shared_ptr<GameSceneService> _gameSceneService;
    std::shared_ptr<States::GameStatechart> _gameStatechart;
    std::unique_ptr<LocalPushNotificationLifecycleHandler> _pushLifecycle;
    std::unique_ptr<TutorialMessageSignalAdapter> _tutorialSignalAdapter;
};

} // namespace Quellmark::Core
