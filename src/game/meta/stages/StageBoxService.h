#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IStageBoxService.h"
#include "game/data/configs/StageConfigs.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Quellmark {

struct BossWaveClearedMessage;
struct StageBoxData;

// Drops stage boxes when a boss wave of a normal run is cleared, by the wave's drop row and within a
// daily limit, and keeps what the current run dropped until the game-over flow takes it.
class StageBoxService final : public Contracts::IStageBoxService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<StageBoxService> Declared{"Quellmark", "StageBoxService"};
    static constexpr std::int32_t FallbackDailyLimit = 5;
    static constexpr std::int32_t ChanceResolution = 10000;

    // A drop row whose box has no random box row never drops.
    StageBoxService(const Tavrik::DataExtensions::IConfigsProvider* configs,
                    Tavrik::Services::IDataService& dataService, const Tavrik::Services::ITimeService& time,
                    Tavrik::Services::IRngService& rng, Tavrik::Services::IMessageBrokerService& messageBroker,
                    const ILocalizationService& localization, Contracts::IToastService& toastService);
    ~StageBoxService() override;

    std::int32_t DailyLimit() const override { return _dailyLimit; }
    std::int32_t DailyAcquiredCount() override;
    std::optional<std::int32_t> TryGetStageBoxId(std::int32_t stageId) const override;
    Contracts::StageBoxRunResults TryConsumeRunResults() override;

    // The drop threshold out of ChanceResolution for a chance in percent, rounded half to even.
    static std::int32_t ChanceThreshold(float chancePercent);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnBossWaveCleared(const BossWaveClearedMessage& message);
    bool IsSpecialModeRunning() const;
    void ApplyDayChange();
    void GrantBoxes(std::int32_t boxId, std::int32_t requestedCount);

    Engine::LifetimeToken _lifetime;
    Tavrik::Services::IDataService& _dataService;
    const Tavrik::Services::ITimeService& _time;
    Tavrik::Services::IRngService& _rng;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const ILocalizationService& _localization;
    Contracts::IToastService& _toastService;
    std::shared_ptr<StageBoxData> _data;
    std::int32_t _dailyLimit = FallbackDailyLimit;
    std::map<std::pair<std::int32_t, std::int32_t>, StageBoxDropConfig> _drops;
    std::unordered_map<std::int32_t, std::int32_t> _stageBoxIds;
    std::vector<RandomBoxOpenResult> _runResults;
    std::int32_t _runBoxId = 0;
};

} // namespace Quellmark
