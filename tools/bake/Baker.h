#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Bake {

struct BakeReport
{
    std::vector<std::string> Baked;
    std::vector<std::string> Unchanged;
    std::vector<std::string> Removed;
};

// Turns the content folder into its run-time form under the output folder, one kind of source at a
// time (see BakeKind). Every art/**.svg becomes art/**.png at the same relative path, and
// art/sprites.json lists each sprite by name (its file stem, unique across art/) with its file, pixel
// size, scale, pivot and slice. Every audio/**.json (an effect recipe or a score) becomes audio/**.wav.
// Every texts/*.json (keys with their five languages) becomes texts/*.rows.json, and all of them are
// gathered into configs/LocalizationConfigs.json, the localization table.
// A file whose bytes hash as
// recorded in .bake-state.json, and whose outputs are still there, is skipped; the outputs of a
// deleted source are removed. Throws Engine::DuplicateKeyError when two files share a sprite name, and
// Engine::FormatError listing every source that failed to bake; the others are baked and recorded.
class Baker final
{
public:
    Baker(std::filesystem::path contentFolder, std::filesystem::path outputFolder);

    BakeReport Run();

private:
    std::filesystem::path _contentFolder;
    std::filesystem::path _outputFolder;
};

} // namespace Bake
