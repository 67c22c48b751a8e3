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
    // Ends when the sequence ends.
    virtual Engine::Task<> RunFromConfigAsync(std::string sequenceId, std::int32_t startIndex,
                                              bool ignoreCompletedFlag) = 0;
};

} // namespace Quellmark::Contracts
