#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "game/server/wire/AccountRecords.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quellmark {

enum class AccountPlatform : std::int32_t
{
    Apple = 0,
    Google = 1,
};

// The server's names of the platforms.
struct AccountPlatformTypes
{
    static constexpr std::string_view Apple = "IOS";
    static constexpr std::string_view Google = "AOS";

    static std::string_view ToPlatformType(AccountPlatform platform)
    {
        return platform == AccountPlatform::Google ? Google : Apple;
    }
};

// The player's answer when the platform account to link already has a save of its own.
enum class AccountDataChoice : std::int32_t
{
    Cancel = 0,
    // Link, and keep playing on the guest's data.
    UseGuest = 1,
    // Move to the platform account's save.
    UsePlatform = 2,
};

// Links the guest account to a Google or Apple account, moves to the game account of a platform
// account, removes a link and deletes the game account, with the toasts and questions of each step.
class IAccountService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAccountService> Declared{"Quellmark", "IAccountService"};

    using DataConflict =
        Engine::Callback<Engine::Task<AccountDataChoice>(const Server::AccountPlatformLoginData& platformData)>;

    virtual ~IAccountService() = default;

    virtual std::optional<Server::AccountLinkData> GetLinkedAccount(AccountPlatform platform) const = 0;
    virtual bool IsLinked(AccountPlatform platform) const = 0;
    // Takes the link list of the last login or update into the cache.
    virtual void RefreshLinkedAccounts() = 0;
    virtual Engine::Task<bool> LinkAsync(AccountPlatform platform, DataConflict onDataConflict,
                                         Engine::CancellationToken ct) = 0;
    virtual Engine::Task<bool> UnlinkAsync(AccountPlatform platform, Engine::CancellationToken ct) = 0;
    virtual Engine::Task<bool> SwitchAccountAsync(AccountPlatform platform, Engine::CancellationToken ct) = 0;
    virtual Engine::Task<bool> WithdrawAsync(Engine::CancellationToken ct) = 0;
    // Sends a link whose answer was lost, or whose game was killed, again and takes its answer.
    virtual Engine::Task<> FinishPendingLinkAsync(Engine::CancellationToken ct) = 0;
};

} // namespace Quellmark
