#pragma once

#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Contracts {

// Runs the tutorial sequences of the config rows.
class ITutorialDirectorService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialDirectorService> Declared{"Quellmark.Tutorial",
                                                                                          "ITutorialDirectorService"};

    virtual ~ITutorialDirectorService() = default;

    // The sequence running now; none when idle.
    virtual std::optional<std::string> CurrentSequenceId() const = 0;
    // The index of the running step; -1 when idle.
    virtual std::int32_t CurrentStepIndex() const = 0;
    // Ends when the sequence ends.
    virtual Engine::Task<> RunFromConfigAsync(std::string sequenceId, std::int32_t startIndex,
                                              bool ignoreCompletedFlag) = 0;
    // Ends the running sequence where it stands and puts its overlays away, for a battle that is left
    // while its tutorial still waits; what it saved stays saved.
    virtual void EndCurrentSequence() = 0;
};

} // namespace Quellmark::Contracts
