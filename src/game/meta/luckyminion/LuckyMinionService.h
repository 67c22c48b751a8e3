#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/meta/luckyminion/ILuckyMinionEventService.h"
#include "game/meta/luckyminion/LuckyMinionRoulette.h"

#include <memory>
#include <string_view>

namespace Engine {
class IPreferences;
}

namespace Quellmark {

class ILocalNotificationGateway;
class LuckyMinionTicketReminder;
struct LuckyMinionPendingRecord;
struct LuckyMinionProgressData;

// What the event service is given; a missing one is an ArgumentNullError that names it. The persist gate
// alone may be absent, and then a spin's writes are not batched.
struct LuckyMinionServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    IRewardGranter* RewardGranter = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
    Tavrik::Services::IRngService* Rng = nullptr;
    Server::IServerService* ServerService = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    IDataPersistGate* PersistGate = nullptr;
    IUserProfileModel* UserProfile = nullptr;
    ILocalNotificationGateway* NotificationGateway = nullptr;
    Engine::IPreferences* Preferences = nullptr;
    // May be absent: a spin's wins then go out without waiting for the spin to reach the server.
    Server::IServerSaveSyncService* SaveSync = nullptr;
};

// Keeps the event in the "luckyminion" record, asked of the data service at every access and shared with
// the quests and the ticket shop. A season changes only at start-up, when the first event row carries a
// new season number: the tickets, spins, milestones, quests and purchases of the last one are wiped.
// Spins decide everything at once inside one write batch, which also keeps their wins as pending records;
// the wins go to the server once the spin is stored there, without being awaited, and whichever successful
// answer comes last becomes the cached record list. A start sends the wins that a game cut off left pending.
class LuckyMinionService final : public ILuckyMinionEventService,
                                 public std::enable_shared_from_this<LuckyMinionService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionService> Declared{"Quellmark.LuckyMinion",
                                                                                    "LuckyMinionService"};
    static constexpr bool EventEnabled = true;
    static constexpr std::string_view SkipAnimationPrefsKey = "LuckyMinion_SkipAnimation";
    static constexpr float ToastDuration = 1.0f;
    // The record call's one answer that kept nothing: a win the server refuses to keep.
    static constexpr std::int32_t RecordRefusedCode = 400;

    explicit LuckyMinionService(const LuckyMinionServiceDependencies& dependencies);
    ~LuckyMinionService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void Initialize() override;
    bool IsEventActive() const override;
    std::int32_t UnlockPlayerLevel() const override;
    bool IsUnlocked() const override;
    std::int32_t SeasonNumber() const override;
    Engine::TimeSpan RemainingTime() const override;
    std::int32_t Tickets() const override;
    std::int32_t SeasonTotalSpins() const override;
    std::int32_t GuaranteedProgress() const override;
    std::int32_t GuaranteedThreshold() const override;
    std::int32_t RemainingSpinsForGuaranteed() const override;
    std::int32_t SpinTicketCost() const override;
    std::int32_t MultiSpinCount() const override;
    const std::vector<LuckyMinionSlotConfig>& GetSlots() const override { return _roulette.Slots(); }
    LuckyMinionSlotConfig GetJackpotSlot() const override { return _roulette.JackpotSlot(); }
    std::optional<LuckyMinionSpinOutcome> TrySpin(std::int32_t count) override;
    std::vector<LuckyMinionProgressRewardSnapshot> GetProgressRewards() const override;
    std::optional<LuckyMinionProgressClaim> TryClaimProgressReward(std::int32_t rewardId) override;
    std::optional<LuckyMinionProgressClaim> TryClaimAllProgressRewards() override;
    void AddTickets(std::int32_t amount) override;
    Engine::Task<std::vector<Server::LuckyminionRecordData>> GetRecordListAsync(Engine::CancellationToken cancellation,
                                                                                bool notifyFailure) override;
    const std::vector<Server::LuckyminionRecordData>& CachedRecords() const override { return _cachedRecords; }
    bool HasSeenTutorialThisSeason() const override;
    void MarkTutorialSeen() override;
    bool IsSkipAnimationEnabled() const override;
    void SetSkipAnimationEnabled(bool enabled) override;

    std::int32_t RecordListCount() const;

    // The save sync through which its claims reach the server before they are sent; none only where
    // it was made without one.
    Server::IServerSaveSyncService* SaveSync() const { return _sync; }

private:
    // A jackpot record drawn inside the spin's batch, kept in the record before the batch ends.
    struct PendingRecord
    {
        std::string ItemId;
        std::int32_t ItemCount = 0;
        std::int32_t SelectCount = 0;
    };

    void LoadConfigs();
    void ApplySeasonReset();
    void PayPendingGuaranteedRewards();
    LuckyMinionProgressData& Record() const;
    void Save() const;
    LuckyMinionGuaranteedGrant GrantGuaranteedReward(std::vector<PendingRecord>& records);
    void GrantMilestone(const LuckyMinionProgressRewardConfig& row, RewardAmounts& granted,
                        std::vector<LuckyMinionBoxGrant>& boxGrants);
    // True for no box; a box only when the box service would open it.
    static bool CanOpenBoxOf(std::int32_t randomBoxId);
    std::vector<RandomBoxOpenResult> OpenBoxes(std::int32_t randomBoxId, std::int32_t amount);
    void ReplanTicketReminder();
    void RefreshRedDots();
    void RefreshUnlockGate();
    void OnLevelChanged(const std::int32_t& previous, const std::int32_t& current);
    // Keeps the wins in the record, to be saved with the spin that drew them; answers their ids.
    std::vector<std::string> KeepPending(const std::vector<PendingRecord>& records);
    // Sends the kept wins of these ids once the record is on the server (at once when it is known to be).
    Engine::Task<> SendPendingAsync(std::vector<std::string> ids, bool stored);
    Engine::Task<> SendRecordAsync(LuckyMinionPendingRecord record);
    void StoreRecords(const std::vector<Server::LuckyminionRecordData>& records);
    void Toast(std::string_view key) const;
    static std::string ItemIdOf(const LuckyMinionSlotConfig& slot);

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _data;
    IRewardGranter& _rewardGranter;
    const Tavrik::Services::ITimeService& _time;
    Tavrik::Services::IRngService& _rng;
    Server::IServerService& _server;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService& _redDots;
    Tavrik::Services::IMessageBrokerService& _broker;
    IDataPersistGate* _persistGate;
    IUserProfileModel& _profile;
    Engine::IPreferences& _preferences;
    Server::IServerSaveSyncService* _sync;
    std::unique_ptr<LuckyMinionTicketReminder> _reminder;

    LuckyMinionEventConfig _eventConfig;
    bool _hasEventConfig = false;
    Engine::DateTime _startUtc;
    Engine::DateTime _endUtc;
    LuckyMinionRoulette _roulette;
    std::vector<LuckyMinionProgressRewardConfig> _progressRewards;
    std::vector<Server::LuckyminionRecordData> _cachedRecords;
    bool _observingLevel = false;
};

} // namespace Quellmark
