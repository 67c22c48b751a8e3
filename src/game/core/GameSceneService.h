#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "game/contracts/flow/IGameSceneService.h"

#include <memory>
#include <string_view>

namespace Engine {
class AssetCatalog;
}

namespace Engine {
class SceneManager;
class SceneObject;
class Template;
} // namespace Engine

namespace Quellmark {
class BoardBounds;
class GameSessionModel;
class PlayerFacade;
} // namespace Quellmark

namespace Quellmark::Core {

// Loads the lobby and battle scenes beside the boot scene. With the battle scene comes a new bunker, made
// from its template in the boot scene, bound to the run's model and placed at the board's centre; its
// size is what enemies keep away from. Nothing of a bunker outlives its battle.
class GameSceneService final : public Contracts::IGameSceneService
{
public:
    static constexpr std::string_view LobbySceneName = "LobbyScene";
    static constexpr std::string_view ArkIntroGroupName = "Group_Ark";
    static constexpr std::string_view GameSceneName = "GameScene";

    // Makes the two scenes loadable by name, unless they are already.
    static void RegisterScenes(Engine::SceneManager& scenes);

    GameSceneService(GameSessionModel& gameSession, BoardBounds& boardBounds);

    Engine::Task<> LoadLobbySceneAsync() override;
    Engine::Task<> UnloadLobbySceneAsync() override;
    Engine::Task<> LoadGameSceneAsync() override;
    Engine::Task<> UnloadGameSceneAsync() override;
    void Cleanup() override;

    const Engine::Handle<PlayerFacade>& Player() const { return _playerFacade; }
    // The loads of the bunker's template and of the arena's ground, laid under every battle; a battle
    // scene waits for both to end. Without the bunker's template the battles have no bunker to show, and
    // without the arena's they stand on the bare backdrop.
    void SetTemplates(Engine::Task<Engine::AssetHandle<Engine::Template>> playerPrefab,
                      Engine::Task<Engine::AssetHandle<Engine::Template>> arenaTemplate);
    // Where the bunker loads the sprites of its equipped skins from.
    void SetAssetCatalog(std::shared_ptr<Engine::AssetCatalog> assets);

private:
    void CreateArena();
    void CleanupArena();
    void CreatePlayer();
    void CleanupPlayer();

    Engine::Task<Engine::AssetHandle<Engine::Template>> _playerPrefabLoad;
    Engine::Task<Engine::AssetHandle<Engine::Template>> _arenaTemplateLoad;
    Engine::AssetHandle<Engine::Template> _playerPrefab;
    GameSessionModel& _gameSession;
    BoardBounds& _boardBounds;
    Engine::Handle<PlayerFacade> _playerFacade;
    Engine::AssetHandle<Engine::Template> _arenaTemplate;
    std::shared_ptr<Engine::AssetCatalog> _assets;
    Engine::Handle<Engine::SceneObject> _arena;
};

} // namespace Quellmark::Core
