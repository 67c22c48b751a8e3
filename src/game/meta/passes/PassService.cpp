/*
 * Runs the passes from their config tables and one saved record: it tells the state of each tier,
 * pays claims, opens tracks and restarts seasons. The tables are indexed once at construction and
 * only read afterwards, while points, claims, open tracks and season starts live in the record's
 * entry for each pass. A claim passes its checks, grants the reward, marks the tier, saves,
 * refreshes the red dot and publishes a message, and may end by restarting the season. Initialize
 * does the first season check, so it should run before the state is shown.
 */
#include "game/meta/passes/PassService.h"

#include "framework/services/IDataService.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/ICurrencyChargeNavigator.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkRewardSubstitutor.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/contracts/DataServiceExtensions.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/models/WalletModel.h"
#include "game/data/records/PassAndEventRecords.h"
#include "game/data/rewards/RewardGranterExtensions.h"
#include "game/data/types/RewardItem.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quellmark {

namespace {

constexpr float ToastSeconds = 1.0f;

// A stored season start: ISO 8601 read as UTC, whatever zone it names or lacks.
std::optional<Engine::DateTime> ParseSeasonStart(const std::string& text)
{
    // A new entry has no start yet. CheckSeasonReset takes the missing value, like an unreadable
    // one, as the sign to begin a season now.
    if (text.empty())
        return std::nullopt;
    auto parsed = Engine::DateTime::TryParseIso(text);
    if (!parsed)
        return std::nullopt;
    if (parsed->Kind() == Engine::DateTimeKind::Unspecified)
        return parsed->WithKind(Engine::DateTimeKind::Utc);
    return parsed->ToUniversalTime();
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value)
{
    return std::ranges::find(list, value) != list.end();
}

bool IsTierClaimed(const PassEntry& entry, std::int32_t trackIndex, std::int32_t tierIndex)
{
    // Looked up with find, so that asking about a track never adds an empty list for it.
    auto track = entry.ClaimedTiersByTrack.find(trackIndex);
    return track != entry.ClaimedTiersByTrack.end() && Contains(track->second, tierIndex);
}

void MarkTierClaimed(PassEntry& entry, std::int32_t trackIndex, std::int32_t tierIndex)
{
    auto& claimed = entry.ClaimedTiersByTrack[trackIndex];
    // Marking a tier twice leaves one mark, so the list holds no duplicates.
    if (!Contains(claimed, tierIndex))
        claimed.push_back(tierIndex);
}

// Plain kinds of one claim, added by kind; amounts below 1 give nothing.
void AccumulateReward(RewardAmounts& bundle, const PassTierRewardConfig& row)
{
    if (row.RewardAmount < 1)
        return;
    auto& amount = bundle[row.RewardType];
    // The sum is made in 64 bits and capped before the cast: 200 already in the bundle and a row
    // of 50 give 250, and a total past the 32-bit limit stays at that limit instead of turning
    // negative.
    amount = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{amount} + row.RewardAmount, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

PassService::PassService(PassTables tables, PassProgressProviders providers, IRewardGranter& rewardGranter,
                         Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommand,
                         IWalletModel& walletModel, Tavrik::Services::IDataService& dataService,
                         const Tavrik::Services::ITimeService& timeService, Contracts::IRedDotService& redDotService,
                         Contracts::IToastService& toastService, const ILocalizationService& localizationService,
                         Tavrik::Services::IMessageBrokerService& messageBroker,
                         Contracts::ICurrencyChargeNavigator* chargeNavigator, Contracts::IArkModuleService* arkModules,
                         Contracts::IArkRewardSubstitutor* arkSubstitutor, IUnitCollectionService* units,
                         IDataPersistGate* persistGate)
    : _dataService(dataService)
    , _rewardGranter(rewardGranter)
    , _walletCommand(walletCommand)
    , _walletModel(walletModel)
    , _timeService(timeService)
    , _redDotService(redDotService)
    , _toastService(toastService)
    , _localizationService(localizationService)
    , _messageBroker(messageBroker)
    , _chargeNavigator(chargeNavigator)
    , _arkModules(arkModules)
    , _arkSubstitutor(arkSubstitutor)
    , _units(units)
    , _persistGate(persistGate)
    , _providers(std::move(providers))
{
    BuildIndexes(std::move(tables));
}

// Runs once, from the constructor. No later code changes these maps, so the pointers that
// FindPass, FindTrack, FindReward, TiersOf and TracksOf return stay valid as long as the service
// does.
void PassService::BuildIndexes(PassTables tables)
{
    for (auto& pass : tables.Passes)
    {
        _passIds.push_back(pass.PassId);
        _passById.insert_or_assign(pass.PassId, std::move(pass));
    }
    // Ascending tier index; rows of one index keep their table order.
    for (auto& tier : tables.Tiers)
    {
        auto& tiers = _tiersByPass[tier.PassId];
        // upper_bound steps past equal keys: with 1, 2, 2, 5 in place, another 2 lands just before
        // the 5. GetTiers lists tiers in this order, and TryClaimAll claims them in it.
        auto place = std::ranges::upper_bound(tiers, tier.TierIndex, {}, &PassTierConfig::TierIndex);
        tiers.insert(place, std::move(tier));
    }
    for (auto& track : tables.Tracks)
        _tracksByPass[track.PassId].push_back(std::move(track));
    // One reward for each pass, tier and track; when the table repeats a key, its last row wins.
    for (auto& reward : tables.Rewards)
        _rewardLookup.insert_or_assign(RewardKey{reward.PassId, reward.TierIndex, reward.TrackIndex}, reward);
}

void PassService::Initialize()
{
    for (std::size_t i = 0; i < _passIds.size(); ++i)
    {
        // The season is checked before the dot is set, so the dot shows the claims of the season
        // that is now running.
        CheckSeasonReset(_passIds[i]);
        RefreshRedDot(_passIds[i]);
    }
}

std::shared_ptr<PassProgressData> PassService::Data() const
{
    return DataServiceExtensions::GetOrLoadData<PassProgressData>(_dataService);
}

PassEntry& PassService::GetPassEntry(PassProgressData& data, std::int32_t passId) const
{
    // operator[] adds a default entry for a pass that has none, so even a const query such as
    // GetTiers may add one to the record in memory. It reaches storage only with a later save.
    return data.Passes[passId];
}

void PassService::Save()
{
    _dataService.SaveData<PassProgressData>();
}

const PassConfig* PassService::FindPass(std::int32_t passId) const
{
    auto found = _passById.find(passId);
    return found == _passById.end() ? nullptr : &found->second;
}

const std::vector<PassTierConfig>* PassService::TiersOf(std::int32_t passId) const
{
    auto found = _tiersByPass.find(passId);
    return found == _tiersByPass.end() ? nullptr : &found->second;
}

const std::vector<PassTrackConfig>* PassService::TracksOf(std::int32_t passId) const
{
    auto found = _tracksByPass.find(passId);
    return found == _tracksByPass.end() ? nullptr : &found->second;
}

const PassTrackConfig* PassService::FindTrack(std::int32_t passId, std::int32_t trackIndex) const
{
    const auto* tracks = TracksOf(passId);
    if (!tracks)
        return nullptr;
    // When a track index is repeated within a pass, the first row in table order is the one used.
    auto found = std::ranges::find(*tracks, trackIndex, &PassTrackConfig::TrackIndex);
    return found == tracks->end() ? nullptr : &*found;
}

const PassTierRewardConfig* PassService::FindReward(std::int32_t passId, std::int32_t tierIndex,
                                                    std::int32_t trackIndex) const
{
    auto found = _rewardLookup.find(RewardKey{passId, tierIndex, trackIndex});
    return found == _rewardLookup.end() ? nullptr : &found->second;
}

std::int32_t PassService::GetRequiredProgress(std::int32_t passId, std::int32_t tierIndex) const
{
    if (const auto* tiers = TiersOf(passId))
        if (auto tier = std::ranges::find(*tiers, tierIndex, &PassTierConfig::TierIndex); tier != tiers->end())
            return tier->RequiredProgress;
    // A tier that isn't in the table asks for the largest possible progress, so TryClaim answers
    // Locked for any progress below that.
    return std::numeric_limits<std::int32_t>::max();
}

std::int32_t PassService::ProgressOf(const PassConfig& pass, const PassProgressData& data) const
{
    auto provider = _providers.find(pass.ProgressType);
    // With no provider for its kind a pass stands at 0, which leaves open only tiers that require
    // nothing.
    if (provider == _providers.end() || !provider->second)
        return 0;
    return provider->second->GetCurrentProgress(pass, data);
}

std::int32_t PassService::GetCurrentProgress(std::int32_t passId) const
{
    const auto* pass = FindPass(passId);
    return pass ? ProgressOf(*pass, *Data()) : 0;
}

bool PassService::IsTrackUnlocked(const PassEntry& entry, std::int32_t passId, std::int32_t trackIndex) const
{
    const auto* track = FindTrack(passId, trackIndex);
    // A free track is open by its config alone and is never stored in the entry, so it stays open
    // when a season reset clears the stored list.
    if (track && track->UnlockMethod == PassUnlockMethod::Free)
        return true;
    return Contains(entry.UnlockedTrackIndexes, trackIndex);
}

bool PassService::IsTrackUnlocked(std::int32_t passId, std::int32_t trackIndex) const
{
    auto data = Data();
    return IsTrackUnlocked(GetPassEntry(*data, passId), passId, trackIndex);
}

PassTierState PassService::ResolveTierState(const PassEntry& entry, std::int32_t passId, const PassTierConfig& tier,
                                            std::int32_t trackIndex, std::int32_t progress) const
{
    // The order of the tests decides the answer. A claimed tier stays Completed even if its
    // progress later falls, and a closed track is reported before missing progress.
    if (IsTierClaimed(entry, trackIndex, tier.TierIndex))
        return PassTierState::Completed;
    if (!IsTrackUnlocked(entry, passId, trackIndex))
        return PassTierState::TrackLocked;
    return progress >= tier.RequiredProgress ? PassTierState::Claimable : PassTierState::Locked;
}

std::vector<PassTierSnapshot> PassService::GetTiers(std::int32_t passId) const
{
    std::vector<PassTierSnapshot> snapshots;
    const auto* tiers = TiersOf(passId);
    if (!tiers)
        return snapshots;
    auto data = Data();
    // Measured once, so that all tiers of one answer are judged against the same progress.
    const auto progress = GetCurrentProgress(passId);
    const auto& entry = GetPassEntry(*data, passId);
    const auto* tracks = TracksOf(passId);
    for (const auto& tier : *tiers)
    {
        PassTierSnapshot snapshot{
            .TierIndex = tier.TierIndex, .RequiredProgress = tier.RequiredProgress, .Rewards = {}};
        // A track without a reward at this tier gets no item in the snapshot. A box row with no
        // amount is shown as one box: amount 0 shows 1, amount 3 shows 3.
        if (tracks)
            for (const auto& track : *tracks)
                if (const auto* row = FindReward(passId, tier.TierIndex, track.TrackIndex))
                    snapshot.Rewards.push_back({
                        .TrackIndex = track.TrackIndex,
                        .RewardType = row->RewardType,
                        .RewardAmount = row->RandomBoxId >= 1 && row->RewardAmount <= 0 ? 1 : row->RewardAmount,
                        .UnitConfigId = row->UnitConfigId,
                        .ArkModuleId = row->ArkModuleId,
                        .RandomBoxId = row->RandomBoxId,
                        .State = ResolveTierState(entry, passId, tier, track.TrackIndex, progress),
                    });
        snapshots.push_back(std::move(snapshot));
    }
    return snapshots;
}

// A lower tier that has no reward on this track has nothing to claim, so it never holds the later ones
// back.
bool PassService::HasUnclaimedLowerTier(const PassEntry& entry, std::int32_t passId, std::int32_t tierIndex,
                                        std::int32_t trackIndex, std::int32_t progress) const
{
    const auto* tiers = TiersOf(passId);
    if (!tiers)
        return false;
    // Lower means a smaller tier index. Only tiers already reached can block: with tiers 1 to 3
    // reached and only 1 claimed, a claim of 3 is held back by 2.
    return std::ranges::any_of(*tiers, [&](const PassTierConfig& tier) {
        return tier.TierIndex < tierIndex && tier.RequiredProgress <= progress &&
               FindReward(passId, tier.TierIndex, trackIndex) && !IsTierClaimed(entry, trackIndex, tier.TierIndex);
    });
}

PassClaimResult PassService::TryClaim(std::int32_t passId, std::int32_t tierIndex, std::int32_t trackIndex,
                                      std::vector<RandomBoxOpenResult>& boxResults)
{
    // Cleared before any check, so a refused claim leaves no boxes from an earlier call in the
    // caller's list.
    boxResults.clear();
    const auto* pass = FindPass(passId);
    const auto* row = FindReward(passId, tierIndex, trackIndex);
    if (!pass || !row)
        return PassClaimResult::NotFound;
    auto data = Data();
    const auto progress = ProgressOf(*pass, *data);
    auto& entry = GetPassEntry(*data, passId);
    if (IsTierClaimed(entry, trackIndex, tierIndex))
        return PassClaimResult::AlreadyClaimed;
    // Progress is tested before the track here, so a tier that is both out of reach and on a
    // closed track answers Locked, where ResolveTierState gives TrackLocked.
    if (progress < GetRequiredProgress(passId, tierIndex))
        return PassClaimResult::Locked;
    if (!IsTrackUnlocked(entry, passId, trackIndex))
        return PassClaimResult::TrackLocked;
    if (pass->RequireSequentialClaim && HasUnclaimedLowerTier(entry, passId, tierIndex, trackIndex, progress))
        return PassClaimResult::PreviousNotClaimed;

    const auto reward = *row;
    {
        // The reward and its mark land together: a quit between them would pay the tier twice.
        const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
        GrantReward(passId, reward, boxResults);
        // The entry is asked for again after the grant, because granting runs other services that
        // may work on the saved data too.
        MarkTierClaimed(GetPassEntry(*Data(), passId), trackIndex, tierIndex);
        Save();
    }
    // The batch has closed by now, so the dot and the listeners of the message see the tier as
    // claimed.
    RefreshRedDot(passId);
    _messageBroker.Publish(PassTierClaimedMessage{.PassId = passId, .TierIndex = tierIndex, .TrackIndex = trackIndex});
    // Last, because a reset wipes the mark just made. Listeners thus hear of the claim before they
    // hear of the new season.
    TryImmediateSeasonReset(passId);
    return PassClaimResult::Success;
}

bool PassService::GrantAtOnce(const PassTierRewardConfig& row, std::vector<RandomBoxOpenResult>& boxResults)
{
    // The first kind that matches wins: a row that names both a module and a box gives the module
    // only. Without a module service the answer is still true, so the row isn't paid as a plain
    // kind instead.
    if (row.ArkModuleId >= 1)
    {
        if (_arkModules)
            _arkModules->GrantModule(row.ArkModuleId);
        return true;
    }
    if (row.RandomBoxId >= 1)
    {
        RewardItem box;
        box.Amount = row.RewardAmount;
        box.RandomBoxId = row.RandomBoxId;
        // Opened into a list of its own and then appended, which keeps the boxes that earlier
        // tiers of the same TryClaimAll have put into boxResults.
        std::vector<RandomBoxOpenResult> opened;
        RewardGranterExtensions::TryGrantWithBoxResults(&_rewardGranter, box, opened);
        boxResults.insert(boxResults.end(), opened.begin(), opened.end());
        return true;
    }
    // A unit is given inside the claim, so that no later step (a popup's confirm, a quit) can lose it.
    if (row.UnitConfigId >= 1)
    {
        if (_units)
            _units->ClaimUnitReward(row.UnitConfigId);
        return true;
    }
    return false;
}

void PassService::GrantReward(std::int32_t passId, const PassTierRewardConfig& row,
                              std::vector<RandomBoxOpenResult>& boxResults)
{
    if (GrantAtOnce(row, boxResults))
        return;
    // Plain rewards of the Ark pass go through the substitutor, and what it answers is granted in
    // their place. Amounts below 1 aren't offered to it.
    if (passId == Contracts::ArkPassId && _arkSubstitutor && row.RewardAmount >= 1)
    {
        for (const auto& granted : _arkSubstitutor->Substitute({{row.RewardType, row.RewardAmount}}, nullptr))
            _rewardGranter.Grant(granted.Type, granted.Amount);
        return;
    }
    _rewardGranter.Grant(row.RewardType, row.RewardAmount);
}

void PassService::GrantBundle(std::int32_t passId, const RewardAmounts& bundle)
{
    // Empty when the claimed tiers gave only modules, boxes or units, which GrantAtOnce has
    // already handed out.
    if (bundle.empty())
        return;
    if (passId != Contracts::ArkPassId || !_arkSubstitutor)
    {
        _rewardGranter.GrantAll(bundle);
        return;
    }
    // The substitutor sees the whole bundle in one call, after the amounts of each kind were added
    // up, rather than tier by tier.
    std::vector<Contracts::ArkGrantedReward> rewards;
    for (const auto& [type, amount] : bundle)
        rewards.push_back({type, amount});
    RewardAmounts substituted;
    for (const auto& granted : _arkSubstitutor->Substitute(std::move(rewards), nullptr))
        substituted[granted.Type] = granted.Amount;
    _rewardGranter.GrantAll(substituted);
}

// Claims every reached and unclaimed reward of one track. RequireSequentialClaim needs no check
// here, since no reached tier is left behind.
PassClaimResult PassService::TryClaimAll(std::int32_t passId, std::int32_t trackIndex,
                                         std::vector<RandomBoxOpenResult>& boxResults)
{
    boxResults.clear();
    const auto* tiers = TiersOf(passId);
    if (!tiers)
        return PassClaimResult::NotFound;
    if (!IsTrackUnlocked(passId, trackIndex))
        return PassClaimResult::TrackLocked;

    // Taken once before the first grant, so rewards paid during the loop can't bring further tiers
    // into this claim.
    const auto progress = GetCurrentProgress(passId);
    // Opened before the loop because GrantAtOnce already pays inside it, while the marks come only
    // after the loop.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    RewardAmounts bundle;
    std::vector<std::int32_t> claimedTiers;
    for (const auto& tier : *tiers)
    {
        const auto* row = FindReward(passId, tier.TierIndex, trackIndex);
        if (!row || tier.RequiredProgress > progress ||
            IsTierClaimed(GetPassEntry(*Data(), passId), trackIndex, tier.TierIndex))
            continue;
        // Modules, boxes and units are paid here, tier by tier; plain kinds wait in the bundle.
        // Tiers of 100, 100 and 50 of one kind end as a single amount of 250.
        if (!GrantAtOnce(*row, boxResults))
            AccumulateReward(bundle, *row);
        claimedTiers.push_back(tier.TierIndex);
    }
    // Also the answer when the unclaimed tiers are simply not reached yet, or when the track has
    // no rewards.
    if (claimedTiers.empty())
        return PassClaimResult::AlreadyClaimed;

    GrantBundle(passId, bundle);
    for (auto tierIndex : claimedTiers)
    {
        // Each message follows the mark of its own tier; tiers later in the list are not marked
        // yet when a listener runs.
        MarkTierClaimed(GetPassEntry(*Data(), passId), trackIndex, tierIndex);
        _messageBroker.Publish(
            PassTierClaimedMessage{.PassId = passId, .TierIndex = tierIndex, .TrackIndex = trackIndex});
    }
    Save();
    RefreshRedDot(passId);
    // The batch is still open here, so a reset caused by this claim belongs to the same batch as
    // the claim.
    TryImmediateSeasonReset(passId);
    return PassClaimResult::Success;
}

bool PassService::TryClaimAllTracks(std::int32_t passId, std::vector<RandomBoxOpenResult>& boxResults)
{
    boxResults.clear();
    bool claimed = false;
    if (const auto* tracks = TracksOf(passId))
    {
        // A claim may reset the season, which leaves the track rows as they are.
        const auto trackRows = *tracks;
        for (const auto& track : trackRows)
        {
            // TryClaimAll clears the list it is given, so each track fills its own and the results
            // are joined afterwards.
            std::vector<RandomBoxOpenResult> opened;
            if (TryClaimAll(passId, track.TrackIndex, opened) != PassClaimResult::Success)
                continue;
            boxResults.insert(boxResults.end(), opened.begin(), opened.end());
            claimed = true;
        }
    }
    // The toast appears only if no track paid anything; one successful track is enough to suppress
    // it.
    if (!claimed)
        _toastService.Show(_localizationService.Get(LocalizationKeys::ToastPassNoClaimableReward), ToastSeconds);
    return claimed;
}

PassTrackUnlockResult PassService::TryUnlockTrack(std::int32_t passId, std::int32_t trackIndex)
{
    const auto* track = FindTrack(passId, trackIndex);
    if (!track)
        return PassTrackUnlockResult::NotFound;
    // A free track ends here too, as AlreadyUnlocked, before any gems are looked at.
    if (IsTrackUnlocked(passId, trackIndex))
        return PassTrackUnlockResult::AlreadyUnlocked;
    // Such a track can't be bought with gems; in this class only GrantTrackUnlock opens it.
    if (track->UnlockMethod == PassUnlockMethod::Iap)
        return PassTrackUnlockResult::RequiresIap;
    // A balance equal to the cost is enough: 500 gems buy a track that costs 500.
    if (_walletModel.Gem().Value() < track->GemCost)
    {
        if (_chargeNavigator)
            _chargeNavigator->ShowInsufficientGuide(ShopSectionKind::Gem);
        return PassTrackUnlockResult::InsufficientGem;
    }
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    _walletCommand.ExecuteCommand(SpendGemCommand{.Amount = track->GemCost});
    CommitTrackUnlock(passId, trackIndex);
    return PassTrackUnlockResult::Success;
}

// Adds the index without looking for it first. Both callers check IsTrackUnlocked before they
// call, which keeps the list free of duplicates.
void PassService::CommitTrackUnlock(std::int32_t passId, std::int32_t trackIndex)
{
    GetPassEntry(*Data(), passId).UnlockedTrackIndexes.push_back(trackIndex);
    Save();
    RefreshRedDot(passId);
    _messageBroker.Publish(PassTrackUnlockedMessage{.PassId = passId, .TrackIndex = trackIndex});
}

void PassService::GrantTrackUnlock(std::int32_t passId, std::int32_t trackIndex)
{
    // Takes no payment and doesn't ask how the track is meant to be opened. A repeated grant
    // changes nothing and publishes no message.
    if (FindTrack(passId, trackIndex) && !IsTrackUnlocked(passId, trackIndex))
        CommitTrackUnlock(passId, trackIndex);
}

std::optional<std::string> PassService::TryGetTrackIapProductId(std::int32_t passId, std::int32_t trackIndex) const
{
    const auto* track = FindTrack(passId, trackIndex);
    if (!track || track->UnlockMethod != PassUnlockMethod::Iap || track->IapProductId.empty())
        return std::nullopt;
    return track->IapProductId;
}

std::optional<std::int32_t> PassService::TryGetTrackGemCost(std::int32_t passId, std::int32_t trackIndex) const
{
    // Gives the price of a gem track whether or not it is already open; callers ask
    // IsTrackUnlocked for that.
    const auto* track = FindTrack(passId, trackIndex);
    if (!track || track->UnlockMethod != PassUnlockMethod::Gem)
        return std::nullopt;
    return track->GemCost;
}

void PassService::AddSeasonProgress(std::int32_t passId, std::int32_t amount)
{
    const auto* pass = FindPass(passId);
    if (amount <= 0 || !pass)
        return;
    // Season passes collect points whatever their progress type; a permanent pass does so only
    // when it is measured in mission points. For other passes the call does nothing.
    const bool counts =
        pass->ResetType == PassResetType::Season ||
        (pass->ResetType == PassResetType::Permanent && pass->ProgressType == PassProgressType::MissionPoint);
    if (!counts)
        return;
    auto& points = GetPassEntry(*Data(), passId).Points;
    // Points stop at the 32-bit limit: 2147483600 plus 100 gives 2147483647.
    points = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{points} + amount, std::numeric_limits<std::int32_t>::max()));
    Save();
    RefreshRedDot(passId);
}

