#include "game/meta/profile/ProfileService.h"

#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/ServerCurrencyApplier.h"
#include "game/server/wire/ServerEndpoints.h"

#include <regex>

namespace Quellmark {

namespace {

constexpr float ToastDuration = 1.0f;

const std::regex& CompiledNicknamePattern()
{
    static const std::regex pattern{std::string(ProfileService::NicknamePattern)};
    return pattern;
}

} // namespace

ProfileService::ProfileService(UserProfileModel& profile,
                               Tavrik::Services::Commands::ICommandService<UserProfileModel>& profileCommands,
                               IWalletModel& wallet, Contracts::IToastService& toasts,
                               const ILocalizationService& localization, Server::IServerService& server,
                               IRewardGranter& rewardGranter, Contracts::ICurrencyChargeNavigator* chargeNavigator,
                               Server::IServerSaveSyncService* sync)
    : _profile(profile)
    , _profileCommands(profileCommands)
    , _wallet(wallet)
    , _toasts(toasts)
    , _localization(localization)
    , _server(server)
    , _rewardGranter(rewardGranter)
    , _chargeNavigator(chargeNavigator)
    , _sync(sync)
{
    if (_sync)
        _sync->AddWalletHold(*this, _lifetime);
}

bool ProfileService::IsFirstNicknameChangeFree() const
{
    return _profile.NicknameChangeCount() == 0;
}

std::int32_t ProfileService::NicknameChangeCost() const
{
    return IsFirstNicknameChangeFree() ? 0 : NicknameChangeGemCost;
}

bool ProfileService::MatchesNicknamePattern(std::string_view nickname)
{
    return std::regex_match(nickname.begin(), nickname.end(), CompiledNicknamePattern());
}

std::string_view ProfileService::FailureToastKey(std::int32_t code)
{
    switch (code)
    {
    case CodeNicknameSame: return LocalizationKeys::ToastNicknameSame;
    case CodeNotEnoughCurrency: return LocalizationKeys::ToastGemInsufficient;
    case CodeNicknameSlang: return LocalizationKeys::ToastNicknameSlang;
    case CodeNicknameDuplicated: return LocalizationKeys::ToastNicknameDuplicated;
    case CodeNicknameLength:
    case CodeNicknameEmptySpace:
    case CodeNicknameInvalidChars: return LocalizationKeys::ToastNicknameInvalid;
    default: return LocalizationKeys::ToastNicknameChangeFailed;
    }
}

Engine::Task<bool> ProfileService::ChangeNicknameAsync(std::string newNickname)
{
    if (newNickname.empty())
    {
        ShowToast(LocalizationKeys::ToastNicknameEmpty);
        co_return false;
    }
    if (!MatchesNicknamePattern(newNickname))
    {
        ShowToast(LocalizationKeys::ToastNicknameInvalid);
        co_return false;
    }
    if (newNickname == _profile.Nickname().Value())
    {
        ShowToast(LocalizationKeys::ToastNicknameSame);
        co_return false;
    }
    // The server takes the gems; the device only keeps a change it could not pay for from being sent.
    if (!IsFirstNicknameChangeFree() && _wallet.Gem().Value() < NicknameChangeGemCost)
    {
        if (_chargeNavigator != nullptr)
            _chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Gem);
        co_return false;
    }

    if (_changing)
    {
        ShowToast(LocalizationKeys::ToastNicknameChangeFailed);
        co_return false;
    }
    // A change whose answer was lost goes again first; the same name asked for again is that change.
    if (_heldFrom && _heldNickname != newNickname)
    {
        co_await SendChangeAsync(_heldNickname, false);
        if (_heldFrom)
        {
            ShowToast(LocalizationKeys::ToastNicknameChangeFailed);
            co_return false;
        }
    }
    if (!_heldFrom && _sync)
    {
        // The server charges its copy of the wallet and answers balances that replace ours: gems gained
        // or spent here since the last push must be on it first.
        if (!co_await Server::ServerCurrencyApplier::StoreWalletFirstAsync(*_sync, {}))
        {
            ShowToast(LocalizationKeys::ToastNicknameChangeFailed);
            co_return false;
        }
        _heldNickname = newNickname;
        _heldFrom = Server::ServerCurrencyApplier::BalancesOf(_wallet);
    }
    co_return co_await SendChangeAsync(std::move(newNickname), true);
}

Engine::Task<> ProfileService::SettleAsync()
{
    if (_heldFrom && !_changing)
        co_await SendChangeAsync(_heldNickname, false);
}

Engine::Task<bool> ProfileService::SendChangeAsync(std::string nickname, bool shown)
{
    _changing = true;
    struct Changing
    {
        bool& Flag;
        ~Changing() { Flag = false; }
    } const changing{_changing};
    auto answer = co_await _server.PostAsync<Server::AccountUpdateNickNameResponse>(
        Server::ServerEndpoints::UpdateNickName, Server::AccountUpdateNickNameRequest{.NickName = nickname});
    // The current name refused comes with the account's name and balances: a change whose answer was lost,
    // or that a killed game never took, landed.
    const bool landedBefore = answer.ErrorKind == Server::ServerErrorKind::Server && answer.Code == CodeNicknameSame &&
                              answer.Data && answer.Data->UserDataObject &&
                              answer.Data->UserDataObject->NickName == nickname;
    if (!landedBefore && (!answer.IsSuccess() || !answer.Data || !answer.Data->UserDataObject))
    {
        // A refusal took nothing, nor did an answer without the player's data; after a lost answer the
        // change holds the wallet still.
        if (answer.ErrorKind == Server::ServerErrorKind::Server || answer.ErrorKind == Server::ServerErrorKind::None)
            _heldFrom.reset();
        if (shown)
            ShowToast(FailureToastKey(answer.Code));
        co_return false;
    }
    if (answer.Data->UpdatedUserCurrencyData.IsObject())
        Server::ServerCurrencyApplier::Apply(&answer.Data->UpdatedUserCurrencyData, nullptr, _wallet, _rewardGranter,
                                             _heldFrom ? &*_heldFrom : nullptr);
    _heldFrom.reset();
    const auto& confirmed = *answer.Data->UserDataObject;
    _profileCommands.ExecuteCommand(
        ChangeNicknameCommand{.NewNickname = confirmed.NickName, .ServerChangeCount = confirmed.NicknameChangeCount});
    ShowToast(LocalizationKeys::ToastNicknameChanged);
    co_return true;
}

void ProfileService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark
