#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/server/IWalletHold.h"
#include "game/server/ServerCurrencyApplier.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

class UserProfileModel;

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
};

// Checks a new nickname on the device, asks the server to change it, and applies the name, change
// count and gems that the server confirms. The first change is free; the server takes the gems of
// every later one. Every outcome ends in one toast, or in the not-enough-gems guide.
//
// From the moment a change goes out until its answer is taken here, the change holds the wallet's pushes
// back: the server takes the gems from the wallet it holds, and a push of this wallet would give them
// back. A push meanwhile has the change sent again first, as does the next change asked for, and what the
// wallet gained or spent while it was held is kept on top of the balances that the answer brings.
class ProfileService final : public IProfileService,
                             public Server::IWalletHold,
                             public std::enable_shared_from_this<ProfileService>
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

    ProfileService(UserProfileModel& profile,
                   Tavrik::Services::Commands::ICommandService<UserProfileModel>& profileCommands, IWalletModel& wallet,
                   Contracts::IToastService& toasts, const ILocalizationService& localization,
                   Server::IServerService& server, IRewardGranter& rewardGranter,
                   Contracts::ICurrencyChargeNavigator* chargeNavigator, Server::IServerSaveSyncService* sync);

    Engine::Task<bool> ChangeNicknameAsync(std::string newNickname) override;
    bool IsFirstNicknameChangeFree() const override;
    std::int32_t NicknameChangeCost() const override;

    bool HoldsWallet() const override { return _heldFrom.has_value(); }
    Engine::Task<> SettleAsync() override;

    static bool MatchesNicknamePattern(std::string_view nickname);
    // The toast of a refusal or failure code of the server.
    static std::string_view FailureToastKey(std::int32_t code);

    // The save sync through which its claims reach the server before they are sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

private:
    // Sends the change and takes its answer; `shown`: the player waits for it and is told a failure.
    Engine::Task<bool> SendChangeAsync(std::string nickname, bool shown);
    void ShowToast(std::string_view key);

    UserProfileModel& _profile;
    Tavrik::Services::Commands::ICommandService<UserProfileModel>& _profileCommands;
    IWalletModel& _wallet;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Server::IServerService& _server;
    IRewardGranter& _rewardGranter;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    // None: the wallet is not kept on a server, so there is nothing to put there first.
    Server::IServerSaveSyncService* _sync;
    bool _changing = false;
    // The change sent and the wallet as the server held it then, while the change holds its pushes back.
    std::string _heldNickname;
    std::optional<Server::ServerCurrencyApplier::Balances> _heldFrom;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
