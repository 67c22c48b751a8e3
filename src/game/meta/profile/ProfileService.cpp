/*
 * Runs a nickname change from the local checks to the server's answer. ChangeNicknameAsync checks
 * the name, takes the price and keeps a pending change in the player's record; SendPendingAsync
 * then posts it and either applies, drops or keeps it. FinishPendingAsync enters at that second
 * step for a change left from earlier. The _changing flag lets only one of these flows run at a
 * time, and the operation id ties an answer to the change that it belongs to.
 */
#include "game/meta/profile/ProfileService.h"

#include "framework/services/IDataService.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IToastService.h"
#include "game/data/commands/ProfileCommands.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/AccountRecords.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/IServerService.h"
#include "game/server/PendingOperation.h"
#include "game/server/wire/ServerEndpoints.h"

#include <algorithm>
#include <regex>

namespace Quellmark {

namespace {

constexpr float ToastDuration = 1.0f;

// Compiled on first use and kept, since building a regex is costly.
const std::regex& CompiledNicknamePattern()
{
    static const std::regex pattern{std::string(ProfileService::NicknamePattern)};
    return pattern;
}

// The gems that an answer names as taken for the change, as a positive amount.
std::int32_t ChargedGems(const Server::AccountUpdateNickNameResponse& answer)
{
    std::int64_t charged = 0;
    if (answer.ChangedItems)
        for (const Server::ServerRewardItem& item : *answer.ChangedItems)
            if (item.ItemId == "gem" && item.ItemCount < 0)
                charged -= item.ItemCount;
    // Capped at the regular price, so an answer can't take more than that: gem counts of -150 and
    // -100 sum to 250 and give 200. An answer that names no gems gives 0.
    return static_cast<std::int32_t>(std::min<std::int64_t>(charged, ProfileService::NicknameChangeGemCost));
}

// Clears the flag on every way out of the coroutine that holds it, early returns and exceptions
// included.
struct Changing
{
    bool& Flag;
    ~Changing() { Flag = false; }
};

} // namespace

ProfileService::ProfileService(UserProfileModel& profile,
                               Tavrik::Services::Commands::ICommandService<UserProfileModel>& profileCommands,
                               IWalletModel& wallet,
                               Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommands,
                               Contracts::IToastService& toasts, const ILocalizationService& localization,
                               Server::IServerService& server, Tavrik::Services::IDataService& data,
                               Contracts::ICurrencyChargeNavigator* chargeNavigator,
                               Server::IServerSaveSyncService* sync, IDataPersistGate* persistGate)
    : _profile(profile)
    , _profileCommands(profileCommands)
    , _wallet(wallet)
    , _walletCommands(walletCommands)
    , _toasts(toasts)
    , _localization(localization)
    , _server(server)
    , _data(data)
    , _chargeNavigator(chargeNavigator)
    , _sync(sync)
    , _persistGate(persistGate)
{}

bool ProfileService::IsFirstNicknameChangeFree() const
{
    return _profile.NicknameChangeCount() == 0;
}

// Follows the change count in the profile, which is set from the server's answer: 0 costs nothing,
// 1 or more costs 200.
std::int32_t ProfileService::NicknameChangeCost() const
{
    return IsFirstNicknameChangeFree() ? 0 : NicknameChangeGemCost;
}

// The whole name must match: "Ab1" passes, while "A" is too short and "Ann_1" has a character
// outside the set.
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
    // Codes without a text of their own, transport failures among them, get the general message.
    default: return LocalizationKeys::ToastNicknameChangeFailed;
    }
}

Engine::Task<bool> ProfileService::ChangeNicknameAsync(std::string newNickname)
{
    // The pattern would refuse an empty name too; this test comes first to give it its own toast.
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
    if (_changing)
    {
        ShowToast(LocalizationKeys::ToastNicknameChangeFailed);
        co_return false;
    }
    _changing = true;
    // Made only after the busy test: a guard created earlier would clear the flag of the running
    // change when a second call is turned away.
    const Changing changing{_changing};

    // A change whose answer was lost goes again first; the same name asked for again is that change, paid
    // for already.
    if (const PendingNicknameChange* kept = Pending(); kept && kept->NickName != newNickname)
    {
        co_await SendPendingAsync(false);
        // Still kept means that the older change has no final answer yet. There is room for one
        // pending change, so the new name has to wait.
        if (Pending())
        {
            ShowToast(LocalizationKeys::ToastNicknameChangeFailed);
            co_return false;
        }
    }
    if (!Pending())
    {
        // Read after the older change is settled, because that one may have used up the free
        // change and raised the price from 0 to 200.
        const std::int32_t price = NicknameChangeCost();
        if (price > 0 && _wallet.Gem().Value() < price)
        {
            if (_chargeNavigator != nullptr)
                _chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Gem);
            co_return false;
        }
        // The price leaves the wallet with the decision, so that nothing spends the gems while the answer
        // is away.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        if (price > 0)
            _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = price});
        // The price is stored with the change, so that a refusal gives back what was really taken,
        // and the new id marks each later resend as the same operation.
        KeepPending(PendingNicknameChange{
            .NickName = newNickname, .OpId = Server::PendingOperation::NewId(), .ReservedGems = price});
    }
    // The batch scope has ended here, before the coroutine can suspend. A kept change for the same
    // name comes straight to this line and is not charged again.
    co_return co_await SendPendingAsync(true);
}

