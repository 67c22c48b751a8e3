#pragma once

#include <memory>

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Quellmark::Contracts {
class ServiceBinder;
}

namespace Quellmark {

// What the ancient weapons' installer is given by the composition root.
struct WeaponsInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> Configs;
};

// Binds the ancient weapon service over the weapon progress; it reads the stages' best waves and the
// skill collection, so it comes after both.
class WeaponsInstaller final
{
public:
    static void Install(const WeaponsInstallerDependencies& context);
};

} // namespace Quellmark
