#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/modes/ark/texts/IArkCardFormulaService.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Quellmark {
struct UnitLevelEffectConfig;
} // namespace Quellmark

namespace Quellmark::Modes {

// The detail text of a sub-skill for a unit level row, at upgrade level 1, with the Ark numbers: the
// composition builds it over the unit and sub-skill stat resolvers of the lobby's Ark display.
using ArkSubSkillDetailBuilder = std::function<std::string(const UnitLevelEffectConfig& effect)>;

// The texts of the Ark cards. A card that gives a unit a sub-skill carries a glossary marker in its
// description; its term explains the sub-skill with the numbers it has in an Ark run.
class ArkCardFormulaService final : public IArkCardFormulaService
{
public:
    static constexpr std::int32_t DisplayUpgradeLevel = 1;

    struct SubSkillTerm
    {
        std::int32_t CardId;
        std::string_view TermId;
        std::int32_t SubSkillId;
    };
    // The cards whose descriptions name a sub-skill term, and the sub-skill each term explains.
    static const std::vector<SubSkillTerm>& SubSkillTermsByCardId();

    ArkCardFormulaService(const ILocalizationService* localization,
                          const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                          ArkSubSkillDetailBuilder detailBuilder);

    std::string BuildCardDescription(const ArkCardConfig& card, std::string_view localizedDescription,
                                     std::vector<GlossaryRuntimeTerm>* terms) const override;
    std::optional<ArkSubSkillDetail> TryBuildSubSkillDetail(const ArkCardConfig& card) const override;

private:
    std::optional<ArkSubSkillDetail> DetailOf(const ArkCardConfig& card, std::int32_t subSkillId) const;

    const ILocalizationService& _localization;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    ArkSubSkillDetailBuilder _detailBuilder;
};

} // namespace Quellmark::Modes
