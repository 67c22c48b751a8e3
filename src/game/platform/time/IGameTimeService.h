#pragma once

#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

// The battle speed and the pauses: the one owner of the engine's time scale.
class IGameTimeService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IGameTimeService> Declared{"Quellmark", "IGameTimeService"};

    virtual ~IGameTimeService() = default;

    virtual Tavrik::DataExtensions::ObservableField<float>& SpeedMultiplier() = 0;
    // The stored step, from the game settings.
    virtual Tavrik::DataExtensions::ObservableField<std::int32_t>& SpeedStepIndex() = 0;
    virtual Tavrik::DataExtensions::ObservableField<bool>& IsPaused() = 0;
    virtual std::int32_t SpeedStepCount() const = 0;
    virtual std::int32_t MaxAllowedStepIndex() const = 0;
    virtual void SetSpeedStep(std::int32_t index) = 0;
    virtual void CycleSpeed() = 0;
    virtual void RefreshSpeedLimit() = 0;
    virtual void SetGameplayActive(bool active) = 0;
    virtual void PromoteToMaxAllowed() = 0;
    // Pauses stack by holder: the game runs again once every holder has released its own key.
    virtual void RequestPause(const void* key) = 0;
    virtual void ReleasePause(const void* key) = 0;
    virtual void ReleaseAllPauses() = 0;
};

} // namespace Quellmark
