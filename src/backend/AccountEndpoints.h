#pragma once

#include "backend/Exchange.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Backend {

class Database;
class IClock;
class ServerContent;

// The account family: guest login by the device's identifier, login through a linked Google or Apple
// account, login by session token, login by gamer id for development, the nickname change, the links
// to platform accounts, the withdrawal, and the start page of an Apple sign-in.
class AccountEndpoints final
{
public:
    AccountEndpoints(Database& database, const ServerContent& content, const IClock& clock, bool allowLoginByGamerId);

    void Register(IRoutes& routes);

    // The page that the game opens in the browser to sign in with Apple.
    static std::string AppleStartPage();
    // The gamer id of a device's guest account, made now when the device has none. Call inside a
    // transaction of the database.
    static std::string GuestAccountOf(Database& database, std::string_view deviceId, std::int64_t nowUnixMilliseconds);

private:
    Reply CreateAccountOrLogin(const Request& request);
    Reply LoginByToken(const Request& request);
    Reply LoginByGamerId(const Request& request);
    Reply UpdateNickName(const Request& request);
    // Removes the account with its saves and its device's guest link, so the device next signs in anew.
    Reply WithdrawAccount(const Request& request);
    // The save summary of the account that a platform account leads to, for the choice before a link.
    Reply SearchPlatformLoginData(const Request& request);
    // Links a platform account to the caller's, taking it from the account it led to before; the
    // account's first link ever is rewarded.
    Reply LinkOtherPlatformAccount(const Request& request);
    Reply UnlinkOtherPlatformAccount(const Request& request);
    // The account that the platform account is linked to, or a new one linked to it. Inside a transaction.
    std::string PlatformAccountOf(std::string_view platformType, std::string_view platformData,
                                  std::int64_t nowUnixMilliseconds);

    Database& _database;
    const ServerContent& _content;
    const IClock& _clock;
    bool _allowLoginByGamerId;
};

} // namespace Backend
