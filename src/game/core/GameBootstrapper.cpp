#include "game/core/GameBootstrapper.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Combinators.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/JsonValue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/UiConfigs.h"
#include "framework/ui/UiService.h"
#include "game/core/BootProgress.h"
#include "game/core/FrameRateInitializer.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/loading/ChartingCache.h"
#include "game/data/configs/loading/ConfigInstaller.h"
#include "game/platform/DevLog.h"
#include "game/server/wire/ServerAesCipher.h"
#include "game/ui/lobby/title/TitlePresenter.h"

#include <fmt/format.h>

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
    RunAsync();
}

Engine::Task<> GameBootstrapper::RunAsync()
{
    try
    {
        co_await InitializeAsync();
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

    auto catalog = _environment.Catalog;
    auto configs = ConfigInstaller::InstallAsync(
        [catalog](std::string address) { return LoadConfigAssetAsync(catalog, std::move(address)); },
        MakeChartingCache(_environment));
    auto uiConfigs = LoadUiConfigsAsync();
    co_await Engine::WhenAll(configs, uiConfigs);

    InitializeUiService(*uiConfigs.Result());

    _bootProgress = std::make_shared<BootProgress>();
    MainInstaller::Bind<Contracts::IBootProgress>(_bootProgress);

    co_await OpenTitleAndFadeInAsync();
    token.ThrowIfCancellationRequested();

    _bootProgress->Report(BootPhase::Ready, 1);
}

Engine::Task<std::shared_ptr<UiConfigs>> GameBootstrapper::LoadUiConfigsAsync()
{
    auto table = co_await _environment.Catalog->LoadAsync<Engine::JsonValue>(std::string(UiConfigsAddress));
    if (!table)
        throw Engine::KeyNotFoundError(fmt::format("The UI configs asset {} is missing", UiConfigsAddress));
    co_return std::make_shared<UiConfigs>(UiConfigs::FromJson(*table));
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
    }
    catch (...)
    {
        DevLog::LogError(fmt::format("[Boot] 타이틀 표시 실패: {}", DescribeFailure(std::current_exception())));
    }
}

Engine::Task<> GameBootstrapper::RestartToTitleAsync()
{
    if (_bootCts)
        _bootCts->Cancel();
    auto environment = _environment;
    Owner().Destroy();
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

void GameBootstrapper::OnDestroy()
{
    if (_bootCts)
        _bootCts->Cancel();
    _bootCts.reset();
    DisposeServices();
    MainInstaller::Clean();
}

void GameBootstrapper::DisposeServices()
{
    if (auto ui = MainInstaller::TryResolve<IUiService>(); ui && *ui)
        if (auto* disposable = dynamic_cast<IUiServiceInit*>(ui->get()))
            disposable->Dispose();
}

} // namespace Quellmark::Core