bool PassService::CheckSeasonReset(std::int32_t passId)
{
    const auto* pass = FindPass(passId);
    // The Ark pass has no timer here, even if its config names a season.
    if (passId == Contracts::ArkPassId || !pass || pass->ResetType != PassResetType::Season)
        return false;
    const auto now = _timeService.DateTimeUtcNow();
    auto& entry = GetPassEntry(*Data(), passId);
    const auto start = ParseSeasonStart(entry.SeasonStartUtc);
    // The first check, or an unreadable start, begins the season now. Points and claims are kept,
    // and the answer is false because nothing was reset.
    if (!start)
    {
        entry.SeasonStartUtc = now.ToIsoString();
        Save();
        return false;
    }
    const double elapsed = (now - *start).TotalDays();
    // A duration below 1 means that the timer never ends the season, and this also keeps the
    // division below from dividing by zero. A start that lies in the future gives a negative
    // elapsed time and waits as well.
    if (pass->SeasonDurationDays < 1 || elapsed < pass->SeasonDurationDays)
        return false;
    // Whole seasons passed, rounded down. With 28-day seasons and 60 days elapsed this is 2, so
    // the new start lies 56 days after the old one and the new season is already 4 days old.
    const auto cycles = static_cast<std::int32_t>(elapsed / pass->SeasonDurationDays);
    // What is left is paid with the reset that clears the claims, or not at all.
    const BatchScope batch = DataPersistGateExtensions::BeginBatchOrEmpty(_persistGate);
    // Must come before the reset, which clears the points, open tracks and claims that decide what
    // is still owed.
    if (pass->AutoGrantUnclaimedOnReset)
        GrantUnclaimedOnReset(*pass);
    ResetSeasonState(passId, start->AddDays(static_cast<double>(cycles) * pass->SeasonDurationDays), cycles);
    return true;
}

