/*
 * Holds the playtest's command list, its lookup and its written guide to one set of names: the
 * guide is parsed for the commands it documents, and the compiled list is compared with them and
 * looked up name by name. The help text is then checked against the same list, line by line and in
 * the list's order.
 */
#include "ScriptCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The command names of the table under "## Commands" in the playtest guide: the first word of every
// command in backticks in its first column.
std::set<std::string> DocumentedCommands()
{
    std::ifstream file("docs/playtest.md");
    EXPECT_TRUE(file) << "the playtests run from the source folder";
    std::set<std::string> names;
    std::string line;
    bool inCommands = false;
    const std::regex quoted("`([a-z-]+)[^`]*`");
    while (std::getline(file, line))
    {
        // Any other second-level heading ends the section; a "### " heading does not match and
        // leaves it open.
        if (line.starts_with("## "))
            inCommands = line == "## Commands";
        if (!inCommands || !line.starts_with("| `"))
            continue;
        // The search starts past the leading bar and so stops at the second one, which keeps
        // backticks in later columns out.
        const std::string firstColumn = line.substr(1, line.find(" |", 1));
        for (std::sregex_iterator it(firstColumn.begin(), firstColumn.end(), quoted), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

TEST(ScriptCommandsTest, TheHelpTheRunnerAndTheGuideNameTheSameCommands)
{
    std::set<std::string> listed;
    for (const auto& command : Playtest::ScriptCommands())
    {
        listed.emplace(command.Name());
        EXPECT_TRUE(Playtest::IsScriptCommand(command.Name()));
    }
    EXPECT_EQ(listed, DocumentedCommands());
    EXPECT_FALSE(Playtest::IsScriptCommand("tap-everything"));
    EXPECT_FALSE(Playtest::IsScriptCommand(""));
}

TEST(ScriptCommandsTest, TheHelpGivesEachCommandOneLine)
{
    std::istringstream help(Playtest::ScriptCommandsHelp());
    std::string line;
    std::size_t lines = 0;
    for (const auto& command : Playtest::ScriptCommands())
    {
        ASSERT_TRUE(std::getline(help, line));
        // The two spaces after the usage keep even the longest one apart from its description.
        EXPECT_THAT(line, testing::StartsWith("  " + std::string(command.Usage) + "  "));
        EXPECT_THAT(line, testing::EndsWith(std::string(command.Does)));
        ++lines;
    }
    EXPECT_FALSE(std::getline(help, line)) << "nothing after the last command";
    EXPECT_EQ(lines, Playtest::ScriptCommands().size());
}

} // namespace
