#pragma once

#include <cstdint>
#include <functional>

#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

enum class Language : std::int32_t;

// Turns the term markers of a description ("[Burn]") into tappable links that show the term's name in
// the player's language. Markers that name no term, and brackets inside a rich-text tag, stay as written.
// A Korean particle pair after a marker ("[Burn]을(를)") takes the one form that the term's name asks.
class GlossaryMarkup final
{
public:
    static constexpr std::string_view HighlightColorHex = "#FF8C00";

    struct ResolvedMarker
    {
        std::string DisplayText;
        std::string TermId;
    };
    // Finds the term that a marker's trimmed token names, in a language.
    using MarkerResolver = std::function<std::optional<ResolvedMarker>(std::string_view token, Language language)>;

    GlossaryMarkup() = delete;

    // A text that already holds a link is returned unchanged, markers and all.
    static std::string Convert(std::string_view raw, Language language, const MarkerResolver& resolver);
    // The bubble's text of a term: its name in the highlight colour above its explanation.
    static std::string BodyText(std::string_view name, std::string_view description);
};

} // namespace Quellmark
