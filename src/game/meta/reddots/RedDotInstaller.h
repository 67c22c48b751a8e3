#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

// What the red dots' installer is given by the composition root.
struct RedDotInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    // Without configs only the fixed paths are registered.
    const Tavrik::DataExtensions::IConfigsProvider* Configs = nullptr;
};

// Builds the red-dot tree at start-up, before any service that writes to it: every fixed path of the
// lobby, the action bar and the modes, then one leaf per item of the config tables (each unit, skill,
// relic, skin, quest, stage ...), so that badges can subscribe from the lobby's first frame.
class RedDotInstaller final
{
public:
    // The id that stands for the bunker among the Ark unit-edit leaves.
    static constexpr std::int32_t ArkBunkerTargetId = 0;
    static constexpr std::int32_t ArkPassId = 200;
    static constexpr std::int32_t HordePassId = 300;
    static constexpr std::int32_t NewbieTrainingPassId = 100;
    static constexpr std::int32_t TutorialStageId = 99;

    // Binds the red-dot service with its tree built, before any service that writes to it is made.
    static std::shared_ptr<Contracts::IRedDotService> InstallTree(const RedDotInstallerDependencies& context);
    // Keeps the skill-build entry's coordinator over the bound tree, once the skin services that write
    // the branch it reads are made; without a tree there is none.
    static void InstallSkillBuild(const RedDotInstallerDependencies& context);

    // Without configs only the fixed paths are registered.
    static void Install(Contracts::IRedDotService& redDots, const Tavrik::DataExtensions::IConfigsProvider* configs);

private:
    static void InstallFixedPaths(Contracts::IRedDotService& redDots);
    static void InstallItemLeaves(Contracts::IRedDotService& redDots,
                                  const Tavrik::DataExtensions::IConfigsProvider& configs);
};

} // namespace Quellmark