void PassService::GrantUnclaimedOnReset(const PassConfig& pass)
{
    const auto* tiers = TiersOf(pass.PassId);
    const auto* tracks = TracksOf(pass.PassId);
    auto provider = _providers.find(pass.ProgressType);
    // A missing or null provider means nothing is paid, whereas ProgressOf would count it as 0 and
    // still reach tiers that require nothing.
    if (!tiers || !tracks || provider == _providers.end() || !provider->second)
        return;
    auto data = Data();
    const auto progress = provider->second->GetCurrentProgress(pass, *data);
    const auto& entry = GetPassEntry(*data, pass.PassId);
    RewardAmounts bundle;
    // Boxes are opened and their contents granted, but the results go nowhere, as this reset has
    // no caller waiting to show them.
    std::vector<RandomBoxOpenResult> dropped;
    for (const auto& track : *tracks)
    {
        if (!IsTrackUnlocked(entry, pass.PassId, track.TrackIndex))
            continue;
        for (const auto& tier : *tiers)
        {
            const auto* row = FindReward(pass.PassId, tier.TierIndex, track.TrackIndex);
            if (!row || tier.RequiredProgress > progress || IsTierClaimed(entry, track.TrackIndex, tier.TierIndex))
                continue;
            // Nothing is marked as claimed, since CheckSeasonReset clears all marks right after
            // this.
            if (!GrantAtOnce(*row, dropped))
                AccumulateReward(bundle, *row);
        }
    }
    GrantBundle(pass.PassId, bundle);
}

