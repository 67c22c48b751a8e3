#pragma once

#include "engine/text/TextLayout.h"

#include <memory>
#include <string>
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
    // Lays the text out into `layout`, whose lists keep their storage: with the text system's own
    // working lists, once they have held texts as long as this one, a layout allocates nothing.
    void Layout(std::string_view text, const TextSettings& settings, TextLayout& layout);

    // The size the text takes at a width (infinite: on one line per paragraph) at the settings' font
    // size, or at AutoSizeMax when shrinking to fit.
    TextSize PreferredSize(std::string_view text, const TextSettings& settings, float width);

    GlyphAtlas& Atlas();
    const FontLibrary& Fonts() const;

    // The atlas may hold glyphs on this many pages to begin with; a layout only ever adds to it, so the
    // layouts of one frame never make one another stale. Between frames, EndFrame starts an atlas that
    // outgrew its budget afresh (every density, size and outline that a resized window or a scale
    // passed through would pile up otherwise). Layouts made before that point at glyphs that are gone
    // and must be made again before they are drawn.
    static constexpr int AtlasPageBudget = 8;
    bool IsCurrent(const TextLayout& layout) const;

    // Called once a frame, after everything in it has been drawn. When the glyphs that one frame laid
    // out need more pages than the budget, starting afresh would only make them all again in the next
    // frame, and the next: the budget grows to hold them instead, and says so once.
    void EndFrame();
    int PageBudget() const;
    // Has the next EndFrame start the atlas afresh whatever it holds, as when it outgrows its budget:
    // for a scene whose texts are mostly new, which would otherwise go onto pages after those of the
    // texts before it.
    void StartAtlasAfresh();

    // The words of a language (its primary tag, "ja", "zh") that its dictionary lacks and its lines keep
    // whole: the names of the game's own things, which the game hands over. Replaces the language's
    // words given before.
    void SetLineBreakWords(std::string_view language, const std::vector<std::string>& words);

    // Every character that some text asked for and no face could draw, in the order first met. The
    // first sighting of each is also logged as a warning.
    const std::vector<char32_t>& MissingCharacters() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
