#include "game/core/GameSceneService.h"

#include "game/data/configs/AddressableKeys.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/bunker/PlayerFacade.h"
#include "game/data/models/GameSessionModel.h"
#include "game/platform/DevLog.h"

#include <fmt/format.h>

namespace Quellmark::Core {

namespace {

// The two scenes hold nothing of their own: the lobby is a screen, and the battle's objects come from
// the pools and the bunker's template.
void BuildEmptyScene(Engine::Scene&)
{}

// The template that `load` ends with; none when it was not started or failed, which is logged.
Engine::Task<Engine::AssetHandle<Engine::Template>>
AwaitTemplate(Engine::Task<Engine::AssetHandle<Engine::Template>> load, std::string_view what)
{
    if (!load.IsValid())
        co_return Engine::AssetHandle<Engine::Template>{};
    try
    {
        co_return co_await load;
    }
    catch (const Engine::AssetLoadError& error)
    {
        DevLog::LogError(fmt::format("[Scene] The {} template did not load: {}", what, error.what()));
    }
    co_return Engine::AssetHandle<Engine::Template>{};
}

} // namespace

void GameSceneService::RegisterScenes(Engine::SceneManager& scenes)
{
    for (const auto name : {LobbySceneName, GameSceneName})
        if (!scenes.IsSceneRegistered(name))
            scenes.RegisterScene(std::string(name), &BuildEmptyScene);
}

GameSceneService::GameSceneService(GameSessionModel& gameSession, BoardBounds& boardBounds)
    : _gameSession(gameSession)
    , _boardBounds(boardBounds)
{}

// The lobby scene holds the Ark intro's stage, switched off until the Ark lobby shows it.
Engine::Task<> GameSceneService::LoadLobbySceneAsync()
{
    auto& scenes = Engine::SceneManager::Current();
    scenes.LoadScene(LobbySceneName);
    auto* scene = scenes.FindScene(LobbySceneName);
    if (!scene || !_assets)
        co_return;
    auto group = scene->CreateObject(std::string(ArkIntroGroupName));
    group->SetActive(false);
    co_await _assets->InstantiateAsync(std::string(AddressableKeys::ArkIntroStagePrefab), group);
}

Engine::Task<> GameSceneService::UnloadLobbySceneAsync()
{
    Engine::SceneManager::Current().UnloadScene(LobbySceneName);
    co_return;
}

Engine::Task<> GameSceneService::LoadGameSceneAsync()
{
    _playerPrefab = co_await AwaitTemplate(_playerPrefabLoad, "bunker");
    _arenaTemplate = co_await AwaitTemplate(_arenaTemplateLoad, "arena");
    Engine::SceneManager::Current().LoadScene(GameSceneName);
    // The lobby's texts fill the glyph atlas's first pages; without a fresh start the battle's own glyphs
    // would go onto a page after them, and the HUD's labels would draw from both in turn.
    if (auto* ui = Engine::Ui::UiSystem::TryCurrent(); ui && ui->HasText())
        ui->Text().StartAtlasAfresh();
    CreateArena();
    CreatePlayer();
    co_return;
}

Engine::Task<> GameSceneService::UnloadGameSceneAsync()
{
    CleanupPlayer();
    CleanupArena();
    Engine::SceneManager::Current().UnloadScene(GameSceneName);
    co_return;
}

void GameSceneService::Cleanup()
{
    CleanupPlayer();
    CleanupArena();
}

void GameSceneService::SetTemplates(Engine::Task<Engine::AssetHandle<Engine::Template>> playerPrefab,
                                    Engine::Task<Engine::AssetHandle<Engine::Template>> arenaTemplate)
{
    _playerPrefabLoad = std::move(playerPrefab);
    _arenaTemplateLoad = std::move(arenaTemplate);
}

void GameSceneService::SetAssetCatalog(std::shared_ptr<Engine::AssetCatalog> assets)
{
    _assets = std::move(assets);
}

void GameSceneService::CreateArena()
{
    if (_arenaTemplate && !_arena)
        _arena = _arenaTemplate->Instantiate();
}

void GameSceneService::CleanupArena()
{
    if (auto arena = std::exchange(_arena, {}))
        arena->Destroy();
}

void GameSceneService::CreatePlayer()
{
    if (!_playerPrefab)
    {
        DevLog::LogWarning("[Scene] The bunker's template is not loaded; the battle has no bunker.");
        return;
    }
    // Made without a parent, the bunker belongs to the boot scene.
    auto instance = _playerPrefab->Instantiate();
    auto facade = instance->GetComponent<PlayerFacade>();
    if (!facade)
    {
        DevLog::LogError("[Scene] The bunker's template has no PlayerFacade.");
        return;
    }
    _playerFacade = facade;
    facade->Initialize(_gameSession.Player(), _boardBounds.PlayerPosition(), _assets);
    _boardBounds.SetPlayerKeepOutRadius(facade->KeepOutRadius());
}

void GameSceneService::CleanupPlayer()
{
    if (!_playerFacade)
        return;
    auto facade = std::exchange(_playerFacade, {});
    facade->Cleanup();
    facade->Owner().Destroy();
}

} // namespace Quellmark::Core