void PassService::ResetSeasonState(std::int32_t passId, const Engine::DateTime& newStart, std::int32_t cycles)
{
    auto& entry = GetPassEntry(*Data(), passId);
    // Only the stored points go back to 0. Progress measured elsewhere, such as the wave sum, is
    // not touched by a reset.
    entry.Points = 0;
    entry.ClaimedTiersByTrack.clear();
    // Tracks opened with gems or by a purchase last for one season and close here.
    entry.UnlockedTrackIndexes.clear();
    entry.SeasonStartUtc = newStart.WithKind(Engine::DateTimeKind::Utc).ToIsoString();
    // Seasons that passed unseen are counted too: a reset after two cycles moves index 3 to 5.
    entry.SeasonIndex += cycles;
    const auto seasonIndex = entry.SeasonIndex;
    Save();
    RefreshRedDot(passId);
    _messageBroker.Publish(PassSeasonResetMessage{.PassId = passId, .NewSeasonIndex = seasonIndex});
}

// Asks for every reward row of the pass on every track, closed ones included, so an unopened track
// with rewards holds back the early restart. A pass with no reward rows is never fully claimed.
bool PassService::IsFullyClaimed(const PassEntry& entry, std::int32_t passId) const
{
    bool any = false;
    for (const auto& [key, row] : _rewardLookup)
    {
        if (std::get<0>(key) != passId)
            continue;
        any = true;
        if (!IsTierClaimed(entry, row.TrackIndex, row.TierIndex))
            return false;
    }
    return any;
}

