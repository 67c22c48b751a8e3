#pragma once

#include "engine/core/EnumNames.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/StageConfigs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quellmark::Contracts {

// How a stage looks in the stage list.
enum class StageButtonState : std::int32_t
{
    Unlocked = 0,
    Selected = 1,
    Locked = 2,
    ComingSoon = 3,
};
ENGINE_ENUM_NAMES(StageButtonState, Unlocked, Selected, Locked, ComingSoon)

// The normal mode's stages: the ordered catalogue, which are unlocked, which one the next battle is
// fought on, the best wave and the clears of each, and the marks of stages the player has not seen.
class IStageService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IStageService> Declared{"Quellmark.Contracts", "IStageService"};
    // The tutorial battle's stage; never part of the catalogue.
    static constexpr std::int32_t TutorialStageId = 99;

    virtual ~IStageService() = default;

    // 0 when nothing is selected.
    virtual std::int32_t SelectedStageId() const = 0;
    // 0 when the stage has no record.
    virtual std::int32_t GetHighestWaveForStage(std::int32_t stageId) const = 0;
    virtual std::int32_t GetHighestWaveForSelected() const = 0;
    virtual StageButtonState GetState(std::int32_t stageId) const = 0;
    virtual const std::vector<std::int32_t>& GetCatalogStageIds() const = 0;
    // None for an id outside the catalogue.
    virtual std::optional<StageConfig> TryGetStageConfig(std::int32_t stageId) const = 0;
    // Selects an unlocked stage, or explains with a toast why the stage cannot be selected.
    virtual void HandleStageButtonClicked(std::int32_t stageId) = 0;
    virtual bool TrySelect(std::int32_t stageId) = 0;
    // True when the stage after this one was unlocked now.
    virtual bool TryUnlockNextStage(std::int32_t stageId) = 0;
    // 0 for an id outside the catalogue.
    virtual std::int32_t GetUnlockNextStageWave(std::int32_t stageId) const = 0;
    virtual bool TryUnlockNextStageByWave(std::int32_t stageId, std::int32_t waveReached) = 0;
    virtual const std::vector<std::int32_t>& GetNewlyUnlockedStageIds() const = 0;
    virtual void MarkNewlyUnlockedStagesSeen() = 0;
    virtual void MarkNewlyUnlockedStageSeen(std::int32_t stageId) = 0;
    // Keeps the best wave and unlocks the next stage when the wave reaches its unlock wave.
    virtual void RecordWaveReached(std::int32_t stageId, std::int32_t waveReached) = 0;
    // Records a clear once.
    virtual void MarkStageCleared(std::int32_t stageId) = 0;
    virtual bool HasClearedStage(std::int32_t stageId) const = 0;
    // True when any stage has a best wave.
    virtual bool HasAnyStageRecord() const = 0;
};

} // namespace Quellmark::Contracts
