#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

namespace Quellmark::Contracts {

// Loads the lobby and the battle scenes beside the boot scene, and the bunker with the battle.
class IGameSceneService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameSceneService> Declared{"Quellmark.States",
                                                                                   "IGameSceneService"};

    virtual ~IGameSceneService() = default;

    virtual Engine::Task<> LoadLobbySceneAsync() = 0;
    virtual Engine::Task<> UnloadLobbySceneAsync() = 0;
    // Loads the battle scene, then places a new bunker on the board.
    virtual Engine::Task<> LoadGameSceneAsync() = 0;
    // Removes the bunker, then unloads the battle scene.
    virtual Engine::Task<> UnloadGameSceneAsync() = 0;
    // Removes the bunker; for the shutdown.
    virtual void Cleanup() = 0;
};

} // namespace Quellmark::Contracts
