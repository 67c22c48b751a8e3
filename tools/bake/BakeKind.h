#pragma once

#include "bake/SpriteRecord.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

// What baking one source produced besides its output file.
struct BakedFile
{
    // Set when the output is a sprite; it goes into art/sprites.json.
    std::optional<SpriteRecord> Sprite;
};

// One kind of content: which sources it takes and how one of them becomes its run-time file. Each kind
// lives in a file of its own and is listed once in Baker.cpp.
struct BakeKind
{
    // Sources are Folder/**/*Extension under the content folder. Each bakes to the same relative path,
    // with OutputExtension, under the output folder, and is named by its file stem, unique in the kind.
    std::string Folder;
    std::string Extension;
    std::string OutputExtension;
    // Part of every source's hash, so that a change to how the kind is baked rebakes its files.
    std::string Version;
    // Whether the sources' file stems must be unique in the kind: they are when a stem names the output
    // (a sprite); a kind whose outputs are known by their paths lets two folders hold one stem.
    bool UniqueNames = true;
    std::function<BakedFile(std::string_view bytes, std::string_view sourceName,
                            const std::filesystem::path& outputFile)>
        Bake;
    // When set, runs after every source is baked or found unchanged, with the outputs of all the kind's
    // sources in source order, to write one file that gathers them.
    std::function<void(const std::vector<std::filesystem::path>& outputs, const std::filesystem::path& outputFolder)>
        Gather;
};

} // namespace Bake
