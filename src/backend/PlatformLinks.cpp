#include "backend/PlatformLinks.h"

#include "backend/Database.h"
#include "backend/Secrets.h"
#include "engine/core/DateTime.h"

namespace Backend::PlatformLinks {
namespace {

namespace Wire = Quellmark::Server;

constexpr std::string_view GoogleType = "AOS";
constexpr std::string_view AppleType = "IOS";

// The secret is digested with its platform, so one secret names different accounts on the two.
std::string DigestOf(std::string_view platformType, std::string_view platformData)
{
    return Secrets::Digest(std::string(platformType) + ":" + std::string(platformData));
}

std::string ServerTime(std::int64_t unixMilliseconds)
{
    return Engine::DateTime::FromUnixMilliseconds(unixMilliseconds).ToIsoString();
}

} // namespace

bool IsLinkPlatform(std::string_view platformType)
{
    return platformType == GoogleType || platformType == AppleType;
}

std::optional<std::string> FindGamerId(Database& database, std::string_view platformType, std::string_view platformData)
{
    Statement select(database, "SELECT gamer_id FROM platform_links WHERE platform_type = ? AND platform_hash = ?");
    select.Bind(1, platformType).Bind(2, DigestOf(platformType, platformData));
    if (!select.Step())
        return std::nullopt;
    return select.Text(0);
}

bool HasLinkOfType(Database& database, std::string_view gamerId, std::string_view platformType)
{
    Statement select(database, "SELECT 1 FROM platform_links WHERE gamer_id = ? AND platform_type = ? LIMIT 1");
    select.Bind(1, gamerId).Bind(2, platformType);
    return select.Step();
}

void Link(Database& database, std::string_view gamerId, std::string_view platformType, std::string_view platformData,
          const std::optional<std::string>& email, std::int64_t nowUnixMilliseconds)
{
    const std::string hash = DigestOf(platformType, platformData);
    Statement remove(database, "DELETE FROM platform_links WHERE platform_type = ? AND platform_hash = ?");
    remove.Bind(1, platformType).Bind(2, hash).Run();
    Statement insert(database, "INSERT INTO platform_links (link_id, platform_type, platform_hash, gamer_id, email, "
                               "reg_date, last_login_date) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, Secrets::NewGamerId())
        .Bind(2, platformType)
        .Bind(3, hash)
        .Bind(4, gamerId)
        .Bind(5, email.value_or(""))
        .Bind(6, nowUnixMilliseconds)
        .Bind(7, nowUnixMilliseconds)
        .Run();
}

bool Unlink(Database& database, std::string_view gamerId, std::string_view platformType, std::string_view linkId)
{
    Statement select(database,
                     "SELECT 1 FROM platform_links WHERE gamer_id = ? AND platform_type = ? AND link_id = ? LIMIT 1");
    select.Bind(1, gamerId).Bind(2, platformType).Bind(3, linkId);
    if (!select.Step())
        return false;
    Statement remove(database, "DELETE FROM platform_links WHERE gamer_id = ? AND platform_type = ? AND link_id = ?");
    remove.Bind(1, gamerId).Bind(2, platformType).Bind(3, linkId).Run();
    return true;
}

void TouchLogin(Database& database, std::string_view platformType, std::string_view platformData,
                std::int64_t nowUnixMilliseconds)
{
    Statement update(database,
                     "UPDATE platform_links SET last_login_date = ? WHERE platform_type = ? AND platform_hash = ?");
    update.Bind(1, nowUnixMilliseconds).Bind(2, platformType).Bind(3, DigestOf(platformType, platformData)).Run();
}

bool TakeFirstLinkReward(Database& database, std::string_view gamerId)
{
    Statement select(database, "SELECT 1 FROM link_rewards WHERE gamer_id = ?");
    select.Bind(1, gamerId);
    if (select.Step())
        return false;
    Statement insert(database, "INSERT INTO link_rewards (gamer_id) VALUES (?)");
    insert.Bind(1, gamerId).Run();
    return true;
}

std::vector<Wire::AccountLinkData> Of(Database& database, std::string_view gamerId)
{
    Statement select(database, "SELECT link_id, platform_type, email, reg_date, last_login_date FROM platform_links "
                               "WHERE gamer_id = ? ORDER BY reg_date, link_id");
    select.Bind(1, gamerId);
    std::vector<Wire::AccountLinkData> links;
    while (select.Step())
    {
        Wire::AccountLinkData& link = links.emplace_back();
        link.Id = select.Text(0);
        link.PlatformUserId = select.Text(0);
        link.PlatformType = select.Text(1);
        if (std::string email = select.Text(2); !email.empty())
            link.PlatformUserEmail = std::move(email);
        link.GamerId = std::string(gamerId);
        link.Active = true;
        link.RegDate = ServerTime(select.Integer(3));
        link.LastLoginDate = ServerTime(select.Integer(4));
    }
    return links;
}

} // namespace Backend::PlatformLinks
