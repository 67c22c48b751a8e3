#pragma once

#include "game/contracts/FeatureInstallerDependencies.h"

#include <memory>

namespace Quellmark::Contracts {
class ISkillResearchService;
} // namespace Quellmark::Contracts

namespace Quellmark {

// What its installer is given by the composition root.
using ResearchInstallerDependencies = Contracts::FeatureInstallerDependencies;

// Binds the skill research over the skill collection as it is bound, so it comes after the collection.
class ResearchInstaller final
{
public:
    // Returns the research itself, which the research screens read and the battle reads through the Ark
    // mode's wrapper.
    static std::shared_ptr<Contracts::ISkillResearchService> Install(const ResearchInstallerDependencies& context);
};

} // namespace Quellmark
