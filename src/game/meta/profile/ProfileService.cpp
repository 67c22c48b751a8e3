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
{}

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

    // The server charges its copy of the wallet and answers balances that replace ours: gems gained or
    // spent here since the last push must be on it first.
    if (_sync && !co_await Server::ServerCurrencyApplier::StoreWalletFirstAsync(*_sync, {}))
    {
        ShowToast(LocalizationKeys::ToastNicknameChangeFailed);
        co_return false;
    }
    auto answer = co_await _server.PostAsync<Server::AccountUpdateNickNameResponse>(
        Server::ServerEndpoints::UpdateNickName, Server::AccountUpdateNickNameRequest{.NickName = newNickname});
    if (!answer.IsSuccess() || !answer.Data || !answer.Data->UserDataObject)
    {
        ShowToast(FailureToastKey(answer.Code));
        co_return false;
    }
    if (answer.Data->UpdatedUserCurrencyData.IsObject())
        Server::ServerCurrencyApplier::Apply(&answer.Data->UpdatedUserCurrencyData, nullptr, _wallet, _rewardGranter);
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
