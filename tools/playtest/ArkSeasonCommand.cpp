// ark-season: the Ark season's developer controls, which only the developer aids reach (the setting
// development.diagnostics, or --diagnostics); without them every form fails. Each prints the controls'
// own line and fails when the control refuses.
//   ark-season describe: the season's window and the ranking reward's table.
//   ark-season start ISO: moves the season's start to that UTC instant; ark-season elapsed HOURS: to now
//   minus HOURS; ark-season restore: back to the server's start. Moving the start can reset the Ark
//   progress at the next entry, unless the server's start is restored before it.
//   ark-season grant RANK: grants the previous season's ranking reward of RANK at once, with its popup.
//   ark-season rank [RANK]: forces the rank that the result panel shows, or follows the server's again.
//   ark-season result RANK: forces RANK and opens the season result panel in the open Ark lobby.

#include "FeatureCommands.h"

#include "engine/core/DateTime.h"
#include "game/modes/ark/dev/ArkDevSeasonControl.h"
#include "game/modes/ark/dev/ArkDevSeasonRewardControl.h"

#include <charconv>
#include <fmt/format.h>

namespace Playtest {

namespace {

using Quellmark::Modes::ArkDevSeasonControl;
using Quellmark::Modes::ArkDevSeasonRewardControl;

constexpr std::string_view Usage =
    "usage: ark-season describe | start ISO | elapsed HOURS | restore | grant RANK | rank [RANK] | result RANK";

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int ParseNumber(std::string_view text)
{
    int value = 0;
    const auto trimmed = Trim(text);
    if (trimmed.empty() || std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value).ec != std::errc{})
        throw ScriptFailure(std::string(Usage));
    return value;
}

class ArkSeasonCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        if (!session.HasDeveloperAids())
            throw ScriptFailure("ark-season: the Ark season's developer controls need the developer aids "
                                "(development.diagnostics, or --diagnostics)");
        const auto line = Trim(arguments);
        const auto space = line.find(' ');
        const auto verb = line.substr(0, space);
        const auto rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space + 1));
        std::string message;
        bool done = true;
        if (verb == "describe")
        {
            session.Print("ark-season: " + ArkDevSeasonControl::Describe());
            session.Print("ark-season: " + ArkDevSeasonRewardControl::Describe());
            return;
        }
        if (verb == "start")
        {
            const auto start = Engine::DateTime::TryParseIso(rest);
            if (!start)
                throw ScriptFailure(std::string(Usage));
            session.Print(std::string("ark-season: ") + ArkDevSeasonControl::ResetWarning);
            done = ArkDevSeasonControl::TryApplyStartUtc(start->WithKind(Engine::DateTimeKind::Utc), message);
        }
        else if (verb == "elapsed")
        {
            session.Print(std::string("ark-season: ") + ArkDevSeasonControl::ResetWarning);
            done = ArkDevSeasonControl::TryApplyElapsedHours(ParseNumber(rest), message);
        }
        else if (verb == "restore")
            done = ArkDevSeasonControl::TryRestoreServerStart(message);
        else if (verb == "grant")
            done = ArkDevSeasonRewardControl::TryGrantRankingReward(ParseNumber(rest), message);
        else if (verb == "rank")
            done = ArkDevSeasonRewardControl::TrySetRankOverride(
                rest.empty() ? std::nullopt : std::optional<std::int32_t>(ParseNumber(rest)), message);
        else if (verb == "result")
            done = ArkDevSeasonRewardControl::TryOpenResultPanel(ParseNumber(rest), message);
        else
            throw ScriptFailure(std::string(Usage));
        session.Print("ark-season: " + message);
        if (!done)
            throw ScriptFailure("ark-season: " + message);
    }
};

const FeatureCommands::Registrar Registered{"ark-season", std::make_shared<ArkSeasonCommand>()};

} // namespace

} // namespace Playtest
