#pragma once

#include "engine/text/TextLayout.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class FontLibrary;
class GlyphAtlas;

struct TextSize
{
    float Width = 0.0f;
    float Height = 0.0f;
};

// Lays labels out: parses their markup, picks the face for the language, shapes, wraps, aligns and
// shrinks them to fit, and renders their glyphs into the atlas that the renderer draws from. One
// instance serves the whole game, on its main thread.
class TextSystem final
{
public:
    // Loads the fonts; throws Engine::Error when they are not installed.
    TextSystem();
    ~TextSystem();
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    TextLayout Layout(std::string_view text, const TextSettings& settings);

    // The size the text takes at a width (infinite: on one line per paragraph) at the settings' font
    // size, or at AutoSizeMax when shrinking to fit.
    TextSize PreferredSize(std::string_view text, const TextSettings& settings, float width);

    GlyphAtlas& Atlas();
    const FontLibrary& Fonts() const;

    // The atlas holds this many pages at most: a layout that finds more starts it afresh (every
    // density and size that a resized window passed through would pile up otherwise). Layouts made
    // before that point at glyphs that are gone and must be made again before they are drawn.
    static constexpr int AtlasPageBudget = 8;
    bool IsCurrent(const TextLayout& layout) const;

    // Every character that some text asked for and no face could draw, in the order first met. The
    // first sighting of each is also logged as a warning.
    const std::vector<char32_t>& MissingCharacters() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
