#pragma once

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/contracts/IHordeService.h"
#include "game/modes/horde/HordeRecordStore.h"

#include <memory>
#include <string_view>

namespace Quellmark {
class ArkWalletModel;
class WalletModel;
struct HordeProgressData;
struct HordeRunEndedMessage;
struct LevelUpMessage;
namespace Contracts {
class IPassService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

class IHordeSeasonService;
class IHordeServerGateway;

struct HordeServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    IWalletModel* WalletModel = nullptr;
    Tavrik::Services::Commands::ICommandService<Quellmark::WalletModel>* WalletCommandService = nullptr;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>* ArkWalletCommandService = nullptr;
    IUserProfileModel* UserProfile = nullptr;
    // Without the passes an entry earns no pass progress.
    Contracts::IPassService* PassService = nullptr;
    IHordeSeasonService* SeasonService = nullptr;
    IHordeServerGateway* ServerGateway = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    const Contracts::IProfileCosmeticService* ProfileCosmeticService = nullptr;
    const Contracts::ISkinEquipService* SkinEquipService = nullptr;
    const ISkillCollectionService* SkillCollectionService = nullptr;
    // Without it a claim's grants and its mark are written one by one.
    IDataPersistGate* PersistGate = nullptr;
    // Without it a score goes out without its pending record being stored on the server first.
    Server::IServerSaveSyncService* SaveSync = nullptr;
};

// The Horde mode's outgame rules. The theme of the day turns at 00:00 UTC; each theme has a ladder of
// difficulties, opened one by one by claiming the clear slot of the one below; the best progress of
// each difficulty opens its reward slots. The daily challenges refill at 00:00 UTC (extra ones carry
// over), more can be bought with gems at a rising price, and each run spends one. Every finished run
// records its progress and score and submits the score to the weekly ranking. The highest score not yet
// taken is kept as pending, under an id of its own, in the run's own write, reaches the server's copy of
// the record before it goes out, and waits until the server takes it or refuses it.
class HordeService final : public IHordeService, public std::enable_shared_from_this<HordeService>
{
public:
    static constexpr std::string_view UtcDateFormat = "yyyy-MM-dd";
    static constexpr std::int32_t MaxPurchaseQuantity = 99;
    // The score call's one answer that took nothing: a score beyond what a run can make.
    static constexpr std::int32_t ServerCodeScoreRefused = 400;
    static constexpr float ToastDuration = HordeRecordStore::ToastDuration;

    explicit HordeService(const HordeServiceDependencies& dependencies);
    ~HordeService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
    void Dispose();

    bool IsUnlocked() const override;
    HordeThemeConfig GetTodayTheme() const override;
    bool IsTodayTheme(std::int32_t themeId) const override;
    std::int32_t GetSecondsUntilNextTheme() const override;
    std::int32_t GetCurrentDifficulty(std::int32_t themeId) const override;
    std::int32_t GetMaxProgress(std::int32_t themeId, std::int32_t difficulty) const override;
    std::int64_t GetHighScore(std::int32_t themeId, std::int32_t difficulty) const override;
    bool IsNewRecord(std::int32_t themeId, std::int32_t difficulty, std::int64_t score) const override;
    std::vector<HordeRewardSlotStatus> GetRewardSlotStatuses(std::int32_t themeId,
                                                             std::int32_t difficulty) const override;
    bool HasClaimableReward(std::int32_t themeId, std::int32_t difficulty) const override;
    HordeClaimResult TryClaimAvailableRewards(std::int32_t themeId, std::int32_t difficulty) override;
    RewardAmounts GrantRunEndRewards(std::int32_t difficulty, std::int32_t clearedWaves) override;
    std::int32_t GetRemainingChallengeCount() override;
    std::int32_t AddTickets(std::int32_t amount) override;
    std::int32_t GetTodayPurchasedCount() override;
    std::int32_t GetNextChallengePurchaseGemCost() override;
    std::int32_t GetChallengePurchaseGemCost(std::int32_t quantity) override;
    std::int32_t GetMaxPurchasableChallengeCount() override;
    bool TryPurchaseChallenge(std::int32_t quantity) override;
    bool TryConfirmEntry() override;
    void RetryPendingScoreSubmit() override;
    void RefreshRedDots() override;

    // The save sync through which its pending score reaches the server before it is sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

    // Whether a score submission is waiting for the server.
    bool IsSubmittingScore() const { return _isSubmittingScore; }

private:
    std::int32_t ClampToExistingStage(std::int32_t themeId, std::int32_t saved) const;
    std::vector<HordeWaveRewardConfig> SelectRewardRows(std::int32_t themeId, std::int32_t difficulty) const;
    HordeProgressData& GetFreshDailyState();
    // True when the kind went to the wallet or to the Horde tickets.
    bool GrantCurrency(StageRewardType type, std::int32_t amount);
    void PromoteDifficulty(std::int32_t themeId, std::int32_t difficulty);
    void OnRunEnded(const HordeRunEndedMessage& message);
    void OnLevelUp(const LevelUpMessage& message);
    // Sends the pending score; a first attempt tells the player when it fails.
    Engine::Task<> SubmitRunScoreAsync(bool isRetry);
    // Keeps `score` as the one to send, under a new id, when it is higher than the pending one or none waits.
    void StorePendingScore(std::int64_t score);
    bool HasPendingScore() const;

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    HordeRecordStore _records;
    const Tavrik::Services::ITimeService& _time;
    Tavrik::Services::IMessageBrokerService& _broker;
    IWalletModel& _wallet;
    Tavrik::Services::Commands::ICommandService<Quellmark::WalletModel>& _walletCommands;
    Tavrik::Services::Commands::ICommandService<ArkWalletModel>& _arkWalletCommands;
    IUserProfileModel& _userProfile;
    Contracts::IPassService& _pass;
    IHordeSeasonService& _season;
    IHordeServerGateway& _gateway;
    Contracts::IRedDotService& _redDots;
    const Contracts::IProfileCosmeticService& _cosmetics;
    const Contracts::ISkinEquipService& _skins;
    const ISkillCollectionService& _skillCollection;
    IDataPersistGate* _persistGate;
    Server::IServerSaveSyncService* _sync;
    Engine::LifetimeToken _lifetime;
    std::int32_t _runStartedThemeId = 0;
    bool _isSubmittingScore = false;
    bool _disposed = false;
};

} // namespace Quellmark::Modes
