#include "backend/ServerContent.h"

#include "backend/Secrets.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Backend {
namespace {

constexpr std::string_view NoticesFile = "notices.json";
constexpr std::string_view BansFile = "bans.json";
constexpr std::string_view VersionFile = "version.json";
constexpr std::string_view RemoteSettingsFile = "remote-settings.json";
constexpr std::string_view CouponsFile = "coupons.json";
constexpr std::string_view MailFile = "mail.json";
constexpr std::string_view BalanceFolder = "balance";
// Balance tables are the largest files the server reads; anything beyond this is refused.
constexpr std::uintmax_t MaxFileSize = 32 * 1024 * 1024;

struct NoticesFileRecord
{
    std::vector<Quellmark::Server::NoticeData> Notices;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("notices", Notices);
    }
};

struct BanEntry
{
    std::string GamerId;
    std::int32_t Code = 101;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("gamerId", GamerId);
        v("code", Code);
    }
};

struct BansFileRecord
{
    std::vector<BanEntry> Bans;
    std::vector<std::string> NicknameWords;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("bans", Bans);
        v("nicknameWords", NicknameWords);
    }
};

struct MailFileRecord
{
    std::vector<MailDefinition> Mails;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("mails", Mails);
    }
};

struct CouponsFileRecord
{
    std::vector<CouponDefinition> Coupons;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("coupons", Coupons);
    }
};

struct VersionFileRecord
{
    std::string MinimumVersion;
    std::string LatestVersion;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("minimumVersion", MinimumVersion);
        v("latestVersion", LatestVersion);
    }
};

bool IsTableName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    if (std::filesystem::file_size(file, error) > MaxFileSize || error)
    {
        Engine::Log::Warning("[Server] {} is too large to read; it is ignored.", file.filename().string());
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    if (!stream)
    {
        Engine::Log::Warning("[Server] {} cannot be read; it is ignored.", file.filename().string());
        return std::nullopt;
    }
    return content.str();
}

template <typename T>
T ReadRecord(const std::optional<Engine::JsonValue>& json, std::string_view fileName)
{
    T record{};
    if (!json)
        return record;
    try
    {
        Engine::FromJson(*json, record);
    }
    catch (const Engine::FormatError& error)
    {
        Engine::Log::Warning("[Server] {} does not hold what it should ({}); it is ignored.", fileName, error.what());
        return T{};
    }
    return record;
}

} // namespace

ServerContent::ServerContent(std::filesystem::path folder, std::filesystem::path configFolder)
    : _folder(std::move(folder))
    , _configFolder(std::move(configFolder))
{}

std::optional<Engine::JsonValue> ServerContent::ReadJson(const std::filesystem::path& file) const
{
    std::optional<std::string> text = ReadFile(file);
    if (!text)
        return std::nullopt;
    try
    {
        return Engine::JsonValue::Parse(*text);
    }
    catch (const Engine::FormatError& error)
    {
        Engine::Log::Warning("[Server] {} is not valid JSON ({}); it is ignored.", file.filename().string(),
                             error.what());
        return std::nullopt;
    }
}

std::vector<Quellmark::Server::NoticeData> ServerContent::Notices() const
{
    return ReadRecord<NoticesFileRecord>(ReadJson(_folder / NoticesFile), NoticesFile).Notices;
}

std::optional<std::int32_t> ServerContent::BanCode(std::string_view gamerId) const
{
    for (const BanEntry& ban : ReadRecord<BansFileRecord>(ReadJson(_folder / BansFile), BansFile).Bans)
        if (ban.GamerId == gamerId)
            return ban.Code == 601 ? 601 : 101;
    return std::nullopt;
}

std::vector<std::string> ServerContent::NicknameWords() const
{
    return ReadRecord<BansFileRecord>(ReadJson(_folder / BansFile), BansFile).NicknameWords;
}

VersionRule ServerContent::Versions() const
{
    auto record = ReadRecord<VersionFileRecord>(ReadJson(_folder / VersionFile), VersionFile);
    return {record.MinimumVersion, record.LatestVersion};
}

Engine::JsonObject ServerContent::RemoteSettings() const
{
    std::optional<Engine::JsonValue> json = ReadJson(_folder / RemoteSettingsFile);
    if (!json)
        return {};
    if (!json->IsObject())
    {
        Engine::Log::Warning("[Server] {} is not a JSON object; it is ignored.", RemoteSettingsFile);
        return {};
    }
    return json->AsObject();
}

std::vector<BalanceTable> ServerContent::BalanceTables() const
{
    std::vector<BalanceTable> tables;
    std::error_code error;
    std::filesystem::path folder = _folder / BalanceFolder;
    if (!std::filesystem::is_directory(folder, error))
        return tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::filesystem::path& file = entry.path();
        std::string name = file.stem().string();
        if (file.extension() != ".json" || !IsTableName(name))
            continue;
        std::optional<std::string> text = ReadFile(file);
        if (!text)
            continue;
        try
        {
            Engine::JsonValue::Parse(*text);
        }
        catch (const Engine::FormatError& parseError)
        {
            Engine::Log::Warning("[Server] The balance table {} is not valid JSON ({}); it is not offered.", name,
                                 parseError.what());
            continue;
        }
        tables.push_back({name, Secrets::Digest(*text), std::move(*text)});
    }
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return tables;
}

std::vector<MailDefinition> ServerContent::Mails() const
{
    return ReadRecord<MailFileRecord>(ReadJson(_folder / MailFile), MailFile).Mails;
}

std::optional<CouponDefinition> ServerContent::Coupon(std::string_view code) const
{
    for (CouponDefinition& coupon : ReadRecord<CouponsFileRecord>(ReadJson(_folder / CouponsFile), CouponsFile).Coupons)
        if (coupon.Code == code)
            return std::move(coupon);
    return std::nullopt;
}

std::vector<Engine::JsonValue> ServerContent::ConfigRows(std::string_view table) const
{
    const std::string file = std::string(table) + ".json";
    std::optional<Engine::JsonValue> json = ReadJson(_folder / BalanceFolder / file);
    if (!json && !_configFolder.empty())
        json = ReadJson(_configFolder / file);
    const Engine::JsonValue* rows = json && json->IsObject() ? json->Find("_configs") : nullptr;
    if (!rows || !rows->IsArray())
        return {};
    return rows->AsArray();
}

} // namespace Backend
