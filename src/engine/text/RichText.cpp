/*
 * Turns marked-up UTF-8 text into a flat list of text runs, sprites and line breaks, each carrying
 * the style in force where it stood. Parse walks the text once and offers each complete "<...>" to
 * ApplyTag; what that refuses stays in the text as literal characters. Colours, sizes and links
 * have a stack each and bold a counter, so different tags may overlap: after "<b><size=20>x</b>",
 * the size still holds and the bold does not. The parser owns the document it returns, and the
 * next Parse takes its elements back for reuse.
 */
#include "engine/text/RichText.h"

#include "engine/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A tag value, either quoted ("a b") or bare. Returns none when a quote is left open or something
// follows the closing quote.
std::optional<std::string_view> TagValue(std::string_view raw)
{
    // An empty value comes back as an empty view, not as none, so each caller decides whether it
    // accepts one.
    raw = Trim(raw);
    if (raw.empty() || raw.front() != '"')
        return raw;
    auto close = raw.find('"', 1);
    if (close == std::string_view::npos || close != raw.size() - 1)
        return std::nullopt;
    return raw.substr(1, close - 1);
}

std::optional<RichTextSize> ParseSize(std::string_view value)
{
    bool percent = !value.empty() && value.back() == '%';
    if (percent)
        value.remove_suffix(1);
    float number = 0.0f;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value has to be the number: "120%" gives 120 percent, while "12px" and "50 %"
    // leave characters over and are refused. from_chars also reads "inf" and "nan", hence the
    // finite check.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) ||
        number <= 0.0f)
        return std::nullopt;
    return RichTextSize{percent ? RichTextSize::Unit::Percent : RichTextSize::Unit::Absolute, number};
}

} // namespace

const RichTextDocument& RichTextParser::Parse(std::string_view text, bool tagsEnabled)
{
    // The last document's elements go back to the spares, so that each new element takes the strings
    // of the one that stood at its place.
    for (auto element = _document.Elements.rbegin(); element != _document.Elements.rend(); ++element)
        _spare.push_back(std::move(*element));
    // Moving them in reverse puts the first element at the back of the spares, where Add takes
    // from: A, B, C are stored as C, B, A, and A is handed out first.
    _document.Elements.clear();
    for (auto id = _document.LinkIds.rbegin(); id != _document.LinkIds.rend(); ++id)
        _spareLinkIds.push_back(std::move(*id));
    _document.LinkIds.clear();
    // Tags left open by the last text must not style this one.
    _boldDepth = 0;
    _colors.clear();
    _sizes.clear();
    _links.clear();

    std::size_t index = 0;
    while (index < text.size())
    {
        if (tagsEnabled && text[index] == '<')
        {
            // A second '<' before any '>' makes the first one plain text, as in "1 < 2 <b>". A
            // tag's value can therefore hold neither character, even in quotes.
            auto close = text.find_first_of("<>", index + 1);
            if (close != std::string_view::npos && text[close] == '>' &&
                ApplyTag(text.substr(index + 1, close - index - 1)))
            {
                index = close + 1;
                continue;
            }
        }
        // Of a refused tag only the '<' is added here; the scan resumes right behind it.
        auto decoded = Utf8::Decode(text, index);
        AddCharacter(decoded.CodePoint);
        index += decoded.Length;
    }
    return _document;
}

// The innermost open tag of a kind wins outright: "<size=50%>" inside another "<size=50%>" still
// gives 50, not 25.
RichTextStyle RichTextParser::Current() const
{
    RichTextStyle style;
    style.Bold = _boldDepth > 0;
    if (!_colors.empty())
        style.Color = _colors.back();
    if (!_sizes.empty())
        style.Size = _sizes.back();
    if (!_links.empty())
        style.Link = _links.back();
    return style;
}

RichTextElement& RichTextParser::Add(RichTextElement::Kind type)
{
    auto& elements = _document.Elements;
    if (_spare.empty())
    {
        elements.emplace_back();
    }
    else
    {
        elements.push_back(std::move(_spare.back()));
        _spare.pop_back();
    }
    auto& element = elements.back();
    element.Type = type;
    // A spare still holds its earlier document's strings, so both are emptied whatever the new
    // type.
    element.Text.clear();
    element.SpriteName.clear();
    element.Style = Current();
    return element;
}

void RichTextParser::AddCharacter(char32_t codePoint)
{
    // Dropping the carriage return makes "\r\n" a single line break.
    if (codePoint == U'\r')
        return;
    if (codePoint == U'\n')
    {
        AddLineBreak();
        return;
    }
    if (codePoint == U'\t')
        codePoint = U' ';
    auto style = Current();
    auto& elements = _document.Elements;
    // A run starts only when a character arrives in a different style, so "a<b></b>b" stays one
    // run and empty tags leave no empty element.
    if (elements.empty() || elements.back().Type != RichTextElement::Kind::Text || !(elements.back().Style == style))
        Add(RichTextElement::Kind::Text);
    elements.back().Text.push_back(codePoint);
}