void PassService::TryImmediateSeasonReset(std::int32_t passId)
{
    const auto* pass = FindPass(passId);
    if (passId == Contracts::ArkPassId || !pass || pass->ResetType != PassResetType::Season)
        return;
    // The new season starts at this moment, not on the old grid, and later timer resets count from
    // here. Nothing is left to pay out, as every reward has been claimed.
    if (IsFullyClaimed(GetPassEntry(*Data(), passId), passId))
        ResetSeasonState(passId, _timeService.DateTimeUtcNow(), 1);
}

// Restarts a season pass at once, without paying unclaimed rewards. Unlike the timer, it also
// accepts the Ark pass.
void PassService::ForceSeasonReset(std::int32_t passId)
{
    const auto* pass = FindPass(passId);
    if (pass && pass->ResetType == PassResetType::Season)
        ResetSeasonState(passId, _timeService.DateTimeUtcNow(), 1);
}

std::optional<Engine::TimeSpan> PassService::TryGetSeasonRemaining(std::int32_t passId) const
{
    const auto* pass = FindPass(passId);
    if (passId == Contracts::ArkPassId || !pass || pass->ResetType != PassResetType::Season)
        return std::nullopt;
    auto data = Data();
    const auto start = ParseSeasonStart(GetPassEntry(*data, passId).SeasonStartUtc);
    // No start is written here; until CheckSeasonReset has set one, there is no remaining time to
    // give.
    if (!start)
        return std::nullopt;
    const auto remaining = start->AddDays(pass->SeasonDurationDays) - _timeService.DateTimeUtcNow();
    // A season that has run out shows zero until it is reset: of 28 days, 10 elapsed leave 18, and
    // 30 elapsed leave 0 rather than minus 2.
    return remaining < Engine::TimeSpan::Zero() ? Engine::TimeSpan::Zero() : remaining;
}

