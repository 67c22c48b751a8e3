#pragma once

#include "engine/core/EnumNames.h"
#include "framework/data/ObservableField.h"
#include "framework/services/TypeKey.h"

#include <cstdint>

namespace Quellmark::Contracts {

// How far start-up has come, as the title screen shows it.
enum class BootPhase : std::int32_t
{
    LoggingIn = 0,
    LoadingData = 1,
    Ready = 2,
    Failed = 3,
};
ENGINE_ENUM_NAMES(BootPhase, LoggingIn, LoadingData, Ready, Failed)

// What the title screen reads of start-up: its phase, its progress from 0 to 1, and the one way on
// from a failed step, the player's retry.
class IBootProgress
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IBootProgress> Declared{"Quellmark.Contracts", "IBootProgress"};

    virtual ~IBootProgress() = default;

    virtual Tavrik::DataExtensions::IObservableFieldReader<BootPhase>& Phase() = 0;
    virtual Tavrik::DataExtensions::IObservableFieldReader<float>& Progress() = 0;
    // Lets the step that waits for the player try again; asked early, it lets the next wait end at once.
    virtual void RequestRetry() = 0;
};

} // namespace Quellmark::Contracts
