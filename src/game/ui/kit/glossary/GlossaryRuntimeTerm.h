#pragma once

#include <string>
#include <string_view>

namespace Quellmark {

// A glossary term that a screen supplies itself, for texts built at run time whose terms are not in the
// glossary table.
struct GlossaryRuntimeTerm
{
    static constexpr std::string_view TypeName = "GlossaryRuntimeTerm";

    std::string TermId;
    std::string DisplayName;
    std::string Description;

    GlossaryRuntimeTerm() = default;
    GlossaryRuntimeTerm(std::string termId, std::string displayName, std::string description)
        : TermId(std::move(termId))
        , DisplayName(std::move(displayName))
        , Description(std::move(description))
    {}
};

} // namespace Quellmark
