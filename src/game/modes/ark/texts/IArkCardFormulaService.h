#pragma once

#include "framework/services/TypeKey.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
struct ArkCardConfig;
}

namespace Quellmark::Modes {

// The name and the detail text of the sub-skill a card gives.
struct ArkSubSkillDetail
{
    std::string SubSkillName;
    std::string Detail;
};

// The texts of an Ark card: its description as it stands, and for a card that gives a unit a
// sub-skill, the glossary term whose tooltip explains that sub-skill with its Ark numbers.
class IArkCardFormulaService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkCardFormulaService> Declared{"Quellmark.Ark",
                                                                                        "IArkCardFormulaService"};

    virtual ~IArkCardFormulaService() = default;

    // The description unchanged; may append the card's sub-skill term to `terms` when given.
    virtual std::string BuildCardDescription(const ArkCardConfig& card, std::string_view localizedDescription,
                                             std::vector<GlossaryRuntimeTerm>* terms) const = 0;
    // None for a card without a sub-skill.
    virtual std::optional<ArkSubSkillDetail> TryBuildSubSkillDetail(const ArkCardConfig& card) const = 0;
};

} // namespace Quellmark::Modes
