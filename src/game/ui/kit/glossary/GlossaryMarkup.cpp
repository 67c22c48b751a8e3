/*
 * `Convert` copies a text in one pass, counting how deep it is inside tags, and replaces each
 * marker that the resolver accepts with a coloured link. `BodyText` builds a bubble's text in the
 * same colour. Neither keeps state between calls, and what a token means is left to the resolver.
 */
#include "game/ui/kit/glossary/GlossaryMarkup.h"

#include "engine/core/Utf8.h"
#include "game/platform/localization/KoreanParticles.h"

namespace Quellmark {

namespace {

// Looks for the opening of the tag in any letter case: "<LINK=" counts, a lone "</link>" does not.
bool ContainsLinkTag(std::string_view text)
{
    constexpr std::string_view tag = "<link";
    if (text.size() < tag.size())
        return false;
    for (std::size_t i = 0; i + tag.size() <= text.size(); ++i)
        if (Engine::Utf8::EqualsIgnoreCase(text.substr(i, tag.size()), tag))
            return true;
    return false;
}

} // namespace

std::string GlossaryMarkup::Convert(std::string_view raw, Language language, const MarkerResolver& resolver)
{
    if (raw.empty() || !resolver || ContainsLinkTag(raw) || raw.find('[') == std::string_view::npos)
        return std::string(raw);

    std::string output;
    output.reserve(raw.size() + 32);
    int depth = 0;
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        const char c = raw[i];
        if (c == '<')
        {
            output += c;
            ++depth;
            continue;
        }
        if (c == '>')
        {
            output += c;
            // A stray '>' must not take the depth below zero, or the next '<' would only bring it
            // back to zero and brackets inside that tag would be read as markers.
            if (depth > 0)
                --depth;
            continue;
        }
        if (c != '[' || depth > 0)
        {
            output += c;
            continue;
        }
        const auto close = raw.find(']', i + 1);
        const auto nextOpen = raw.find('[', i + 1);
        std::optional<ResolvedMarker> marker;
        // Another '[' before the ']' means this one opens no marker: in "[a [Burn]" the first is
        // copied as it stands and the second is converted.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close))
        {
            const auto token = Engine::Utf8::Trim(raw.substr(i + 1, close - i - 1));
            if (!token.empty() && token.find('<') == std::string_view::npos)
                marker = resolver(token, language);
        }
        if (!marker)
        {
            output += c;
            continue;
        }
        output += "<link=\"";
        output += marker->TermId;
        output += "\"><color=";
        output += HighlightColorHex;
        output += '>';
        output += marker->DisplayText;
        output += "</color></link>";
        // Leaves `i` on the ']' for the loop to step past: for "[Burn] x" it goes from 0 to 5, and
        // copying goes on with the space at 6.
        i = close;
        // A Korean particle written as a pair after the marker takes the form that the term's name asks.
        if (const auto pair = KoreanParticles::PairAfter(marker->DisplayText, raw.substr(close + 1)))
        {
            output += pair->Form;
            i += pair->Length;
        }
    }
    return output;
}

std::string GlossaryMarkup::BodyText(std::string_view name, std::string_view description)
{
    // Without a name the description stands alone, with no line break before it.
    if (name.empty())
        return std::string(description);
    std::string body = "<color=";
    body += HighlightColorHex;
    body += '>';
    body += name;
    body += "</color>";
    if (!description.empty())
    {
        body += "<br>";
        body += description;
    }
    return body;
}

} // namespace Quellmark
