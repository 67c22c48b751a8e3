#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {
namespace Contracts {
class ISkillResearchService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Core::Composition {

// The unit and sub-skill stats as the Ark's card texts show them in the lobby: the Ark run's decorators
// (units at level 1, the tech power as the total skill level, the Ark unit rows and the cards' overrides,
// no research) over the same services, asking the always-active display state instead of the run's.
struct ArkDisplayResolvers
{
    std::shared_ptr<IUnitStatsResolver> Units;
    std::shared_ptr<IUnitSubSkillStatsResolver> SubSkills;

    // Made once the unit stats of the battle are bound; none of them is bound.
    static ArkDisplayResolvers Make(Contracts::ServiceBinder& bind,
                                    const Tavrik::DataExtensions::IConfigsProvider& configs,
                                    Contracts::ISkillResearchService* research);

    // The Ark card texts, their sub-skill details at upgrade level 1 from these resolvers, so that the
    // lobby shows the numbers of an Ark run; none without the texts.
    void BindCardTexts(Contracts::ServiceBinder& bind, const Tavrik::DataExtensions::IConfigsProvider& configs) const;
};

} // namespace Quellmark::Core::Composition
