#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

class UserProfileModel;
class WalletModel;
class IDataPersistGate;
struct PendingNicknameChange;

namespace Contracts {
class ICurrencyChargeNavigator;
} // namespace Contracts

// Changes the player's nickname through the server.
class IProfileService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IProfileService> Declared{"Quellmark", "IProfileService"};

    virtual ~IProfileService() = default;

    // True only when the server confirmed the change.
    virtual Engine::Task<bool> ChangeNicknameAsync(std::string newNickname) = 0;
    virtual bool IsFirstNicknameChangeFree() const = 0;
    virtual std::int32_t NicknameChangeCost() const = 0;
    // Sends a change whose answer was lost, or whose game was killed, again and takes its answer.
    virtual Engine::Task<> FinishPendingAsync() = 0;
};

// Checks a new nickname on the device, asks the server to change it, and applies the name and change
// count that the server confirms. The first change is free; every later one costs 200 gems. Every
// outcome ends in one toast, or in the not-enough-gems guide.
//
// The change is kept in the player's record with an id of its own, its price taken from the wallet in the
// same write, and stored on the server before it goes out. Its answer drops it in one write with the
// name, and with the difference between the price the server names and the one taken, only while it is
// kept; the server's refusals of the name drop it and give the price back. Any other failure keeps it, to
// be sent again under its id, which the server answers as it did the first time: by the next change, or at
// the lobby's entry. The wallet never goes below what the player has: the gems are gone from the moment
// the change is decided on.
class ProfileService final : public IProfileService, public std::enable_shared_from_this<ProfileService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ProfileService> Declared{"Quellmark", "ProfileService"};

    static constexpr std::int32_t NicknameChangeGemCost = 200;
    static constexpr std::int32_t CodeNicknameSame = 2000;
    static constexpr std::int32_t CodeNotEnoughCurrency = 2001;
    static constexpr std::int32_t CodeNicknameSlang = 2002;
    static constexpr std::int32_t CodeNicknameDuplicated = 2003;
    static constexpr std::int32_t CodeNicknameLength = 2004;
    static constexpr std::int32_t CodeNicknameEmptySpace = 2005;
    static constexpr std::int32_t CodeNicknameInvalidChars = 2006;
    static constexpr std::string_view NicknamePattern = "^[A-Za-z0-9]{2,12}$";

    // Without the sync the change is not stored on a server before it goes out; without the persist gate
    // its writes land one by one.
    ProfileService(UserProfileModel& profile,
                   Tavrik::Services::Commands::ICommandService<UserProfileModel>& profileCommands, IWalletModel& wallet,
                   Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                   Contracts::IToastService& toasts, const ILocalizationService& localization,
                   Server::IServerService& server, Tavrik::Services::IDataService& data,
                   Contracts::ICurrencyChargeNavigator* chargeNavigator, Server::IServerSaveSyncService* sync,
                   IDataPersistGate* persistGate = nullptr);

    Engine::Task<bool> ChangeNicknameAsync(std::string newNickname) override;
    bool IsFirstNicknameChangeFree() const override;
    std::int32_t NicknameChangeCost() const override;
    Engine::Task<> FinishPendingAsync() override;

    static bool MatchesNicknamePattern(std::string_view nickname);
    // The toast of a refusal or failure code of the server.
    static std::string_view FailureToastKey(std::int32_t code);

    // The save sync through which its claims reach the server before they are sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

private:
    // Stores the kept change, sends it and takes its answer; `shown`: the player waits for it and is told
    // its end.
    Engine::Task<bool> SendPendingAsync(bool shown);
    const PendingNicknameChange* Pending() const;
    void KeepPending(std::optional<PendingNicknameChange> change);
    void ShowToast(std::string_view key);

    UserProfileModel& _profile;
    Tavrik::Services::Commands::ICommandService<UserProfileModel>& _profileCommands;
    IWalletModel& _wallet;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommands;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Server::IServerService& _server;
    Tavrik::Services::IDataService& _data;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    Server::IServerSaveSyncService* _sync;
    IDataPersistGate* _persistGate;
    bool _changing = false;
};

} // namespace Quellmark
