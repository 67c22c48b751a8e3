#pragma once

#include "engine/assets/AssetCatalog.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// The whole of a file as text; throws AssetLoadError naming the file when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

// Every asset of the content folders, as the catalog addresses them: the sprites that the bake listed,
// the baked sounds, the templates (the theme file is no template), the config tables and the texts.
// Throws AssetLoadError when the sprite list is damaged.
std::vector<AssetEntry> GatherContent(const ContentFolders& folders);

} // namespace Engine
