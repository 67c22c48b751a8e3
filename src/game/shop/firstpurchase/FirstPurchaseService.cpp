/*
 * Grants a one-time reward after the player's first completed purchase. The config rows are sorted
 * into currency and unit rewards once, at construction; Initialize then loads the saved progress,
 * whose two flags drive everything else. A purchase message sets the first flag and a successful
 * Claim the second, and both changes are saved, announced on the broker and reflected in the red
 * dot.
 */
#include "game/shop/firstpurchase/FirstPurchaseService.h"

#include "engine/core/Error.h"
#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/platform/localization/ILocalizationService.h"

namespace Quellmark::Shop {
namespace {

constexpr float ToastSeconds = 1.0f;

// Runs in the member initializers, so a null service stops construction with its name in the error
// before a reference is bound to it.
template <typename T>
T& Required(T* service, const char* name)
{
    if (!service)
        throw Engine::ArgumentNullError(name);
    return *service;
}

} // namespace

using Contracts::FirstPurchaseClaimResult;

FirstPurchaseService::FirstPurchaseService(std::vector<FirstPurchaseConfig> rows, Dependencies dependencies)
    : _dataService(Required(dependencies.DataService, "dataService"))
    , _rewardGranter(Required(dependencies.RewardGranter, "rewardGranter"))
    , _units(Required(dependencies.UnitCollectionService, "unitCollectionService"))
    , _messageBroker(Required(dependencies.MessageBroker, "messageBroker"))
    , _toasts(Required(dependencies.ToastService, "toastService"))
    , _redDots(Required(dependencies.RedDotService, "redDotService"))
    , _localization(Required(dependencies.LocalizationService, "localizationService"))
    , _writeBatchGate(dependencies.WriteBatchGate)
{
    for (const FirstPurchaseConfig& row : rows)
    {
        // A row with a unit id gives only the unit, and its currency fields are ignored. Currency
        // rows of one type add up, so 100 and 50 become a single 150; a row with neither kind of
        // reward is dropped.
        if (row.UnitConfigId >= 1)
            _unitRewards.push_back(row.UnitConfigId);
        else if (row.RewardType != StageRewardType::None && row.RewardAmount >= 1)
            _currencyRewards[row.RewardType] += row.RewardAmount;
    }
}

FirstPurchaseService::~FirstPurchaseService()
{
    // The subscription holds a pointer to this object, so it must not outlast it.
    _messageBroker.UnsubscribeAll(this);
}

void FirstPurchaseService::Initialize()
{
    // Progress comes first, since the purchase handler ignores messages without it and the red dot
    // is worked out from it.
    _progress = _dataService.LoadData<FirstPurchaseProgressData>();
    _messageBroker.Subscribe<IapPurchaseSucceededMessage>({this, &FirstPurchaseService::OnPurchaseSucceeded});
    RefreshRedDot();
}

bool FirstPurchaseService::IsClaimed() const
{
    return _progress && _progress->IsClaimed;
}

bool FirstPurchaseService::CanClaim() const
{
    return _progress && _progress->HasMadeFirstPurchase && !_progress->IsClaimed && HasReward();
}

bool FirstPurchaseService::IsVisible() const
{
    return !IsClaimed();
}

bool FirstPurchaseService::HasReward() const
{
    return !_currencyRewards.empty() || !_unitRewards.empty();
}

// The order of the checks decides the answer: with no reward configured, a player without a
// purchase gets NoReward and no toast. The unit grants are appended to the caller's list, which
// may be null.
FirstPurchaseClaimResult FirstPurchaseService::Claim(std::vector<Contracts::FirstPurchaseUnitGrant>* unitGrants)
{
    if (IsClaimed())
        return FirstPurchaseClaimResult::AlreadyClaimed;
    if (!HasReward())
        return FirstPurchaseClaimResult::NoReward;
    if (!_progress || !_progress->HasMadeFirstPurchase)
    {
        _toasts.Show(_localization.Get(NotEligibleToastKey), ToastSeconds);
        return FirstPurchaseClaimResult::NotEligible;
    }

    // The currencies, the units and the claimed mark land together, or none of them does.
    {
        auto batch = DataPersistGateExtensions::BeginBatchOrEmpty(_writeBatchGate);
        if (!_currencyRewards.empty())
            _rewardGranter.GrantAll(_currencyRewards);
        for (const std::int32_t unitConfigId : _unitRewards)
        {
            const auto result = _units.ClaimUnitReward(unitConfigId);
            // Reports 0 for a newly unlocked unit, otherwise the stones it was converted to: a
            // repeat worth 30 stones is listed as 30.
            if (unitGrants)
                unitGrants->push_back({unitConfigId, result.WasNewlyUnlocked ? 0 : result.ConvertedStoneAmount});
        }
        _progress->IsClaimed = true;
        _dataService.SaveData<FirstPurchaseProgressData>();
    }
    // Published after the batch's scope has ended and with IsClaimed already set, so a listener
    // that asks CanClaim gets false.
    _messageBroker.PublishSafe(FirstPurchaseStateChangedMessage{});
    RefreshRedDot();
    return FirstPurchaseClaimResult::Success;
}

void FirstPurchaseService::OnPurchaseSucceeded(const IapPurchaseSucceededMessage&)
{
    // Later purchases stop here, so the flag is saved and announced once.
    if (!_progress || _progress->HasMadeFirstPurchase)
        return;
    _progress->HasMadeFirstPurchase = true;
    SaveAndAnnounce();
}

void FirstPurchaseService::SaveAndAnnounce()
{
    _dataService.SaveData<FirstPurchaseProgressData>();
    _messageBroker.PublishSafe(FirstPurchaseStateChangedMessage{});
    RefreshRedDot();
}

void FirstPurchaseService::RefreshRedDot()
{
    // Shows 1 only between the first purchase and the claim, and stays 0 when no reward is
    // configured.
    _redDots.SetLeafValue(std::string(Contracts::RedDotPaths::Lobby_FirstPurchase), CanClaim() ? 1 : 0);
}

} // namespace Quellmark::Shop
