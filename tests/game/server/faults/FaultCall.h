#pragma once

#include "engine/async/Task.h"
#include "game/server/faults/FaultSchedule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing::Faults {

class FaultWorld;
struct FaultGame;

// What one claim of a call adds to the wallet and the profile (a charge is negative).
struct Payment
{
    std::int32_t Gold = 0;
    std::int32_t Gems = 0;
    std::int32_t Experience = 0;
};

// The server's copy of a table that one malformed field makes unreadable, and a field of it that the
// player saved, which must not be lost to the table's defaults: `Kept` as it stands in the copy's JSON.
struct DamagedTable
{
    std::string Key;
    std::string Text;
    std::string Kept;
};

// One paying or charging call of the game, as the explorer plays it: its endpoints, how the player
// makes it and how the lobby's entry finishes it, and what one claim of it pays. A call is made anew
// for each schedule; its services are made over each start of the game and dropped before the start
// is killed. Each call lives in a file of its own and registers itself with `FaultCalls`.
class FaultCall
{
public:
    virtual ~FaultCall() = default;

    virtual std::vector<std::string> Endpoints() const = 0;
    virtual RefusalCodes Codes() const = 0;
    virtual Payment Pays() const = 0;

    // Once, before the first start: the server's files, its clock, the rows the call pays by.
    virtual void Prepare(FaultWorld&) {}
    // Over each start: the call's services, over what the calls share.
    virtual void Start(FaultWorld& world, FaultGame& game) = 0;
    virtual void Stop() = 0;
    // In the first start, before the tap and without faults: what the claim needs (a settled week, a
    // list of mail). May change the wallet: the explorer takes its balances after it.
    virtual void Arrange(FaultWorld&) {}

    // The player's tap; true when the game says it is paid. Called again as the player's retry.
    virtual Engine::Task<bool> TapAsync() = 0;
    // The lobby's entry of a start: what it runs for this call.
    virtual Engine::Task<> EnterAsync() = 0;
    // Whether the claim is still to be made here: the player taps while it is. A call whose claim the
    // game cannot tell from here (the server holds it) says so by answering true until a tap is paid.
    virtual bool Offered(FaultWorld& world) = 0;
    // Whether the game keeps the claim to finish it later (the retry, the lobby's entry, the next start).
    virtual bool Kept(FaultWorld& world) = 0;

    // Error lines that the call's services write under faults (a fulfilment whose durable save failed);
    // any other error line fails the schedule.
    virtual std::vector<std::string> ExpectedErrors() const { return {}; }

    // A damaged copy of the call's own table for the schedules that draw one; none for a call without.
    virtual std::optional<DamagedTable> Damaged() const { return std::nullopt; }

    // What the game holds of one claim beyond the wallet and the profile's experience, after the claim
    // was paid `times` times (0 or 1): each finding is a sentence of what is wrong.
    virtual void Check(FaultWorld& world, int times, std::vector<std::string>& findings) = 0;
};

// The calls by name, each registered by its own file.
class FaultCalls
{
public:
    using Factory = std::function<std::unique_ptr<FaultCall>()>;

    struct Entry
    {
        std::string Name;
        Factory Make;
        // Another call that may be left pending beside this one (`FaultKind::OtherCallPending`).
        std::string Other;
    };

    static bool Register(std::string name, Factory make, std::string other = {});
    static const Entry* Find(std::string_view name);
    static const std::vector<Entry>& All();
};

} // namespace Testing::Faults
