#pragma once

#include "backend/BackendFixture.h"
#include "engine/core/JsonValue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Testing::ServerFaults {

// What a call's preparation does with the server: its content files, its clock and calls before it.
class CallWorld
{
public:
    virtual ~CallWorld() = default;
    virtual Quellmark::Server::UntypedServerResponse Post(const std::string& path, Engine::JsonValue body,
                                                          const std::string& token) = 0;
    virtual void WriteContent(const std::string& name, const std::string& text) = 0;
    virtual void SetClock(std::int64_t unixMilliseconds) = 0;
    virtual void AdvanceClock(std::int64_t milliseconds) = 0;
    virtual Session Login(const std::string& deviceId) = 0;
};

// An account that makes the call, with what its body takes from the preparation (a mail's id, a week).
struct Account
{
    Session Login;
    std::string Device;
    Engine::JsonValue Context = Engine::JsonValue::MakeObject();
};

// One call of the server that pays, charges or keeps something of the player's, as the game makes it.
struct PayingCall
{
    std::string Name;
    std::string Path;
    // The member that carries the operation id; empty for a call that has none (a save replaces its
    // tables, so the same body again is the same call).
    std::string IdField;
    // Readies the server for the accounts (logged in already) to make the call.
    std::function<void(CallWorld&, std::vector<Account>&)> Prepare;
    std::function<Engine::JsonValue(const Account&)> Body;
    // A body that the server refuses with NotTakenCode, a code after which the game drops the call as
    // not taken; none when the call has no such code.
    std::function<Engine::JsonValue(const Account&)> NotTakenBody;
    std::int32_t NotTakenCode = 0;
    // What the same body under another id is answered once the first has been taken.
    std::int32_t AnotherIdCode = 0;
    // Whether the call under another id is one of its own that keeps something more (a second win).
    bool AnotherIdKeepsMore = false;
    // For a save under a device's write: the load of the device's next start, and the device's next push
    // of the same tables, each numbered above the call.
    std::function<Engine::JsonValue(const Account&)> LaterLoad = {};
    std::function<Engine::JsonValue(const Account&)> LaterPush = {};
};

const std::vector<PayingCall>& PayingCalls();

} // namespace Testing::ServerFaults