Engine::Task<> ProfileService::FinishPendingAsync()
{
    // Leaves a running change alone, since that flow takes the answer itself.
    if (!Pending() || _changing)
        co_return;
    _changing = true;
    const Changing changing{_changing};
    co_await SendPendingAsync(false);
}

// Needs a pending change, which both callers make sure of, and the _changing flag set.
Engine::Task<bool> ProfileService::SendPendingAsync(bool shown)
{
    // A copy, because the record may change or drop its entry during the awaits below.
    const PendingNicknameChange change = *Pending();
    if (!co_await Server::PendingOperation::StoreFirstAsync(_sync, Tavrik::Services::TypeKey::Of<UserProfileData>(),
                                                            {}))
    {
        if (shown)
            ShowToast(LocalizationKeys::ToastNicknameChangeFailed);
        // Nothing has been posted, so the change and its price stay kept for a later try.
        co_return false;
    }
    auto answer = co_await _server.PostAsync<Server::AccountUpdateNickNameResponse>(
        Server::ServerEndpoints::UpdateNickName,
        Server::AccountUpdateNickNameRequest{.NickName = change.NickName, .OpId = change.OpId});
    const PendingNicknameChange* kept = Pending();
    // The entry may have gone or been replaced while the answer was away; the wallet and the
    // profile are touched only when the id still matches.
    const bool stillKept = kept && kept->OpId == change.OpId;
    if (!answer.IsSuccess() || !answer.Data || !answer.Data->UserDataObject)
    {
        // The name's refusals took nothing, and give the price back; any other failure, an answer without
        // the player's data among them, may follow a change that landed and keeps it.
        const bool refused = Server::PendingOperation::IsNotTaken(
            answer, {CodeNicknameSame, CodeNotEnoughCurrency, CodeNicknameSlang, CodeNicknameDuplicated,
                     CodeNicknameLength, CodeNicknameEmptySpace, CodeNicknameInvalidChars});
        if (refused && stillKept)
        {
            const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
            // A free change reserved nothing, so there is nothing to return.
            if (change.ReservedGems > 0)
                _walletCommands.ExecuteCommand(AddGemCommand{.Amount = change.ReservedGems});
            KeepPending(std::nullopt);
        }
        if (shown)
            ShowToast(FailureToastKey(answer.Code));
        co_return false;
    }
    if (stillKept)
    {
        // The price that the server names settles the one taken; the name and the drop land with it.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        // With 200 reserved and no charge named, due is -200 and the gems come back. With 0
        // reserved and 200 charged, due is 200, and a wallet of 150 pays 150.
        const std::int32_t due = ChargedGems(*answer.Data) - change.ReservedGems;
        if (due > 0)
            _walletCommands.ExecuteCommand(SpendGemCommand{.Amount = std::min(due, _wallet.Gem().Value())});
        else if (due < 0)
            _walletCommands.ExecuteCommand(AddGemCommand{.Amount = -due});
        const auto& confirmed = *answer.Data->UserDataObject;
        // Name and count are taken from the answer, not from the request, so the next price
        // follows the server's count.
        _profileCommands.ExecuteCommand(ChangeNicknameCommand{.NewNickname = confirmed.NickName,
                                                              .ServerChangeCount = confirmed.NicknameChangeCount});
        KeepPending(std::nullopt);
    }
    if (shown)
        ShowToast(LocalizationKeys::ToastNicknameChanged);
    // Reached also when the entry was no longer kept: the server confirmed the change, though
    // nothing was applied here.
    co_return true;
}

// Points into the record, so the result must not be used after KeepPending or across an await.
const PendingNicknameChange* ProfileService::Pending() const
{
    const auto& kept = DataServiceExtensions::GetOrLoadData<UserProfileData>(_data)->PendingNickname;
    return kept ? &*kept : nullptr;
}

void ProfileService::KeepPending(std::optional<PendingNicknameChange> change)
{
    auto record = DataServiceExtensions::GetOrLoadData<UserProfileData>(_data);
    // Dropping what isn't there would only cost a needless save.
    if (!change && !record->PendingNickname)
        return;
    record->PendingNickname = std::move(change);
    _data.SaveData<UserProfileData>();
}

void ProfileService::ShowToast(std::string_view key)
{
    _toasts.Show(_localization.Get(key), ToastDuration);
}

} // namespace Quellmark
