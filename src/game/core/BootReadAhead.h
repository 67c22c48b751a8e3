#pragma once

#include "engine/async/Task.h"
#include "game/core/GameEnvironment.h"
#include "game/data/configs/loading/ConfigInstaller.h"

#include <memory>

namespace Engine {
class AssetCatalog;
}

namespace Quellmark::Core {

// Starts reading what the title and the frames up to "touch to start" read: the title's two pictures,
// the UI configs, every table and the title's music. Each is read on threads of its own from here.
void ReadAheadOfTitle(Engine::AssetCatalog& catalog);

// Installs the configs from the catalog's tables, with the charting cache of the environment's folder.
Engine::Task<ConfigInstallation> InstallConfigsAsync(std::shared_ptr<Engine::AssetCatalog> catalog,
                                                     const GameEnvironment& environment);

} // namespace Quellmark::Core
