/*
 * Keeps the script commands in one map by name. Registrar objects fill it during static
 * initialisation, and Find returns a pointer that the map still owns, or null for an unknown name.
 */
#include "FeatureCommands.h"

#include <map>

namespace Playtest {

namespace {

std::map<std::string, std::shared_ptr<IFeatureCommand>, std::less<>>& Registered()
{
    // Built on first use, because a Registrar in another source file may run before this file's
    // own statics exist.
    static std::map<std::string, std::shared_ptr<IFeatureCommand>, std::less<>> commands;
    return commands;
}

} // namespace

void FeatureCommands::Register(std::string name, std::shared_ptr<IFeatureCommand> command)
{
    // A second registration under the same name replaces the first.
    Registered()[std::move(name)] = std::move(command);
}

IFeatureCommand* FeatureCommands::Find(std::string_view name)
{
    auto found = Registered().find(name);
    return found != Registered().end() ? found->second.get() : nullptr;
}

FeatureCommands::Registrar::Registrar(std::string name, std::shared_ptr<IFeatureCommand> command)
{
    Register(std::move(name), std::move(command));
}

} // namespace Playtest
