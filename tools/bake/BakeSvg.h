#pragma once

#include "bake/BakeKind.h"
#include "bake/SpriteRecord.h"

#include <filesystem>
#include <string_view>

namespace Bake {

// Renders an SVG document to a straight-alpha RGBA PNG and returns the record for the sprite manifest.
// The root element carries the metadata: its width and height in canvas units, `data-scale` to bake it
// larger, `data-pivot="x y"`, and `data-slice="l t r b"` in canvas units; `data-half-copy="true"` also
// writes the picture halved as the game halves it, beside it as NAME.half.png, for a large picture that
// small screens read at half its pixels (the record names that file alone). Throws Engine::FormatError
// naming `sourceName` when one is missing or does not parse. The colour of fully transparent pixels is zero, so a
// loader that premultiplies gets clean edges under filtering.
SpriteRecord BakeSvg(std::string_view svgText, std::string_view sourceName, const std::filesystem::path& outputFile);

// Pictures: art/**.svg to art/**.png.
BakeKind SvgKind();

} // namespace Bake
