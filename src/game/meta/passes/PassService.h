#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IPassService.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/rewards/RewardGranter.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace Quellmark {

class WalletModel;
struct PassEntry;

namespace Contracts {
class IArkRewardSubstitutor;
class ICurrencyChargeNavigator;
} // namespace Contracts

using PassProgressProviders = std::map<PassProgressType, std::shared_ptr<const Contracts::IPassProgressProvider>>;

// The rows of the four pass tables.
struct PassTables
{
    std::vector<PassConfig> Passes;
    std::vector<PassTierConfig> Tiers;
    std::vector<PassTrackConfig> Tracks;
    std::vector<PassTierRewardConfig> Rewards;
};

// Keeps every pass in the "pass" record: progress measured by the pass's provider, the tiers claimed
// on each track, the tracks opened for gems or by a purchase, and the seasons of season passes, which
// restart on their timer (on the grid that the first season set) or at once when everything is claimed.
// The record is asked of the data service at every access, never kept.
class PassService final : public Contracts::IPassService
{
public:
    // The charge navigator, the Ark services and the unit collection may be absent: without them the gem
    // shortfall opens no guide, Ark modules and unit rewards are not granted, and Ark pass currencies go
    // out as they are.
    PassService(PassTables tables, PassProgressProviders providers, IRewardGranter& rewardGranter,
                Tavrik::Services::Commands::ICommandService<WalletModel>& walletCommand, IWalletModel& walletModel,
                Tavrik::Services::IDataService& dataService, const Tavrik::Services::ITimeService& timeService,
                Contracts::IRedDotService& redDotService, Contracts::IToastService& toastService,
                const ILocalizationService& localizationService, Tavrik::Services::IMessageBrokerService& messageBroker,
                Contracts::ICurrencyChargeNavigator* chargeNavigator, Contracts::IArkModuleService* arkModules,
                Contracts::IArkRewardSubstitutor* arkSubstitutor, IUnitCollectionService* units,
                IDataPersistGate* persistGate = nullptr);

    void Initialize() override;
    const std::vector<std::int32_t>& GetPassIds() const override { return _passIds; }
    std::int32_t GetCurrentProgress(std::int32_t passId) const override;
    std::vector<PassTierSnapshot> GetTiers(std::int32_t passId) const override;
    bool IsTrackUnlocked(std::int32_t passId, std::int32_t trackIndex) const override;
    PassClaimResult TryClaim(std::int32_t passId, std::int32_t tierIndex, std::int32_t trackIndex,
                             std::vector<RandomBoxOpenResult>& boxResults) override;
    PassClaimResult TryClaimAll(std::int32_t passId, std::int32_t trackIndex,
                                std::vector<RandomBoxOpenResult>& boxResults) override;
    bool TryClaimAllTracks(std::int32_t passId, std::vector<RandomBoxOpenResult>& boxResults) override;
    PassTrackUnlockResult TryUnlockTrack(std::int32_t passId, std::int32_t trackIndex) override;
    void AddSeasonProgress(std::int32_t passId, std::int32_t amount) override;
    bool CheckSeasonReset(std::int32_t passId) override;
    void ForceSeasonReset(std::int32_t passId) override;
    void RefreshRedDot(std::int32_t passId) override;
    bool HasAnyClaimable(std::int32_t passId) const override;
    std::optional<Engine::TimeSpan> TryGetSeasonRemaining(std::int32_t passId) const override;
    void GrantTrackUnlock(std::int32_t passId, std::int32_t trackIndex) override;
    std::optional<std::string> TryGetTrackIapProductId(std::int32_t passId, std::int32_t trackIndex) const override;
    std::optional<std::int32_t> TryGetTrackGemCost(std::int32_t passId, std::int32_t trackIndex) const override;

private:
    using RewardKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

    void BuildIndexes(PassTables tables);
    std::shared_ptr<PassProgressData> Data() const;
    PassEntry& GetPassEntry(PassProgressData& data, std::int32_t passId) const;
    void Save();
    const PassConfig* FindPass(std::int32_t passId) const;
    const PassTrackConfig* FindTrack(std::int32_t passId, std::int32_t trackIndex) const;
    const PassTierRewardConfig* FindReward(std::int32_t passId, std::int32_t tierIndex, std::int32_t trackIndex) const;
    const std::vector<PassTierConfig>* TiersOf(std::int32_t passId) const;
    const std::vector<PassTrackConfig>* TracksOf(std::int32_t passId) const;
    std::int32_t GetRequiredProgress(std::int32_t passId, std::int32_t tierIndex) const;
    std::int32_t ProgressOf(const PassConfig& pass, const PassProgressData& data) const;
    bool IsTrackUnlocked(const PassEntry& entry, std::int32_t passId, std::int32_t trackIndex) const;
    PassTierState ResolveTierState(const PassEntry& entry, std::int32_t passId, const PassTierConfig& tier,
                                   std::int32_t trackIndex, std::int32_t progress) const;
    bool HasUnclaimedLowerTier(const PassEntry& entry, std::int32_t passId, std::int32_t tierIndex,
                               std::int32_t trackIndex, std::int32_t progress) const;
    bool IsFullyClaimed(const PassEntry& entry, std::int32_t passId) const;
    // Grants what a row gives at once; plain kinds of the bundle go through GrantBundle.
    void GrantReward(std::int32_t passId, const PassTierRewardConfig& row,
                     std::vector<RandomBoxOpenResult>& boxResults);
    // Grants a module, a box or units at once and answers true; false leaves a plain kind to a bundle.
    bool GrantAtOnce(const PassTierRewardConfig& row, std::vector<RandomBoxOpenResult>& boxResults);
    void GrantBundle(std::int32_t passId, const RewardAmounts& bundle);
    void CommitTrackUnlock(std::int32_t passId, std::int32_t trackIndex);
    void GrantUnclaimedOnReset(const PassConfig& pass);
    void ResetSeasonState(std::int32_t passId, const Engine::DateTime& newStart, std::int32_t cycles);
    void TryImmediateSeasonReset(std::int32_t passId);
    bool IsHordeUnlocked() const;
    void SetDot(const std::string& path, bool on);

    Tavrik::Services::IDataService& _dataService;
    IRewardGranter& _rewardGranter;
    Tavrik::Services::Commands::ICommandService<WalletModel>& _walletCommand;
    IWalletModel& _walletModel;
    const Tavrik::Services::ITimeService& _timeService;
    Contracts::IRedDotService& _redDotService;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localizationService;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::ICurrencyChargeNavigator* _chargeNavigator;
    Contracts::IArkModuleService* _arkModules;
    Contracts::IArkRewardSubstitutor* _arkSubstitutor;
    IUnitCollectionService* _units;
    // Without it a claim's grants and its mark, or a spend and what it buys, are written one by one.
    IDataPersistGate* _persistGate;

    std::vector<std::int32_t> _passIds;
    std::map<std::int32_t, PassConfig> _passById;
    std::map<std::int32_t, std::vector<PassTierConfig>> _tiersByPass;
    std::map<std::int32_t, std::vector<PassTrackConfig>> _tracksByPass;
    std::map<RewardKey, PassTierRewardConfig> _rewardLookup;
    PassProgressProviders _providers;
};

} // namespace Quellmark
