#pragma once

#include "bake/BakeKind.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

// One row of the UI configs: the screen's template address, its layer and its presenter's full name.
struct ScreenRow
{
    std::string Address;
    int Layer = 0;
    std::string UiType;
};

// The layer of a kind of screen, or of the `stack`-th of its kind above the others (0 for the one at
// the bottom); none for a kind that the table does not hold or a stack beyond its kind's.
std::optional<int> LayerOf(std::string_view kind, int stack);

// What the root of a template at `address` (its path under templates/ without the extension) declares:
// a row when it names a kind, none for a template that is no screen of its own (a part that another
// screen includes, a cell, a pool's prefab). Throws Engine::FormatError naming `sourceName` and the
// line for a kind without a presenter, an unknown kind or stack, or a presenter not named by its full
// name (the one the UI configs store).
std::optional<ScreenRow> ReadScreenRow(std::string_view xml, std::string_view sourceName, std::string_view address);

// Writes configs/UiConfigs.json from the rows that the templates baked, in source order, with no UI
// sets. Throws Engine::DuplicateKeyError naming both templates when two name one presenter.
void GatherScreenRows(const std::vector<std::filesystem::path>& rowFiles, const std::filesystem::path& outputFolder);

// Screens: templates/**.xml to templates/**.screen.json (the row, or null), gathered into
// configs/UiConfigs.json.
BakeKind ScreensKind();

} // namespace Bake