void RichTextParser::AddLineBreak()
{
    Add(RichTextElement::Kind::LineBreak);
}

// Applies the tag written between `<` and `>`; false when it is not a tag that this markup knows.
bool RichTextParser::ApplyTag(std::string_view body)
{
    bool closing = !body.empty() && body.front() == '/';
    if (closing)
        body.remove_prefix(1);
    std::size_t nameEnd = 0;
    while (nameEnd < body.size() &&
           ((body[nameEnd] >= 'a' && body[nameEnd] <= 'z') || (body[nameEnd] >= 'A' && body[nameEnd] <= 'Z')))
        ++nameEnd;
    // The name ends at the first character that is not an ASCII letter: "size=20" splits into
    // "size" and "=20", while "b2" leaves "2" over and is refused.
    auto name = body.substr(0, nameEnd);
    auto rest = body.substr(nameEnd);
    if (closing)
        return Trim(rest).empty() && Close(name);
    if (Utf8::EqualsIgnoreCase(name, "b") || Utf8::EqualsIgnoreCase(name, "br"))
    {
        if (!Trim(rest).empty())
            return false;
        if (name.size() == 1)
            ++_boldDepth;
        else
            AddLineBreak();
        return true;
    }
    if (Utf8::EqualsIgnoreCase(name, "sprite"))
        return OpenSprite(rest);
    if (rest.empty() || rest.front() != '=')
        return false;
    // The stacks change only once a value has parsed, so a refused tag leaves the style as it was.
    auto value = TagValue(rest.substr(1));
    if (!value)
        return false;
    if (Utf8::EqualsIgnoreCase(name, "color"))
    {
        auto color = Color::TryParse(*value);
        if (!color)
            return false;
        _colors.push_back(*color);
        return true;
    }
    if (Utf8::EqualsIgnoreCase(name, "size"))
    {
        auto size = ParseSize(*value);
        if (!size)
            return false;
        _sizes.push_back(*size);
        return true;
    }
    if (Utf8::EqualsIgnoreCase(name, "link"))
    {
        if (_spareLinkIds.empty())
        {
            _document.LinkIds.emplace_back(*value);
        }
        else
        {
            _document.LinkIds.push_back(std::move(_spareLinkIds.back()));
            _spareLinkIds.pop_back();
            _document.LinkIds.back().assign(value->data(), value->size());
        }
        // The style holds an index into LinkIds, which closing a link does not shrink, so runs
        // already added keep a valid one. The same id opened twice gets two entries.
        _links.push_back(static_cast<int>(_document.LinkIds.size()) - 1);
        return true;
    }
    return false;
}

// A closing tag with nothing open is still the markup's own tag: it is consumed and changes nothing.
bool RichTextParser::Close(std::string_view name)
{
    if (Utf8::EqualsIgnoreCase(name, "b"))
    {
        if (_boldDepth > 0)
            --_boldDepth;
        return true;
    }
    auto pop = [](auto& stack) {
        if (!stack.empty())
            stack.pop_back();
        return true;
    };
    if (Utf8::EqualsIgnoreCase(name, "color"))
        return pop(_colors);
    if (Utf8::EqualsIgnoreCase(name, "size"))
        return pop(_sizes);
    if (Utf8::EqualsIgnoreCase(name, "link"))
        return pop(_links);
    return false;
}

// `rest` follows the word "sprite": ` name="a b"` or ` name=a`.
bool RichTextParser::OpenSprite(std::string_view rest)
{
    if (rest.empty() || !IsSpace(rest.front()))
        return false;
    rest = Trim(rest);
    // Five characters are the least that can hold "name" and its '='; spaces around the '=' are
    // allowed.
    if (rest.size() < 5 || !Utf8::EqualsIgnoreCase(rest.substr(0, 4), "name"))
        return false;
    rest = Trim(rest.substr(4));
    if (rest.empty() || rest.front() != '=')
        return false;
    auto value = TagValue(rest.substr(1));
    if (!value || value->empty())
        return false;
    Add(RichTextElement::Kind::Sprite).SpriteName.assign(value->data(), value->size());
    return true;
}

RichTextDocument ParseRichText(std::string_view text, bool tagsEnabled)
{
    // The parser ends with this call, so the document is returned as a copy.
    RichTextParser parser;
    return parser.Parse(text, tagsEnabled);
}

} // namespace Engine
