// The special shop's six package families: their triggers, cooldowns, stronger replacement steps and
// chains of follow-up steps, and what completing a purchase of each step does.
#include "game/shop/special/SpecialShopService.h"

#include "framework/services/IDataService.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/contracts/ISkillGachaService.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/messages/WalletMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/SpecialShopProgressData.h"
#include "game/data/types/ElementTypeExtensions.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Quellmark::Shop {

namespace {

// Reason texts handed to PublishLobbyForcedPopupPending: the first by the trait reroll trigger,
// the second when a chain step is on sale right after a purchase.
constexpr std::string_view TraitSsPendingReason = "TraitSsPackage";
constexpr std::string_view ChainPurchasePendingReason = "ChainPurchase";

// One row of the lobby pass: the chain step to try and its chance in percent, which can differ
// from the chance rolled at the purchase that armed the step.
struct ChainRoll
{
    std::string_view Step;
    std::int32_t Percent;
};

// The order and chances in which the lobby rolls the armed chain steps.
constexpr std::array<ChainRoll, 18> LobbyChainRolls{{
    {SpecialShopService::ResonanceStonePackage2ProductId, 100},
    {SpecialShopService::ResonanceStonePackage3ProductId, 100},
    {SpecialShopService::GoldPackage2ProductId, SpecialShopService::ChainLobbyUnlockPercent},
    {SpecialShopService::GoldPackage3ProductId, SpecialShopService::ChainLobbyUnlockPercent},
    {SpecialShopService::GoldPackage4ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::GoldPackage5ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::ReinforceStonePackage2ProductId, SpecialShopService::ChainLobbyUnlockPercent},
    {SpecialShopService::ReinforceStonePackage3ProductId, SpecialShopService::ChainLobbyUnlockPercent},
    {SpecialShopService::ReinforceStonePackage4ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::ReinforceStonePackage5ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::RelicPackage2ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::RelicPackage3ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::RelicPackage4ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::RelicPackage5ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::TraitSsPackage2ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::TraitSsPackage3ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::TraitSsPackage4ProductId, SpecialShopService::StepUpChainUnlockPercent},
    {SpecialShopService::TraitSsPackage5ProductId, SpecialShopService::StepUpChainUnlockPercent},
}};

template <typename List, typename Value>
bool Contains(const List& list, const Value& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <std::size_t N>
bool IsOneOf(std::string_view productId, const std::array<std::string_view, N>& steps)
{
    return std::find(steps.begin(), steps.end(), productId) != steps.end();
}

// The order of these arrays is the order of the chain: NextStep takes the successor from the
// position. A step added here also needs a row in LobbyChainRolls, or RollPendingChains would
// never retry it after a failed roll at purchase.
constexpr std::array<std::string_view, 5> GoldSteps{
    SpecialShopService::GoldPackageProductId, SpecialShopService::GoldPackage2ProductId,
    SpecialShopService::GoldPackage3ProductId, SpecialShopService::GoldPackage4ProductId,
    SpecialShopService::GoldPackage5ProductId};
constexpr std::array<std::string_view, 3> ResonanceSteps{SpecialShopService::ResonanceStonePackageProductId,
                                                         SpecialShopService::ResonanceStonePackage2ProductId,
                                                         SpecialShopService::ResonanceStonePackage3ProductId};
constexpr std::array<std::string_view, 5> TraitSteps{
    SpecialShopService::TraitSsPackageProductId, SpecialShopService::TraitSsPackage2ProductId,
    SpecialShopService::TraitSsPackage3ProductId, SpecialShopService::TraitSsPackage4ProductId,
    SpecialShopService::TraitSsPackage5ProductId};
constexpr std::array<std::string_view, 5> ReinforceSteps{
    SpecialShopService::ReinforceStonePackageProductId, SpecialShopService::ReinforceStonePackage2ProductId,
    SpecialShopService::ReinforceStonePackage3ProductId, SpecialShopService::ReinforceStonePackage4ProductId,
    SpecialShopService::ReinforceStonePackage5ProductId};
constexpr std::array<std::string_view, 5> RelicSteps{
    SpecialShopService::RelicPackageProductId, SpecialShopService::RelicPackage2ProductId,
    SpecialShopService::RelicPackage3ProductId, SpecialShopService::RelicPackage4ProductId,
    SpecialShopService::RelicPackage5ProductId};

// The step after `productId` in its family, or none for the last.
template <std::size_t N>
std::string_view NextStep(std::string_view productId, const std::array<std::string_view, N>& steps)
{
    // The bound stops before the last step, so the last step and an id from outside the family
    // both end in the empty view that callers test for. With GoldSteps, GoldPackage2ProductId at
    // index 1 yields GoldPackage3ProductId.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (steps[i] == productId)
            return steps[i + 1];
    return {};
}

} // namespace

// True for each step of the chain and not just the first, so the completion of a follow-up step is
// routed to its family as well.
bool SpecialShopService::IsGoldPackageProduct(std::string_view productId)
{
    return IsOneOf(productId, GoldSteps);
}

bool SpecialShopService::IsResonanceStonePackageProduct(std::string_view productId)
{
    return IsOneOf(productId, ResonanceSteps);
}

bool SpecialShopService::IsTraitSsPackageProduct(std::string_view productId)
{
    return IsOneOf(productId, TraitSteps);
}

bool SpecialShopService::IsReinforceStonePackageProduct(std::string_view productId)
{
    return IsOneOf(productId, ReinforceSteps);
}

bool SpecialShopService::IsRelicPackageProduct(std::string_view productId)
{
    return IsOneOf(productId, RelicSteps);
}

bool SpecialShopService::IsCooldownOver(const std::string& nextTriggerUtc) const
{
    // A time that does not parse counts as no cooldown, so the family may trigger. The stored
    // moment itself already counts as over.
    const auto next = TryParseTimestamp(nextTriggerUtc);
    return !next || Now() >= *next;
}

// Tells whether a trigger may offer the family at all. Only the first step is looked up among the
// live offers; when a stronger replacement step was offered instead, it is the family cooldown
// that holds further triggers back.
bool SpecialShopService::PassesFamilyGates(std::string_view firstStep, const std::string& nextTriggerUtc)
{
    if (!_progress || !FindTimedPackage(firstStep))
        return false;
    // Purged before the lookup, so that an offer that has run out cannot block a new one.
    PurgeExpiredTimedPackages();
    return !FindActiveInstanceByProductId(firstStep) && IsCooldownOver(nextTriggerUtc);
}

bool SpecialShopService::PassesGoldPackageGates()
{
    // The null check has to stand here as well, because the argument already reads through
    // _progress before PassesFamilyGates can test it.
    return _progress && PassesFamilyGates(GoldPackageProductId, _progress->GoldPackageNextTriggerUtc);
}

bool SpecialShopService::PassesResonanceStonePackageGates()
{
    return _progress &&
           PassesFamilyGates(ResonanceStonePackageProductId, _progress->ResonanceStonePackageNextTriggerUtc);
}

bool SpecialShopService::PassesTraitSsPackageGates()
{
    return _progress && PassesFamilyGates(TraitSsPackageProductId, _progress->TraitSsPackageNextTriggerUtc);
}

bool SpecialShopService::PassesSkillKeyPackageGates()
{
    return _progress && PassesFamilyGates(SkillKeyPackageProductId, _progress->SkillKeyPackageNextTriggerUtc);
}

// Puts the step on sale and writes the family cooldown through the reference, which callers point
// at a field of _progress. The Save therefore stores the offer, the cooldown and any pending flag
// the caller has just cleared.
void SpecialShopService::UnlockFamilyOffer(std::string_view step, std::string& nextTriggerUtc,
                                           std::int32_t cooldownHours)
{
    const auto* row = FindTimedPackage(step);
    if (!row)
        return;
    const auto expires = AddTimedOfferInstance(*row);
    // The cooldown starts when the offer expires, not when it appears: an offer made at hour 0
    // that expires at hour 8, with a cooldown of 24 hours, blocks the family until hour 32.
    nextTriggerUtc = FormatTimestamp(expires.AddHours(cooldownHours));
    Save();
    RaiseProductsUpdated();
}

// The stronger step replaces the first when its condition holds, it is on sale as a timed offer, no
// offer of it is live, and its roll passes.
bool SpecialShopService::ShouldReplaceWithStep(std::string_view step, bool condition, std::int32_t percent)
{
    if (!condition || !FindTimedPackage(step))
        return false;
    PurgeExpiredTimedPackages();
    // The roll comes last, so a chance is drawn only for a step that could really be offered.
    return !FindActiveInstanceByProductId(step) && RollPercent(percent);
}

bool SpecialShopService::ShouldReplaceWithGoldPackage4()
{
    return ShouldReplaceWithStep(GoldPackage4ProductId,
                                 _skillCollectionService.GetTotalSkillLevel() >= GoldPackage4MinTotalSkillLevel,
                                 GoldPackage4ReplacePercent);
}

// All three ancient weapon slots opened.
bool SpecialShopService::ShouldReplaceWithResonanceStonePackage3()
{
    bool allSlotsOpen = true;
    // Any state other than Locked counts as open, and the loop ends at the first locked slot.
    for (std::int32_t slot = 0; allSlotsOpen && slot < 3; ++slot)
        allSlotsOpen = _ancientWeaponService.GetSlotState(slot) != Contracts::AncientWeaponSlotState::Locked;
    return ShouldReplaceWithStep(ResonanceStonePackage3ProductId, allSlotsOpen, ResonanceStonePackage3ReplacePercent);
}

bool SpecialShopService::ShouldReplaceWithReinforceStonePackage4()
{
    return ShouldReplaceWithStep(ReinforceStonePackage4ProductId,
                                 _unitCollectionService.GetTotalUnitLevel() >= ReinforceStonePackage4MinTotalUnitLevel,
                                 ReinforceStonePackage4ReplacePercent);
}

// Call only after PassesGoldPackageGates has returned true, since _progress is used here without a
// check. Both steps share one cooldown field, so offering the stronger step also holds back the
// first.
void SpecialShopService::UnlockGoldPackage()
{
    UnlockFamilyOffer(ShouldReplaceWithGoldPackage4() ? GoldPackage4ProductId : GoldPackageProductId,
                      _progress->GoldPackageNextTriggerUtc, GoldPackageCooldownHours);
}

void SpecialShopService::UnlockResonanceStonePackage()
{
    UnlockFamilyOffer(ShouldReplaceWithResonanceStonePackage3() ? ResonanceStonePackage3ProductId
                                                                : ResonanceStonePackageProductId,
                      _progress->ResonanceStonePackageNextTriggerUtc, ResonanceStonePackageCooldownHours);
}

void SpecialShopService::UnlockTraitSsPackage()
{
    UnlockFamilyOffer(TraitSsPackageProductId, _progress->TraitSsPackageNextTriggerUtc, TraitSsPackageCooldownHours);
}

void SpecialShopService::OnGoldChanged(const GoldChangedMessage& message)
{
    // A flag that is already set is left alone, so several large spends before the next lobby roll
    // earn one roll and cause one save.
    if (!_progress || _progress->GoldPackageSpendPendingLobbyRoll)
        return;
    // Both conditions must hold: enough gold spent in one change, and a low balance after it. With
    // an amount of 100 and a threshold of 50, going from 140 to 40 arms the roll; 160 to 60 does
    // not, because 60 is not below 50, and 120 to 40 does not, because only 80 was spent.
    if (message.Delta > -GoldPackageSpendTriggerAmount || message.NewAmount >= GoldPackageLowBalanceThreshold)
        return;
    _progress->GoldPackageSpendPendingLobbyRoll = true;
    Save();
}

void SpecialShopService::OnDailyShopRefreshed(const DailyShopRefreshedMessage& message)
{
    // Only a refresh the player asked for counts; other refreshes of the daily shop arm nothing.
    if (!message.ByUserRefresh || !_progress || _progress->GoldPackageRefreshPendingLobbyRoll)
        return;
    _progress->GoldPackageRefreshPendingLobbyRoll = true;
    Save();
}

void SpecialShopService::TryUnlockPendingGoldPackageBySpend()
{
    if (!_progress->GoldPackageSpendPendingLobbyRoll)
        return;
    // Cleared before the gates and the roll, so the flag is used up whatever the outcome. The
    // clearing is stored on both paths: UnlockGoldPackage saves by itself, and the other branch
    // saves here.
    _progress->GoldPackageSpendPendingLobbyRoll = false;
    if (PassesGoldPackageGates() && RollPercent(GoldPackageSpendUnlockPercent))
        UnlockGoldPackage();
    else
        Save();
}

void SpecialShopService::TryUnlockPendingGoldPackageByRefresh()
{
    if (!_progress->GoldPackageRefreshPendingLobbyRoll)
        return;
    _progress->GoldPackageRefreshPendingLobbyRoll = false;
    // If another trigger has already put the first step on sale or started the cooldown, the gates
    // fail and this flag is spent without an offer.
    if (PassesGoldPackageGates() && RollPercent(GoldPackageRefreshUnlockPercent))
        UnlockGoldPackage();
    else
        Save();
}

void SpecialShopService::OnCurrencyChargeGuideConfirmed(const CurrencyChargeGuideConfirmedMessage& message)
{
    if (message.Section != ShopSectionKind::Gold)
        return;
    // Rolled at once instead of in the lobby, so there is no pending flag to clear when the roll
    // fails.
    if (PassesGoldPackageGates() && RollPercent(GoldPackageChargeGuideUnlockPercent))
        UnlockGoldPackage();
}

void SpecialShopService::OnResonanceStoneChanged(const ResonanceStoneChangedMessage& message)
{
    // Any decrease arms the roll, with no minimum amount and no balance limit, unlike the gold
    // trigger.
    if (message.Delta >= 0 || !_progress || _progress->ResonanceStonePackageSpendPendingLobbyRoll)
        return;
    _progress->ResonanceStonePackageSpendPendingLobbyRoll = true;
    Save();
}

void SpecialShopService::TryUnlockPendingResonanceStonePackage()
{
    if (!_progress->ResonanceStonePackageSpendPendingLobbyRoll)
        return;
    _progress->ResonanceStonePackageSpendPendingLobbyRoll = false;
    if (PassesResonanceStonePackageGates())
    {
        // The chance is picked before the consumed mark is set, otherwise the first spend would
        // already get the later chance. The mark is set even if the roll fails, but not if the
        // gates fail, so a spend during a cooldown leaves the first-spend chance for later.
        const auto percent = _progress->ResonanceStonePackageFirstSpendConsumed ? ResonanceStoneSpendUnlockPercent
                                                                                : ResonanceStoneFirstSpendUnlockPercent;
        _progress->ResonanceStonePackageFirstSpendConsumed = true;
        if (RollPercent(percent))
        {
            // This saves both changed flags along with the offer, so the Save below is needed only
            // when nothing was unlocked.
            UnlockResonanceStonePackage();
            return;
        }
    }
    Save();
}

void SpecialShopService::OnTraitRerollChanged(const TraitRerollChangedMessage& message)
{
    if (message.Delta < 0)
        TryUnlockTraitSsPackageByReroll();
}

void SpecialShopService::OnTraitRerollPremiumChanged(const TraitRerollPremiumChangedMessage& message)
{
    if (message.Delta < 0)
        TryUnlockTraitSsPackageByReroll();
}

// Shared by both reroll currencies. It rolls on each spend without a pending flag, and only the
// popup is left for the lobby; the gates keep further spends from adding a second offer while the
// first is live or cooling down.
void SpecialShopService::TryUnlockTraitSsPackageByReroll()
{
    if (!PassesTraitSsPackageGates() || !RollPercent(TraitSsRerollUnlockPercent))
        return;
    UnlockTraitSsPackage();
    PublishLobbyForcedPopupPending(std::string(TraitSsPendingReason));
}

void SpecialShopService::OnUnidentifiedSkillChanged(const UnidentifiedSkillChangedMessage& message)
{
    // A drop in the balance is taken as a pull. The flag is not saved here;
    // TryTakeSkillGachaCloseTrigger reads it.
    if (message.Delta < 0)
        _skillGachaExecutedThisSession = true;
}

void SpecialShopService::OnSkillCollectionTabOpened(const SkillCollectionTabOpenedMessage&)
{
    // The cheap checks run first and the scan over the skills last. There is no chance involved:
    // once armed, the offer comes in the lobby if the gates still pass there.
    if (!_progress || _progress->SkillKeyPackagePendingLobbyUnlock || !PassesSkillKeyPackageGates() ||
        !HasGoldReadyMaterialBlockedHighGradeSkill())
        return;
    _progress->SkillKeyPackagePendingLobbyUnlock = true;
    Save();
}

// A high-grade skill that the player could afford to level but lacks the copies for.
bool SpecialShopService::HasGoldReadyMaterialBlockedHighGradeSkill() const
{
    const std::int32_t gold = _walletModel.Gold().Value();
    const std::int32_t maxLevel = _skillCollectionService.GetMaxLevel();
    for (std::int32_t index = 0; index < 3; ++index)
        for (std::int32_t grade = SkillKeyWitnessMinGrade; grade <= 6; ++grade)
        {
            const auto skill = SkillId::Create(FromSkillIndex(index), grade);
            const auto level = _skillCollectionService.GetSkillLevel(skill);
            // Skills below level 1 or already at the maximum level have no upgrade to be blocked.
            if (level < 1 || level >= maxLevel)
                continue;
            const auto cost = _skillCollectionService.GetUpgradeCost(skill);
            // For an upgrade that costs 500 gold and 4 copies, a player with 600 gold and 3 copies
            // matches. With 400 gold, or with 4 copies, the skill does not count. A skill without
            // a cost is passed over.
            if (cost && gold >= cost->GoldCost &&
                _skillCollectionService.GetMaterialCount(skill) < cost->RequiredMaterials)
                return true;
        }
    return false;
}

// Adds the offer and starts its cooldown but neither saves nor notifies; both callers do that
// afterwards. The lobby queue is used for the lobby trigger only, as the gacha trigger hands its
// entry straight to its caller.
Engine::DateTime SpecialShopService::AddSkillKeyOfferInstance(const SpecialShopPackageConfig& row, bool queueForLobby)
{
    const auto created = Now();
    const auto expires = AppendInstance(row, 0);
    // Counted from the creation of the offer and not from its expiry as in UnlockFamilyOffer:
    // created at hour 0 with a cooldown of 24 hours, the family is free at hour 24 however long
    // the offer lasts.
    _progress->SkillKeyPackageNextTriggerUtc = FormatTimestamp(created.AddHours(SkillKeyPackageCooldownHours));
    if (queueForLobby)
        _progress->AddPendingLobbyTimedForced(row.ProductId);
    return expires;
}

void SpecialShopService::TryUnlockPendingSkillKeyPackage()
{
    if (!_progress->SkillKeyPackagePendingLobbyUnlock)
        return;
    _progress->SkillKeyPackagePendingLobbyUnlock = false;
    // The gates are tested again because an offer or a cooldown may have begun since the flag was
    // set. If they fail, the flag is still used up.
    const auto* row = PassesSkillKeyPackageGates() ? FindTimedPackage(SkillKeyPackageProductId) : nullptr;
    if (row)
        AddSkillKeyOfferInstance(*row, true);
    // One save covers the cleared flag and the possible offer, and it runs before listeners hear
    // of the change.
    Save();
    if (row)
        RaiseProductsUpdated();
}

// Returns the new offer for immediate display, or nothing if no trigger applies. The session flag
// is not reset here, so after a failed roll the next call can roll again.
std::optional<Contracts::SpecialShopTimedEntry> SpecialShopService::TryTakeSkillGachaCloseTrigger()
{
    if (!_skillGachaExecutedThisSession)
        return std::nullopt;
    // The offer is meant for a player who can no longer pay for a single pull: at a cost of 10, a
    // balance of 9 goes on and a balance of 10 stops here.
    if (_walletModel.UnidentifiedSkill().Value() >= _skillGachaService.SinglePullCost())
        return std::nullopt;
    if (!PassesSkillKeyPackageGates())
        return std::nullopt;
    const auto* row = FindTimedPackage(SkillKeyPackageProductId);
    if (!row || !RollPercent(SkillKeyGachaCloseUnlockPercent))
        return std::nullopt;
    AddSkillKeyOfferInstance(*row, false);
    Save();
    std::optional<Contracts::SpecialShopTimedEntry> entry;
    if (const auto* instance = FindActiveInstanceByProductId(SkillKeyPackageProductId))
        entry = ToTimedEntry(*instance);
    // The listeners may purge the offers, so the entry is taken first.
    RaiseProductsUpdated();
    return entry;
}

// Needs _progress to be set, and _previousSessionRunWave to hold the wave of the run before this
// one, so the caller may store the new wave only after this call.
void SpecialShopService::TryUnlockReinforceStonePackageOnRunEnd(const RunEndedMessage& message)
{
    if (!FindTimedPackage(ReinforceStonePackageProductId))
        return;
    PurgeExpiredTimedPackages();
    if (FindActiveInstanceByProductId(ReinforceStonePackageProductId))
        return;
    if (!IsCooldownOver(_progress->ReinforceStonePackageNextTriggerUtc))
        return;
    // A stagnant player gets the offer without a roll. The wave gap counts in both directions:
    // with a gap of 2, reaching wave 31 or 29 after wave 30 is stagnant, while wave 33 is progress
    // and falls back to the roll.
    const bool stagnant = _sessionRunEndCount >= ReinforceStoneSessionRunThreshold &&
                          _unitCollectionService.GetUnlockedUnitCount() >= ReinforceStoneMinOwnedUnits &&
                          std::abs(message.WaveReached - _previousSessionRunWave) <= ReinforceStoneStagnantWaveGap;
    if (!stagnant && !RollPercent(ReinforceStoneRunEndUnlockPercent))
        return;
    const auto* row = FindTimedPackage(ShouldReplaceWithReinforceStonePackage4() ? ReinforceStonePackage4ProductId
                                                                                 : ReinforceStonePackageProductId);
    if (!row)
        return;
    AddTimedOfferInstance(*row);
    // Starts now and not at the offer's expiry, so UnlockFamilyOffer, which counts from the
    // expiry, cannot stand in for these lines.
    _progress->ReinforceStonePackageNextTriggerUtc =
        FormatTimestamp(Now().AddHours(ReinforceStonePackageCooldownHours));
    Save();
    RaiseProductsUpdated();
}

void SpecialShopService::ArmAndUnlockChain(std::string_view step, std::int32_t percent)
{
    // The step must be armed first, because TryUnlockChainPackage ignores a step that is not in
    // the armed list. If the roll fails, the step stays armed for the lobby, and the caller's
    // EndCompletion stores that.
    _progress->AddChainPendingLobbyRoll(step);
    TryUnlockChainPackage(step, percent);
    // Looks at the result and not at the roll, so a step that was already on sale before the
    // purchase also asks for the popup.
    if (FindActiveInstanceByProductId(step))
        PublishLobbyForcedPopupPending(std::string(ChainPurchasePendingReason));
}

// Tries to turn an armed step into a live offer. It leaves the family's next trigger time alone,
// so follow-up steps come independently of the cooldown of the first step.
void SpecialShopService::TryUnlockChainPackage(std::string_view step, std::int32_t percent)
{
    if (!_progress || !Contains(_progress->ChainPendingLobbyRollProductIds, step))
        return;
    const auto* row = FindTimedPackage(step);
    // A step without a timed offer row stays armed and can be tried again later.
    if (!row)
        return;
    PurgeExpiredTimedPackages();
    auto& armed = _progress->ChainPendingLobbyRollProductIds;
    if (FindActiveInstanceByProductId(step))
    {
        // The step is already on sale, so it is disarmed without a roll; left armed, it could come
        // back once this offer ends.
        if (std::erase(armed, std::string(step)) > 0)
            Save();
        return;
    }
    // A failed roll keeps the step armed, so each later lobby pass gives it another chance.
    if (!RollPercent(percent))
        return;
    std::erase(armed, std::string(step));
    AddTimedOfferInstance(*row);
    Save();
    RaiseProductsUpdated();
}

void SpecialShopService::RollPendingChains()
{
    // Rows whose step is not armed return before any roll, so passing the whole table is harmless.
    for (const auto& roll : LobbyChainRolls)
        TryUnlockChainPackage(roll.Step, roll.Percent);
}

// Returns false and changes nothing when the product belongs to another family. Otherwise it
// removes the bought offer and its queued lobby popup; the caller must finish with EndCompletion,
// which stores these removals.
bool SpecialShopService::BeginCompletion(std::string_view productId, bool isOfFamily)
{
    if (!_progress || !isOfFamily)
        return false;
    RemoveInstancesOf(productId);
    std::erase(_progress->PendingLobbyTimedForcedProductIds, std::string(productId));
    return true;
}

void SpecialShopService::EndCompletion()
{
    // Needed even if an unlocked chain step has already saved: after a failed roll, the removal,
    // the armed step and the cooldown have not been stored yet.
    Save();
    RaiseProductsUpdated();
}

bool SpecialShopService::TryCompleteGoldPackagePurchase(const std::string& productId)
{
    if (!BeginCompletion(productId, IsGoldPackageProduct(productId)))
        return false;
    // Buying the first step restarts the cooldown from now, replacing the time that was counted
    // from the expiry. An offer from hour 0 that expires at hour 8 had set hour 32 with a 24-hour
    // cooldown; bought at hour 1, the family is free again at hour 25.
    if (productId == GoldPackageProductId)
        _progress->GoldPackageNextTriggerUtc = FormatTimestamp(Now().AddHours(GoldPackageCooldownHours));
    // Steps 2 and 3 are rolled at the lobby chance and steps 4 and 5 at the step-up chance,
    // matching the rows of LobbyChainRolls. The last step arms nothing.
    if (const auto next = NextStep(productId, GoldSteps); !next.empty())
        ArmAndUnlockChain(next, productId == GoldPackageProductId || productId == GoldPackage2ProductId
                                    ? ChainLobbyUnlockPercent
                                    : StepUpChainUnlockPercent);
    EndCompletion();
    return true;
}

bool SpecialShopService::TryCompleteResonanceStonePackagePurchase(const std::string& productId)
{
    if (!BeginCompletion(productId, IsResonanceStonePackageProduct(productId)))
        return false;
    // The roll at purchase uses the step-up chance, while LobbyChainRolls lists both follow-up
    // steps at 100, so a step missed here is retried in the lobby at that higher chance.
    if (const auto next = NextStep(productId, ResonanceSteps); !next.empty())
        ArmAndUnlockChain(next, StepUpChainUnlockPercent);
    // Only the first step restarts the cooldown. It is set after the chain step, whose own save
    // may have run already, so EndCompletion is what stores it.
    if (productId == ResonanceStonePackageProductId)
        _progress->ResonanceStonePackageNextTriggerUtc =
            FormatTimestamp(Now().AddHours(ResonanceStonePackageCooldownHours));
    EndCompletion();
    return true;
}

bool SpecialShopService::TryCompleteTraitSsPackagePurchase(const std::string& productId)
{
    if (!BeginCompletion(productId, IsTraitSsPackageProduct(productId)))
        return false;
    if (productId == TraitSsPackageProductId)
        _progress->TraitSsPackageNextTriggerUtc = FormatTimestamp(Now().AddHours(TraitSsPackageCooldownHours));
    // All follow-up steps of this family use one chance, the same here as in the lobby.
    if (const auto next = NextStep(productId, TraitSteps); !next.empty())
        ArmAndUnlockChain(next, StepUpChainUnlockPercent);
    EndCompletion();
    return true;
}

bool SpecialShopService::TryCompleteReinforceStonePackagePurchase(const std::string& productId)
{
    if (!BeginCompletion(productId, IsReinforceStonePackageProduct(productId)))
        return false;
    // Split like the gold family: buying step 1 or 2 rolls the next step at the lobby chance,
    // buying step 3 or 4 at the step-up chance.
    if (const auto next = NextStep(productId, ReinforceSteps); !next.empty())
        ArmAndUnlockChain(next,
                          productId == ReinforceStonePackageProductId || productId == ReinforceStonePackage2ProductId
                              ? ChainLobbyUnlockPercent
                              : StepUpChainUnlockPercent);
    if (productId == ReinforceStonePackageProductId)
        _progress->ReinforceStonePackageNextTriggerUtc =
            FormatTimestamp(Now().AddHours(ReinforceStonePackageCooldownHours));
    EndCompletion();
    return true;
}

bool SpecialShopService::TryCompleteRelicPackagePurchase(const std::string& productId)
{
    if (!BeginCompletion(productId, IsRelicPackageProduct(productId)))
        return false;
    // The first step is marked as purchased and no cooldown is started; later steps leave no such
    // mark and only pass the chain on.
    if (productId == RelicPackageProductId)
        _progress->MarkPurchased(productId);
    if (const auto next = NextStep(productId, RelicSteps); !next.empty())
        ArmAndUnlockChain(next, StepUpChainUnlockPercent);
    EndCompletion();
    return true;
}

bool SpecialShopService::TryCompleteSkillKeyPackagePurchase(const std::string& productId)
{
    // A family of a single product: there is no next step to arm, and the cooldown stays as
    // AddSkillKeyOfferInstance set it when the offer was created.
    if (!BeginCompletion(productId, productId == SkillKeyPackageProductId))
        return false;
    EndCompletion();
    return true;
}

} // namespace Quellmark::Shop
