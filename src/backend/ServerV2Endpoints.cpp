/*
 * Answers the update check and the two balance table requests from what ServerContent holds.
 * Register ties each endpoint to a handler of this object, and the handlers ask the content anew
 * on each request. ConnInfo decides through CompareVersions, which reads both versions part by
 * part with NextPart.
 */
#include "backend/ServerV2Endpoints.h"

#include "backend/ServerContent.h"
#include "game/server/wire/BalanceRecords.h"
#include "game/server/wire/ServerEndpoints.h"

#include <algorithm>
#include <charconv>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

// The next dotted part of a version, from `position` on.
std::uint64_t NextPart(std::string_view text, std::size_t& position)
{
    // In "1.2.10" from position 2 the dot is at 3, so the part is "2" and position becomes 4.
    // After the last part position is the text's size, which ends the caller's loop.
    std::size_t end = text.find('.', position);
    std::string_view part = text.substr(position, end == std::string_view::npos ? text.npos : end - position);
    position = end == std::string_view::npos ? text.size() : end + 1;
    std::uint64_t value = 0;
    auto [last, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number has to fill the whole part: "10b", an empty part and one too large for 64 bits
    // all give 0.
    return error == std::errc() && last == part.data() + part.size() ? value : 0;
}

} // namespace

ServerV2Endpoints::ServerV2Endpoints(const ServerContent& content)
    : _content(content)
{}

void ServerV2Endpoints::Register(IRoutes& routes)
{
    // The handlers capture this object, so it has to outlive the routes' use of them.
    routes.Add(Wire::ServerEndpoints::ConnInfo, false, [this](const Request& request) { return ConnInfo(request); });
    routes.Add(Wire::ServerEndpoints::GetBalanceHash, true,
               [this](const Request& request) { return GetBalanceHash(request); });
    routes.Add(Wire::ServerEndpoints::GetBalanceData, true,
               [this](const Request& request) { return GetBalanceData(request); });
}

int ServerV2Endpoints::CompareVersions(std::string_view a, std::string_view b)
{
    std::size_t positionA = 0;
    std::size_t positionB = 0;
    // Runs until both texts are used up: "1.2" against "1.2.0" yields an empty third part, hence
    // 0, and the two are equal.
    while (positionA < a.size() || positionB < b.size())
    {
        std::uint64_t partA = NextPart(a, positionA);
        std::uint64_t partB = NextPart(b, positionB);
        if (partA != partB)
            return partA < partB ? -1 : 1;
    }
    return 0;
}

Reply ServerV2Endpoints::ConnInfo(const Request& request)
{
    VersionRule rule = _content.Versions();
    Wire::ServerConnInfoData info;
    // An empty rule asks for no update. With a minimum of 1.2.10, a request from 1.2.9 is told to
    // update.
    info.IsRequiredUpdate =
        !rule.MinimumVersion.empty() && CompareVersions(request.AppVersion, rule.MinimumVersion) < 0;
    info.ExistsOptionUpdate =
        !rule.LatestVersion.empty() && CompareVersions(request.AppVersion, rule.LatestVersion) < 0;
    info.Version = rule.LatestVersion.empty() ? request.AppVersion : rule.LatestVersion;
    return Reply::Of(info);
}

Reply ServerV2Endpoints::GetBalanceHash(const Request&)
{
    std::vector<Wire::ServerBalanceHashItem> items;
    for (const BalanceTable& table : _content.BalanceTables())
        items.push_back({table.Name, table.Hash});
    return Reply::Of(items);
}

Reply ServerV2Endpoints::GetBalanceData(const Request& request)
{
    auto body = ReadBody<Wire::ServerV2GetBalanceDataRequest>(request);
    std::vector<Wire::ServerBalanceDataItem> items;
    // Tables are answered in the order asked for; a name that is not a table is passed over.
    std::vector<BalanceTable> tables = _content.BalanceTables();
    // A name asked for twice is answered twice.
    for (const std::string& name : body.BalanceNames)
    {
        auto table = std::find_if(tables.begin(), tables.end(), [&](const BalanceTable& t) { return t.Name == name; });
        if (table != tables.end())
            items.push_back({table->Name, table->Hash, table->Json});
    }
    return Reply::Of(items);
}

} // namespace Backend
