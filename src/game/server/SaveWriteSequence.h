#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class IPreferences;
}

namespace Quellmark::Server {

// The device's numbering of its save pushes: an id of its own for its writes, made once, and a number
// that grows with every push. Both live in the device's preferences beside its other local state, and a
// number is kept durable there before it is handed out, so that no start uses one again. The server
// stores a table only from a push numbered above the last of this device that it stored for it, so a
// push that timed out here and still reaches it later leaves the newer texts as they are.
class SaveWriteSequence final
{
public:
    static constexpr std::string_view WriterIdKey = "SaveWriterId";
    static constexpr std::string_view SequenceKey = "SaveWriteSequence";

    struct Stamp
    {
        std::string WriterId;
        std::int64_t Sequence = 0;
    };

    explicit SaveWriteSequence(Engine::IPreferences& preferences);

    // The next write's id and number. When the number cannot be kept durable (a full disk), the start
    // goes on under a writer id of its own, numbered in memory until a number can be kept: its pushes keep
    // their order among themselves, and no later start reuses a number of the device's kept id. None
    // only when not even that can be made.
    std::optional<Stamp> Next();

private:
    Engine::IPreferences& _preferences;
    // The writer id in use is this start's alone: none of its numbers has been kept on the device yet.
    bool _unkept = false;
};

} // namespace Quellmark::Server
