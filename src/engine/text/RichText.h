#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How a run's font size is given: the label's own size, an absolute size (`<size=50>`) or a percentage of
// the label's size (`<size=70%>`).
struct RichTextSize
{
    enum class Unit
    {
        Label,
        Absolute,
        Percent,
    };

    Unit Kind = Unit::Label;
    float Value = 0.0f;

    friend bool operator==(const RichTextSize&, const RichTextSize&) = default;
};

// The style in force over a run of rich text.
struct RichTextStyle
{
    bool Bold = false;
    std::optional<Engine::Color> Color; // none: the label's colour
    RichTextSize Size;
    int Link = -1; // index into RichTextDocument::LinkIds, or -1

    friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

struct RichTextElement
{
    enum class Kind
    {
        Text,
        Sprite,
        LineBreak,
    };

    Kind Type = Kind::Text;
    std::u32string Text;    // the printed characters of a text element
    std::string SpriteName; // the name of a sprite element
    RichTextStyle Style;
};

// A label's text split into styled runs, inline sprites and line breaks.
struct RichTextDocument
{
    std::vector<RichTextElement> Elements;
    std::vector<std::string> LinkIds;
};

// Parses the label markup: <b>, <br>, <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name (those that
// Color::TryParse knows), <size=50>,
// <size=70%>, <sprite name="a b">, <link="id"> and their closing tags. Anything that is not one of these
// tags, written whole, prints as it stands, so a stray `<` or `>` shows. With tags off (for whatever
// another player wrote) the whole text prints. Line feeds break lines in both modes; invalid UTF-8 shows
// as U+FFFD.
RichTextDocument ParseRichText(std::string_view text, bool tagsEnabled = true);

// Parses as ParseRichText does, into storage kept from one text to the next: the elements of the last
// document, their strings and the stacks of open tags. Once it has parsed texts as long and as
// many-styled as those that come, a parse allocates nothing.
class RichTextParser final
{
public:
    // The document stays good until the next parse.
    const RichTextDocument& Parse(std::string_view text, bool tagsEnabled = true);

private:
    RichTextStyle Current() const;
    RichTextElement& Add(RichTextElement::Kind type);
    void AddCharacter(char32_t codePoint);
    void AddLineBreak();
    bool ApplyTag(std::string_view body);
    bool Close(std::string_view name);
    bool OpenSprite(std::string_view rest);

    RichTextDocument _document;
    std::vector<RichTextElement> _spare; // the last document's elements, the first at the back
    std::vector<std::string> _spareLinkIds;
    int _boldDepth = 0;
    std::vector<Engine::Color> _colors;
    std::vector<RichTextSize> _sizes;
    std::vector<int> _links;
};

} // namespace Engine