// Uses the same state rule as GetTiers, so the dot agrees with the tier list. Sequential claiming
// needs no test: a tier it holds back implies a lower one on that track that can be claimed.
bool PassService::HasAnyClaimable(std::int32_t passId) const
{
    const auto* tiers = TiersOf(passId);
    const auto* tracks = TracksOf(passId);
    if (!tiers || !tracks)
        return false;
    auto data = Data();
    const auto progress = GetCurrentProgress(passId);
    const auto& entry = GetPassEntry(*data, passId);
    for (const auto& tier : *tiers)
        for (const auto& track : *tracks)
            if (FindReward(passId, tier.TierIndex, track.TrackIndex) &&
                ResolveTierState(entry, passId, tier, track.TrackIndex, progress) == PassTierState::Claimable)
                return true;
    return false;
}

bool PassService::IsHordeUnlocked() const
{
    // Looked up at each call rather than passed in at construction. A service that is missing or
    // null counts as locked.
    auto horde = Tavrik::Services::MainInstaller::TryResolve<IHordeService>();
    return horde && *horde && (*horde)->IsUnlocked();
}

void PassService::SetDot(const std::string& path, bool on)
{
    _redDotService.SetLeafValue(path, on ? 1 : 0);
}

void PassService::RefreshRedDot(std::int32_t passId)
{
    namespace Paths = Contracts::RedDotPaths;
    // This pass gets no dot from here, neither set nor cleared.
    if (passId == Contracts::NewbiePassId)
        return;
    const bool claimable = HasAnyClaimable(passId);
    if (passId == Contracts::ArkPassId)
    {
        SetDot(std::string(Paths::Lobby_Ark_Shop_Pass), claimable);
        return;
    }
    if (passId == Contracts::HordePassId)
    {
        // Two dots for one pass: the first follows the claims alone, the second also needs the
        // mode to be unlocked.
        SetDot(std::string(Paths::Lobby_Horde_Pass), claimable);
        SetDot(Paths::PassNode(passId), claimable && IsHordeUnlocked());
        return;
    }
    SetDot(Paths::PassNode(passId), claimable);
}

} // namespace Quellmark
