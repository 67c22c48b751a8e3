/*
 * Changes a finished layout in place and finds the character or link under a point, without
 * shaping the text again. Glyphs and sprites carry the index of their character in Characters, and
 * showing, recolouring and finding links all rest on that index.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Engine {

void TextLayout::Reserve(std::size_t characters, bool outlined)
{
    // Five characters with outlines thus get room for 16 characters and 32 glyphs.
    constexpr std::size_t ShortText = 16;
    const std::size_t count = std::max(characters, ShortText);
    if (Characters.capacity() < count)
        Characters.reserve(count);
    if (const std::size_t glyphs = outlined ? 2 * count : count; Glyphs.capacity() < glyphs)
        Glyphs.reserve(glyphs);
    if (Lines.capacity() < 2)
        Lines.reserve(2);
}

void TextLayout::SetMaxVisibleCharacters(int count)
{
    // Every negative count is stored as -1; a count of 3 shows characters 0, 1 and 2.
    _maxVisible = count < 0 ? -1 : count;
    auto visible = [&](int character) { return _maxVisible < 0 || character < _maxVisible; };
    for (auto& glyph : Glyphs)
        glyph.Visible = visible(glyph.Character);
    for (auto& sprite : Sprites)
        sprite.Visible = visible(sprite.Character);
    for (std::size_t i = 0; i < Characters.size(); ++i)
        Characters[i].Visible = visible(static_cast<int>(i));
}

void TextLayout::SetCharacterColor(int character, Color color)
{
    // The gradient call also handles outlines and sprites; dropping BottomColor afterwards makes
    // the fill flat again.
    SetCharacterGradient(character, color, color);
    for (auto& glyph : Glyphs)
    {
        if (glyph.Character == character)
            glyph.BottomColor.reset();
    }
}

void TextLayout::SetCharacterGradient(int character, Color top, Color bottom)
{
    for (auto& glyph : Glyphs)
    {
        if (glyph.Character != character)
            continue;
        if (glyph.Outline)
        {
            // Worked out from the saved outline alpha, not from the glyph's present one, so
            // repeated calls do not fade it further: 0.8 with a top alpha of 0.5 gives 0.4 each
            // time.
            glyph.Color.A = _outlineAlpha * top.A;
        }
        else
        {
            glyph.Color = top;
            glyph.BottomColor = bottom;
        }
    }
    for (auto& sprite : Sprites)
    {
        if (sprite.Character == character)
            sprite.Color.A = top.A;
    }
}

int TextLayout::CharacterAt(Vector2 point) const
{
    for (std::size_t i = 0; i < Characters.size(); ++i)
    {
        if (Characters[i].Visible && Characters[i].Rect.Contains(point))
            return static_cast<int>(i);
    }
    return -1;
}

int TextLayout::LinkIndexAt(Vector2 point) const
{
    for (const auto& character : Characters)
    {
        if (character.Link >= 0 && character.Visible && character.Rect.Contains(point))
            return character.Link;
    }
    return -1;
}

std::optional<std::string> TextLayout::LinkAt(Vector2 point) const
{
    int link = LinkIndexAt(point);
    if (link < 0)
        return std::nullopt;
    return Links[static_cast<std::size_t>(link)].Id;
}

} // namespace Engine
