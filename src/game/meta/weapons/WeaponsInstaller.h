#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <memory>

namespace Quellmark {

// What the ancient weapons' installer is given by the composition root.
struct WeaponsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
    Tavrik::Services::IDataService& Data;
    // The collection itself, not the Ark run's view of it: the weapons' damage follows the player's own
    // skill levels in every mode. None counts the tech power as its default.
    const ISkillCollectionService* SkillCollection = nullptr;
};

// Binds the weapons' progress and the ancient weapon service over it; the service reads the stages' best
// waves and the skill collection, so it comes after both.
class WeaponsInstaller final
{
public:
    static void Install(const WeaponsInstallerDependencies& context);
};

} // namespace Quellmark
