#pragma once

#include "engine/core/Log.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Playtest {

// Reads the game's log while a script plays: every line goes on to standard error, and an error line,
// or a warning about a missing asset, that the script did not announce is kept as the script's failure.
// The server writes from its own threads.
class LogWatch final
{
public:
    LogWatch();

    // Lines that contain `fragment` no longer fail the script.
    void Allow(std::string fragment);
    bool IsAllowed(std::string_view line) const;
    // The first failing line since the last call.
    std::optional<std::string> TakeFailure();

private:
    void Write(Engine::LogLevel level, std::string_view line);

    mutable std::mutex _mutex;
    std::vector<std::string> _allowed;
    std::vector<std::string> _failures;
    Engine::ScopedLogSink _sink;
};

} // namespace Playtest
