#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/ILuckyMinionQuestService.h"

#include <string_view>

namespace Quellmark {

class ILuckyMinionEventService;
struct AdWatchedMessage;
struct EnemyDiedMessage;
struct GemChangedMessage;
struct GoldChangedMessage;
struct LuckyMinionProgressData;
struct LuckyMinionQuestEntry;
struct LuckyMinionSpinMessage;
struct SkillGachaPulledMessage;
struct StageRewardsGrantedMessage;

// What the quest service is given; a missing one is an ArgumentNullError that names it.
struct LuckyMinionQuestServiceDependencies
{
    const Tavrik::DataExtensions::IConfigsProvider* ConfigsProvider = nullptr;
    Tavrik::Services::IDataService* DataService = nullptr;
    ILuckyMinionEventService* LuckyMinionService = nullptr;
    Contracts::IToastService* ToastService = nullptr;
    const ILocalizationService* LocalizationService = nullptr;
    Contracts::IRedDotService* RedDotService = nullptr;
    Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
    const Tavrik::Services::ITimeService* TimeService = nullptr;
};

// Counts the event's quests from the game's messages while the event runs: each kind advances its
// current step, the first one not yet claimed. A cumulative step keeps counting past its goal and hands
// its total to the next step when claimed. A run's kills are only counted once its stage rewards are
// granted, and are lost with a run that never gets that far.
class LuckyMinionQuestService final : public Contracts::ILuckyMinionQuestService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionQuestService> Declared{"Quellmark.LuckyMinion",
                                                                                         "LuckyMinionQuestService"};
    static constexpr std::string_view DateFormat = "yyyy-MM-dd";
    static constexpr float ToastDuration = 1.0f;

    explicit LuckyMinionQuestService(const LuckyMinionQuestServiceDependencies& dependencies);
    ~LuckyMinionQuestService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void Initialize() override;
    void Dispose() override;
    std::vector<Contracts::LuckyMinionQuestSnapshot> GetQuests() const override;
    bool TryClaim(std::int32_t questId) override;
    std::optional<std::int32_t> TryClaimAll() override;
    bool HasClaimable() const override;
    void CheckDailyReset() override;

private:
    LuckyMinionProgressData& Record() const;
    void Save() const;
    const LuckyMinionQuestConfig* CurrentStep(LuckyMinionQuestType kind) const;
    bool IsClaimable(const LuckyMinionQuestConfig& row) const;
    // Marks the step claimed and carries a cumulative total into the kind's next step.
    void MarkAndCarry(const LuckyMinionQuestConfig& row);
    // True when the progress changed.
    bool Advance(LuckyMinionQuestType kind, std::int32_t amount);
    void AddProgress(LuckyMinionQuestType kind, std::int32_t amount);
    void RefreshRedDot();
    void Toast(std::string_view key) const;

    void OnSpin(const LuckyMinionSpinMessage& message);
    void OnGoldChanged(const GoldChangedMessage& message);
    void OnGemChanged(const GemChangedMessage& message);
    void OnSkillGachaPulled(const SkillGachaPulledMessage& message);
    void OnAdWatched(const AdWatchedMessage& message);
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnStageRewardsGranted(const StageRewardsGrantedMessage& message);

    Engine::LifetimeToken _lifetime;
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    Tavrik::Services::IDataService& _data;
    ILuckyMinionEventService& _event;
    Contracts::IToastService& _toasts;
    const ILocalizationService& _localization;
    Contracts::IRedDotService& _redDots;
    Tavrik::Services::IMessageBrokerService& _broker;
    const Tavrik::Services::ITimeService& _time;

    std::vector<LuckyMinionQuestConfig> _quests;
    std::int32_t _pendingMonsterKills = 0;
    bool _subscribed = false;
};

} // namespace Quellmark
