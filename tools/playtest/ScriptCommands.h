#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Playtest {

// One line of the driver's help: a command as a script writes it and what it does.
struct ScriptCommand
{
    std::string_view Usage;
    std::string_view Does;

    // The command's name: the first word of its usage.
    std::string_view Name() const { return Usage.substr(0, Usage.find(' ')); }
};

// Every command that a script can hold, in the order the help lists them. The runner plays no command
// that is missing here (other than those that tests register for themselves), so the help cannot leave
// one out.
std::span<const ScriptCommand> ScriptCommands();

bool IsScriptCommand(std::string_view name);

// The commands as the driver's help prints them, one a line.
std::string ScriptCommandsHelp();

} // namespace Playtest
