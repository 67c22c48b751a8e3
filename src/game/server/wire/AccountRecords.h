/*
 * Gives each login, platform link and nickname message a plain record whose Describe hands its
 * fields to a visitor, one call per field, as a wire name and a modifiable reference. The same
 * listing can therefore serve a visitor that reads the fields and one that fills them. Records
 * nest: a login result holds the user data and the linked accounts, and the answer to a link
 * reuses the same account record. Nothing here checks a value, so an empty string or an absent
 * optional reaches the visitor as it stands.
 */
#pragma once

#include "engine/core/JsonValue.h"
#include "game/server/wire/ServerRewardItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

// The login and account records of the game server: logins, platform links and the nickname change.

struct CreateAccountOrLoginRequest
{
    std::string PlatformType;
    std::string PlatformData;
    // Absent and empty are two different states here: nullopt holds no language at all, while an
    // empty string is a value.
    std::optional<std::string> Language;
    std::string OriginalSystemCode;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("platform_type", PlatformType);
        v("platform_data", PlatformData);
        v("language", Language);
        // The wire name is a literal of its own, in camel case beside names with underscores.
        // Renaming the member leaves the message unchanged; editing the literal changes it.
        v("originalSystemCode", OriginalSystemCode);
    }
};

struct LoginByTokenRequest
{
    std::string Token;
    std::optional<std::string> Language;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("token", Token);
        v("language", Language);
    }
};

struct AccountLoginByGamerIdRequest
{
    std::string GamerId;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("gamerId", GamerId);
    }
};

struct LoginUserData
{
    std::string AccessToken;
    std::string GamerId;
    std::string NickName;
    // Starts at zero so that a record whose count was never filled in still holds a defined value.
    std::int32_t NicknameChangeCount = 0;
    std::string CountryCode;
    std::string Language;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("access_token", AccessToken);
        v("gamerId", GamerId);
        v("nick_name", NickName);
        v("nick_name_change_count", NicknameChangeCount);
        v("countryCode", CountryCode);
        v("language", Language);
    }
};

struct AccountLinkData
{
    std::string Id;
    std::string PlatformUserId;
    std::optional<std::string> PlatformUserEmail;
    std::string PlatformType;
    std::string GamerId;
    bool Active = false;
    // This time and the three others below stay text; the record neither parses nor compares them.
    std::string RegDate;
    std::string LastLoginDate;
    std::string CreatedAt;
    std::string UpdatedAt;
    std::int32_t Version = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        // The leading underscore belongs to the wire name, as do the two of "__v" below.
        v("_id", Id);
        v("platform_user_id", PlatformUserId);
        v("platform_user_email", PlatformUserEmail);
        v("platform_type", PlatformType);
        v("gamerId", GamerId);
        v("active", Active);
        v("reg_date", RegDate);
        v("last_login_date", LastLoginDate);
        v("createdAt", CreatedAt);
        v("updatedAt", UpdatedAt);
        v("__v", Version);
    }
};

struct LoginResultData
{
    // May be absent, so test it before reading through it. The gamer id beside it can be read
    // without it.
    std::optional<LoginUserData> UserData;
    std::string GamerId;
    // An absent list differs from an empty one: nullopt has no vector to loop over, an empty
    // vector has zero accounts.
    std::optional<std::vector<AccountLinkData>> LinkAccountData;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("userData", UserData);
        v("gamerId", GamerId);
        v("linkAccountData", LinkAccountData);
    }
};

struct AccountSearchPlatformLoginDataRequest
{
    std::string PlatformType;
    std::string PlatformData;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("platform_type", PlatformType);
        v("platform_data", PlatformData);
    }
};

struct AccountPlatformLoginData
{
    // Starts false, so an unfilled record reads as having no data. The zeros below cannot show
    // that by themselves, since zero is also an ordinary value for them.
    bool HasData = false;
    std::int32_t UserLevel = 0;
    std::string LastSavedTime;
    std::int32_t Gold = 0;
    std::int32_t Gem = 0;
    std::int32_t LastStage = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("hasData", HasData);
        v("userLevel", UserLevel);
        v("lastSavedTime", LastSavedTime);
        v("gold", Gold);
        v("gem", Gem);
        v("lastStage", LastStage);
    }
};

struct AccountLinkOtherPlatformAccountRequest
{
    std::string PlatformType;
    // Empty in a link sent again at a later start, which keeps no sign-in secret: the server answers it
    // by its operation id alone.
    std::string PlatformData;
    // Positional initialisation follows the order of declaration: three values fill type, data and
    // email and leave OpId absent. Reordering the members would silently move strings between
    // fields.
    std::optional<std::string> PlatformUserEmail;
    // The link's operation id, the same each time it is sent again.
    std::optional<std::string> OpId = std::nullopt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("platform_type", PlatformType);
        v("platform_data", PlatformData);
        v("platform_user_email", PlatformUserEmail);
        // Passed on even when absent, because Describe tests no field; what becomes of an absent
        // value is up to the visitor.
        v("op_id", OpId);
    }
};

struct AccountUnlinkOtherPlatformAccountRequest
{
    // Both members are strings, so swapping them in a braced initialiser still compiles. Type
    // comes first, as in the link request.
    std::string PlatformType;
    std::string PlatformData;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("platform_type", PlatformType);
        v("platform_data", PlatformData);
    }
};

struct AccountLinkResponse
{
    std::optional<std::vector<AccountLinkData>> LinkAccountData;
    // Held as generic JSON, so this header fixes no shape for the balances and their reader has to
    // look the fields up itself.
    Engine::JsonValue UpdatedUserCurrencyData;
    std::optional<std::vector<ServerRewardItem>> ChangedItems;
    // Has the wire name of the token in LoginUserData, but sits at the top level of this answer
    // instead of inside the user data.
    std::string AccessToken;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("linkAccountData", LinkAccountData);
        v("updatedUserCurrencyData", UpdatedUserCurrencyData);
        v("changedItems", ChangedItems);
        v("access_token", AccessToken);
    }
};

struct AccountUpdateNickNameRequest
{
    std::string NickName;
    // The change's operation id, the same each time it is sent again.
    std::optional<std::string> OpId = std::nullopt;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("nick_name", NickName);
        v("op_id", OpId);
    }
};

struct AccountUpdateNickNameUserData
{
    std::string NickName;
    std::int32_t NicknameChangeCount = 0;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("nick_name", NickName);
        v("nick_name_change_count", NicknameChangeCount);
    }
};

struct AccountUpdateNickNameResponse
{
    // Goes by "userDataObject" on the wire, whereas the login result uses "userData"; the two
    // names are not interchangeable.
    std::optional<AccountUpdateNickNameUserData> UserDataObject;
    Engine::JsonValue UpdatedUserCurrencyData;
    std::optional<std::vector<ServerRewardItem>> ChangedItems;

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("userDataObject", UserDataObject);
        v("updatedUserCurrencyData", UpdatedUserCurrencyData);
        v("changedItems", ChangedItems);
    }
};

} // namespace Quellmark::Server
