#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IStageService.h"

#include <memory>
#include <unordered_map>

namespace Quellmark {

struct PlayerProgressData;

// Owns the normal mode's stages: the catalogue built once from the stage rows, and in the shared
// progress record the selection, the unlocks, the best waves, the clears and the marks of newly
// unlocked stages with their red dots. Every change saves the whole record.
class StageService final : public Contracts::IStageService
{
public:
    // Without a config table the catalogue is empty. The red-dot tree is required.
    StageService(const Tavrik::DataExtensions::IConfigsProvider* configs, Tavrik::Services::IDataService& dataService,
                 Contracts::IToastService& toastService, const ILocalizationService& localization,
                 Tavrik::Services::IMessageBrokerService& messageBroker, Contracts::IRedDotService* redDotService);

    std::int32_t SelectedStageId() const override;
    std::int32_t GetHighestWaveForStage(std::int32_t stageId) const override;
    std::int32_t GetHighestWaveForSelected() const override;
    Contracts::StageButtonState GetState(std::int32_t stageId) const override;
    const std::vector<std::int32_t>& GetCatalogStageIds() const override { return _catalogIds; }
    std::optional<StageConfig> TryGetStageConfig(std::int32_t stageId) const override;
    void HandleStageButtonClicked(std::int32_t stageId) override;
    bool TrySelect(std::int32_t stageId) override;
    bool TryUnlockNextStage(std::int32_t stageId) override;
    std::int32_t GetUnlockNextStageWave(std::int32_t stageId) const override;
    bool TryUnlockNextStageByWave(std::int32_t stageId, std::int32_t waveReached) override;
    const std::vector<std::int32_t>& GetNewlyUnlockedStageIds() const override;
    void MarkNewlyUnlockedStagesSeen() override;
    void MarkNewlyUnlockedStageSeen(std::int32_t stageId) override;
    void RecordWaveReached(std::int32_t stageId, std::int32_t waveReached) override;
    void MarkStageCleared(std::int32_t stageId) override;
    bool HasClearedStage(std::int32_t stageId) const override;
    bool HasAnyStageRecord() const override;

private:
    void BuildCatalog(const Tavrik::DataExtensions::IConfigsProvider* configs);
    void EnsureSelection();
    bool ReconcileUnlocksFromProgress();
    void RestoreRedDots();
    std::optional<std::int32_t> FirstPlayableStage() const;
    std::optional<std::int32_t> NextCatalogStage(std::int32_t stageId) const;
    bool IsComingSoon(std::int32_t stageId) const;
    bool IsUnlocked(std::int32_t stageId) const;
    // Appends the next stage to the unlocks and marks it new; false when it cannot be unlocked.
    bool UnlockNextSilently(std::int32_t stageId);
    void SetStageRedDot(std::int32_t stageId, std::int32_t value);
    void ShowToast(std::string_view key);
    void Save();

    Tavrik::Services::IDataService& _dataService;
    Contracts::IToastService& _toastService;
    const ILocalizationService& _localization;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IRedDotService& _redDotService;
    std::shared_ptr<PlayerProgressData> _progress;
    std::vector<std::int32_t> _catalogIds;
    std::unordered_map<std::int32_t, StageConfig> _catalog;
};

} // namespace Quellmark
