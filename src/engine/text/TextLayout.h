#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextAlignX
{
    Left,
    Center,
    Right,
};

enum class TextAlignY
{
    Top,
    Middle,
    Bottom,
};

// How a label wants its text laid out. Sizes are in the label's units (canvas units in the UI);
// `PixelScale` says how many device pixels one unit covers, and glyphs are rendered at that many pixels so
// that text is sharp at any density.
struct TextSettings
{
    std::string Language = "en"; // BCP 47: "ko", "en", "ja", "zh-TW", "de"
    float FontSize = 48.0f;
    // Shrink to fit: the largest size between the two at which the text fits the box without
    // breaking a word. Absolute sizes in tags scale with it, relative to AutoSizeMax.
    bool AutoSize = false;
    float AutoSizeMin = 36.0f;
    float AutoSizeMax = 48.0f;

    // The box; an infinite side is unbounded (the text takes what it needs).
    float Width = std::numeric_limits<float>::infinity();
    float Height = std::numeric_limits<float>::infinity();
    bool Wrap = true;
    TextAlignX AlignX = TextAlignX::Left;
    TextAlignY AlignY = TextAlignY::Top;
    float LineSpacing = 1.0f; // times the font's own line height

    Engine::Color Color = Engine::Color::White();
    float OutlineWidth = 0.0f;
    Engine::Color OutlineColor = Engine::Color::FromBytes(0x14, 0x12, 0x2e); // the ink of the outlines

    bool RichText = true;          // off for anything another player wrote
    int MaxVisibleCharacters = -1; // -1 shows them all
    float PixelScale = 1.0f;

    // Width over height of an inline sprite by name; sprites are square when this is not set.
    std::function<float(std::string_view)> SpriteAspect;
};

// A glyph to draw: a rectangle of an atlas page. Outline quads come first in the list, so that no
// glyph's outline covers its neighbour's fill.
struct GlyphQuad
{
    int Page = 0;
    Engine::Rect Rect;
    float U0 = 0.0f; // top-left of the glyph in the page
    float V0 = 0.0f;
    float U1 = 0.0f; // bottom-right
    float V1 = 0.0f;
    Engine::Color Color = Engine::Color::White(); // straight alpha; at the top when BottomColor is set
    std::optional<Engine::Color> BottomColor;     // a fill shaded from Color at the top down to this
    bool Outline = false;
    int Character = 0;
    bool Visible = true;
};

// An inline sprite, as tall as its line.
struct InlineSprite
{
    std::string Name;
    Engine::Rect Rect;
    Engine::Color Color = Engine::Color::White();
    int Character = 0;
    bool Visible = true;
};

// The box of one printed character (a sprite counts as one), as tall as its font's line.
struct CharacterBox
{
    Engine::Rect Rect;
    char32_t CodePoint = 0; // U+FFFC for a sprite
    int Line = 0;
    int Link = -1; // index into TextLayout::Links
    bool Visible = true;
};

struct TextLink
{
    std::string Id;
    std::vector<int> Characters;
    std::vector<Engine::Rect> Boxes; // one per line that the link spans
};

struct TextLine
{
    float Baseline = 0.0f;
    float Ascent = 0.0f;
    float Descent = 0.0f;
    float Width = 0.0f; // without trailing spaces
    int FirstCharacter = 0;
    int CharacterCount = 0;
};

// A laid-out text: what to draw, where each character and link lies, and how big the text wants to be.
// Coordinates are in the label's units, y up, origin at the bottom-left of the box.
class TextLayout final
{
public:
    std::vector<GlyphQuad> Glyphs;
    std::vector<InlineSprite> Sprites;
    std::vector<CharacterBox> Characters;
    std::vector<TextLink> Links;
    std::vector<TextLine> Lines;

    float FontSize = 0.0f;       // the size used, after shrinking to fit
    float PreferredWidth = 0.0f; // what the text takes at this width
    float PreferredHeight = 0.0f;
    float BoxWidth = 0.0f;
    float BoxHeight = 0.0f;
    bool Overflowing = false;                // the text does not fit the box
    std::vector<char32_t> MissingCharacters; // no face has a glyph for these
    std::uint64_t AtlasGeneration = 0;       // the atlas that the glyph quads point into

    int CharacterCount() const { return static_cast<int>(Characters.size()); }

    // Room for a text of `characters` characters (at least a short line's worth), with `outlined`
    // glyphs drawn twice: a label whose text changes as it plays (a count going up, a word in place of a
    // number) lays out again into the same storage.
    void Reserve(std::size_t characters, bool outlined);

    // Shows the first `count` characters (all of them for -1) without laying the text out again.
    void SetMaxVisibleCharacters(int count);
    int MaxVisibleCharacters() const { return _maxVisible; }

    // Recolours one character; its outline keeps the outline colour but follows its alpha.
    void SetCharacterColor(int character, Engine::Color color);
    // Shades one character's fill from `top` down to `bottom`; its outline follows the top's alpha.
    void SetCharacterGradient(int character, Engine::Color top, Engine::Color bottom);

    // The link under a point, among the visible characters.
    std::optional<std::string> LinkAt(Vector2 point) const;
    int LinkIndexAt(Vector2 point) const;
    // The visible character under a point, or -1.
    int CharacterAt(Vector2 point) const;

private:
    friend class TextSystem;
    int _maxVisible = -1;
    float _outlineAlpha = 1.0f;
};

} // namespace Engine
