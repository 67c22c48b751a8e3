#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

enum class Language : std::int32_t;
struct GlossaryConfig;

// The glossary table's terms, by term id and by their name in each language, both without regard to
// case. The caches are built on first need and kept until the game quits.
class GlossaryProvider final
{
public:
    struct Resolved
    {
        std::string DisplayText;
        std::string TermId;
    };

    GlossaryProvider() = delete;

    // A token names a term by its id, or by its name in the language (the English one where that
    // language's is empty); either way the display is the name in the language.
    static std::optional<Resolved> TryResolveMarker(std::string_view token, Language language);
    static std::optional<GlossaryConfig> TryGetByTermId(std::string_view termId);

    // Forgets the caches, for tests that bring their own table.
    static void ResetForTests();
};

} // namespace Quellmark
