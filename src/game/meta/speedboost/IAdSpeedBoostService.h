#pragma once

#include "engine/async/Task.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark {

// The lobby's once-a-day rewarded ad that allows the faster battle speed for twenty minutes of
// wall-clock time, and the mark it leaves when a boost ends, for the membership popup.
class IAdSpeedBoostService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IAdSpeedBoostService> Declared{"Quellmark",
                                                                                      "IAdSpeedBoostService"};

    virtual ~IAdSpeedBoostService() = default;

    // Seconds left of the running boost; 0 while none runs.
    virtual Tavrik::DataExtensions::ObservableField<float>& RemainingSeconds() = 0;
    virtual bool IsBoostActive() const = 0;
    // The highest speed step the boost allows now.
    virtual std::int32_t MaxSpeedStepIndex() const = 0;
    virtual std::int32_t DurationSeconds() const = 0;
    virtual std::int32_t RemainingCountToday() const = 0;
    // A boost runs, or nothing else allows the faster step.
    virtual bool IsOfferable() const = 0;
    virtual bool HasPendingExpiredMembershipPopup() const = 0;
    virtual void ConsumeExpiredMembershipPopup() = 0;
    virtual bool CanActivateToday() const = 0;
    // Shows the ad and, once it is watched to the end, starts a boost; tells whether one started.
    virtual Engine::Task<bool> TryWatchAdAndActivateAsync() = 0;
};

} // namespace Quellmark
