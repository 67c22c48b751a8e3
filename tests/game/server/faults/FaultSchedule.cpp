/*
 * Turns a call's name and a seed into a repeatable list of faults, puts that list in words, and
 * reads from the environment which list to replay. Draw picks the transport's faults first, then a
 * kill and what happens beside the call, and last hands the list to AddCombination, which adds to
 * it or replaces parts of it from a second stream. The order of the draws is part of the result: a
 * draw added, removed or moved changes what the same seed gives from there on. The first line of a
 * schedule's description is in the form that ReplayFromEnvironment parses, so a reported schedule
 * can be played again.
 */
#include "game/server/faults/FaultSchedule.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>

namespace Testing::Faults {
namespace {

// The frames after the tap at which a sweep kills the game, as the kill tests have them.
constexpr int KillFrames[] = {0, 1, 2, 3, 5, 8, 13, 21, 34, AnswerTaken, 400};
// These tables are drawn from by index, so a new or moved entry changes what a given seed yields,
// and a repeated entry would be drawn more often.
constexpr int BattleFrames[] = {0, 2, 5, 13, 34};
constexpr int SpendFrames[] = {0, 3, 21, 60};
constexpr int SecondCallFrames[] = {0, 1, 3, 8};

// The 64-bit FNV-1a hash, with the multiplication wrapping. std::hash may differ between
// libraries, while this value depends on the name's bytes alone, as a seed that is to be replayed
// needs.
std::uint64_t NameHash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ull;
    // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended and
    // flip the upper bits of the hash, giving another schedule on such a platform.
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// One stream of random numbers. Each draw advances the engine, so two streams stay independent
// only as two objects, and the calls on one object must keep their order.
class Draws
{
public:
    explicit Draws(std::uint64_t seed)
        : _random(seed)
    {}

    // Both ends are included, and low must not be above high. The distribution is built anew for
    // each draw, so no state besides the engine's carries over.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(_random); }

    // Takes a named array or a braced list, whose length the compiler deduces. Repeating a value
    // is how a caller weights it: {0, 0, 1, 3} gives 0 half of the time.
    template <typename T, std::size_t N>
    T From(const T (&values)[N])
    {
        return values[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
    }

    // The vector must not be empty, since the range would then be 0 to -1, which the distribution
    // does not allow.
    int From(const std::vector<int>& values)
    {
        return values[static_cast<std::size_t>(Between(0, int(values.size()) - 1))];
    }

private:
    std::mt19937_64 _random;
};

// AnswerTaken is -1, a mark and not a number of frames, so it is told apart before the number is
// formatted. Otherwise 1 gives "1 frame after the tap" and 0 gives "0 frames after the tap".
std::string FrameText(int frames)
{
    return frames == AnswerTaken ? std::string("once the answer is taken")
                                 : fmt::format("{} frame{} after the tap", frames, frames == 1 ? "" : "s");
}

// The kinds that decide what becomes of a request, of which a request holds one at a time.
// KillAtRequest also names a request but is left out, so a kill can stand beside such a fault. A
// new kind of this sort belongs here, or OnItsRequest would leave two on one request.
bool IsTransport(FaultKind kind)
{
    return kind == FaultKind::AnswerLost || kind == FaultKind::RequestLost || kind == FaultKind::Refused ||
           kind == FaultKind::LateAnswer || kind == FaultKind::ServerDown || kind == FaultKind::AccountSwitch ||
           kind == FaultKind::LateAcrossKill || kind == FaultKind::SessionExpired;
}

// Puts `fault` on its request in place of what the schedule had drawn there.
void OnItsRequest(std::vector<Fault>& faults, Fault fault)
{
    // Faults on other requests stay. With a refusal on request 2 and an account switch put on 2,
    // the refusal goes; put on 1, both remain.
    std::erase_if(faults, [&](const Fault& f) { return IsTransport(f.Kind) && f.Request == fault.Request; });
    faults.push_back(fault);
}

// The orders of faults that independent draws seldom meet, laid over some of the schedules from a
// stream of their own, so that the faults drawn before stay as they were: a switch whose login a kill
// cuts off; a switch and back with a kill of the return's retry; two paying calls pending across a kill
// and a switch; the next start's retry killed while the first try is still on its way.
void AddCombination(FaultSchedule& schedule, bool hasOtherCall, bool widened)
{
    Draws draw(NameHash(schedule.Call) * 31 ^ (schedule.Seed * 0xC2B2AE3D27D4EB4Full) ^ 0x5bd1e995);
    auto& faults = schedule.Faults;
    // Keeps a switch that was already drawn, on whatever request it has. Otherwise it puts one on
    // request 1 or 2, taking the place of the transport fault there.
    auto switchOn = [&] {
        if (!schedule.Find(FaultKind::AccountSwitch))
            OnItsRequest(faults, {.Kind = FaultKind::AccountSwitch, .Request = draw.Between(1, 2)});
    };
    // Each case has one chance in ten. Without `widened`, cases 5 to 9 leave before they draw or
    // change anything, so about half of the seeds then keep just what Draw gave them.
    switch (draw.Between(0, 9))
    {
    case 0:
        switchOn();
        faults.push_back({.Kind = FaultKind::SwitchLoginKilled});
        break;
    // Count 1 means the first retry after the player came back, which can only happen if there is
    // a switch, so the switch is made sure of first.
    case 1:
        switchOn();
        faults.push_back({.Kind = FaultKind::KillAtRetry, .Count = 1});
        break;
    case 2:
        if (hasOtherCall && !schedule.Find(FaultKind::OtherCallPending))
            faults.push_back({.Kind = FaultKind::OtherCallPending});
        switchOn();
        // Either the return's retry is killed, or the first run is: by the kill already drawn, or
        // by one added here when there was none.
        if (draw.Chance(0.5))
            faults.push_back({.Kind = FaultKind::KillAtRetry, .Count = 1});
        else if (!schedule.Find(FaultKind::KillAtFrame) && !schedule.Find(FaultKind::KillAtRequest))
            faults.push_back({.Kind = FaultKind::KillAtFrame, .Frames = draw.From(KillFrames)});
        break;
    case 3:
    {
        // The late request brings a kill of its own, so the kills drawn for the first run make way
        // for it.
        std::erase_if(faults, [](const Fault& f) {
            return f.Kind == FaultKind::AccountSwitch || f.Kind == FaultKind::KillAtFrame ||
                   f.Kind == FaultKind::KillAtRequest;
        });
        OnItsRequest(faults,
                     {.Kind = FaultKind::LateAcrossKill, .Request = draw.Between(1, 2), .Tap = draw.Chance(0.5)});
        if (draw.Chance(0.7))
            faults.push_back({.Kind = FaultKind::KillAtRetry, .Count = 0});
        break;
    }
    case 4:
        // What the call left on the device alone (a store order's grant) goes with the switch: the order
        // is delivered while the other account plays, and granted when the player comes back.
        std::erase_if(faults, [](const Fault& f) { return f.Kind == FaultKind::AccountSwitch; });
        // OnItsRequest clears only the request it is given. A switch drawn on request 4 would
        // survive a new one put on 1 and leave two in the schedule, which is why the old one is
        // erased first. Count 1 loses the request before the server.
        OnItsRequest(faults, {.Kind = FaultKind::AccountSwitch, .Request = draw.Between(1, 2), .Count = 1});
        faults.push_back({.Kind = FaultKind::KillAtRetry, .Count = 1});
        break;
    case 5:
        // Two at once, killed between their answers: the other paying call, a durable save of every waiting
        // table (a purchase's), or a battle's window push beside the call.
        if (!widened)
            break;
        // The conditions are tested left to right, so the coin is tossed only when the other call
        // can be tapped. Failing that, a battle goes beside the call, and one that was already
        // drawn serves as it is.
        if (hasOtherCall && !schedule.Find(FaultKind::OtherCallPending) && draw.Chance(0.5))
            faults.push_back({.Kind = FaultKind::OtherAtOnce});
        else if (!schedule.Find(FaultKind::BattleGold))
            faults.push_back(
                {.Kind = FaultKind::BattleGold, .Frames = draw.From({0, 0, 1, 3}), .Tap = draw.Chance(0.5)});
        // An earlier kill could end the game before the first of the two answers, so the drawn
        // ones are removed and the kill between the answers is left to act.
        std::erase_if(faults, [](const Fault& f) {
            return f.Kind == FaultKind::KillAtFrame || f.Kind == FaultKind::KillAtRequest;
        });
        faults.push_back({.Kind = FaultKind::KillBetweenAnswers});
        break;
    case 6:
    {
        // A late try that reaches the server only after the player switched to another account and came back.
        if (!widened)
            break;
        std::erase_if(faults, [](const Fault& f) {
            return f.Kind == FaultKind::AccountSwitch || f.Kind == FaultKind::KillAtFrame ||
                   f.Kind == FaultKind::KillAtRequest;
        });
        // The two faults take different requests, so the second does not replace the first. Count
        // 1 holds the late request back until the first retry after the player's return.
        OnItsRequest(faults, {.Kind = FaultKind::LateAcrossKill, .Request = 1, .Count = 1, .Tap = draw.Chance(0.5)});
        OnItsRequest(faults, {.Kind = FaultKind::AccountSwitch, .Request = 2});
        break;
    }
    case 7:
        // A durable save refused and asked about, a push refused or a battle saved while the question stands,
        // and perhaps a kill before it is answered.
        if (!widened)
            break;
        if (!schedule.Find(FaultKind::RetryQuestion))
            faults.push_back({.Kind = FaultKind::RetryQuestion, .Frames = draw.From({10, 40, 90})});
        // Requests 1 and 2 both fail, whatever was drawn for them before, so the trouble goes on
        // after the first refusal.
        OnItsRequest(faults, {.Kind = FaultKind::Refused, .Request = 1, .Code = draw.From(std::vector<int>{400, 500})});
        OnItsRequest(faults, {.Kind = FaultKind::Refused, .Request = 2, .Code = 500});
        if (!schedule.Find(FaultKind::BattleGold))
            faults.push_back({.Kind = FaultKind::BattleGold, .Frames = draw.From({2, 5, 13})});
        if (draw.Chance(0.5) && !schedule.Find(FaultKind::KillAtFrame) && !schedule.Find(FaultKind::KillAtRequest))
            faults.push_back({.Kind = FaultKind::KillAtFrame, .Frames = draw.From({8, 21, 34})});
        break;
    case 8:
        if (widened)
            faults.push_back({.Kind = FaultKind::KillAtFirstUpload, .Count = draw.Between(0, 1)});
        break;
    case 9:
    {
        // The session ended by a login elsewhere while the call is under way, with a battle's changes
        // waiting and perhaps a push that met no server, and a kill at a step of the restart or none.
        if (!widened)
            break;
        // The server's stretch down goes on the other of the two requests, 3 - request: with the
        // session ending on 1 it falls on 2, and the reverse. On the same request it would replace
        // the session's end.
        const int request = draw.Between(1, 2);
        OnItsRequest(faults, {.Kind = FaultKind::SessionExpired, .Request = request, .Count = draw.Between(0, 3)});
        if (!schedule.Find(FaultKind::BattleGold))
            faults.push_back(
                {.Kind = FaultKind::BattleGold, .Frames = draw.From({0, 0, 1, 2}), .Tap = draw.Chance(0.3)});
        if (draw.Chance(0.3))
            OnItsRequest(faults, {.Kind = FaultKind::ServerDown, .Request = 3 - request, .Count = draw.Between(1, 3)});
        break;
    }
    default: break;
    }
}

} // namespace

// Count, Frames and Tap change meaning with the kind: Count 1 is a stretch of one request for
// ServerDown, but a loss before the server for AccountSwitch. The words here have to follow what
// each kind makes of them.
std::string Fault::Describe() const
{
    switch (Kind)
    {
    case FaultKind::AnswerLost: return fmt::format("request {}: the server takes it, its answer is lost", Request);
    case FaultKind::RequestLost: return fmt::format("request {}: lost before the server", Request);
    case FaultKind::Refused: return fmt::format("request {}: refused with {} before the server", Request, Code);
    case FaultKind::LateAnswer:
        return fmt::format("request {}: late, reaching the server after the client's resend is answered", Request);
    case FaultKind::ServerDown:
        return fmt::format("request {}: the server is down for {} request{}", Request, Count, Count == 1 ? "" : "s");
    case FaultKind::AccountSwitch:
        return Count == 1 ? fmt::format("request {}: lost before the server, and so is every try of the call while "
                                        "the player logs in to another account",
                                        Request)
                          : fmt::format("request {}: the server takes it, and its answer is lost while the player logs "
                                        "in to another account",
                                        Request);
    case FaultKind::KillAtRequest:
        return fmt::format("request {}: the game is killed once the server has it, before its answer", Request);
    case FaultKind::KillAtFrame: return "killed " + FrameText(Frames);
    case FaultKind::BattleGold:
        return "a battle's gold and experience saved " + FrameText(Frames) +
               (Tap ? ", and every waiting table saved durably" : "");
    case FaultKind::GemsSpent: return "gems spent on something else " + FrameText(Frames);
    case FaultKind::TwoAtOnce:
        return fmt::format("{} {}", Tap ? "the player taps again" : "the lobby's entry finishes the call",
                           FrameText(Frames));
    case FaultKind::OtherCallPending: return "another paying call left pending by lost answers before the tap";
    case FaultKind::DamagedTable:
        return "the server's copy of the call's table holds a malformed field beside what the player saved";
    case FaultKind::SwitchLoginKilled:
        return "the switch's login reaches the server, and the game is killed before its answer";
    case FaultKind::KillAtRetry:
        return Count == 0 ? "the game is killed when the next start's first try of the call reaches the server"
                          : "the game is killed when the first try of the call after the player came back from "
                            "the other account reaches the server";
    case FaultKind::LateAcrossKill:
        return fmt::format("request {}: held up on the way while the game is killed, reaching the server {} a later "
                           "start's retry{}",
                           Request, Tap ? "just before" : "once the server has answered",
                           Count == 1 ? " after the player came back from the other account" : "");
    case FaultKind::KillBetweenAnswers:
        return "killed as soon as one of the tap and what goes beside it has ended while another is under way";
    case FaultKind::OtherAtOnce: return "the other paying call tapped in the same frame";
    case FaultKind::KillAtFirstUpload:
        return Count == 0 ? "the first start's upload taken by the server, and the game killed before its answer"
                          : "the first start's upload lost on the way, and the game killed";
    case FaultKind::SessionExpired:
    {
        // Indexed by Count, so the order of the texts must match the meaning of its values: 0 adds
        // nothing, 2 is the kill once the server has the new login. The clamp below keeps a Count
        // outside 0 to 3 within the array.
        constexpr std::string_view Kills[] = {"", ", and the game is killed before the new login",
                                              ", and the game is killed once the server has the new login",
                                              ", and the game is killed once the server has the push after it"};
        return fmt::format("request {}: the session ends by a login elsewhere as it reaches the server, and the game "
                           "starts again{}",
                           Request, Kills[std::clamp(Count, 0, 3)]);
    }
    case FaultKind::RetryQuestion:
        return fmt::format("a failed durable save asks to try again, answered yes {} frames later; the game is paused "
                           "when it asks",
                           Frames);
    }
    // Reached only by a value that names no kind. The switch has no default, so compilers that
    // check enum switches can warn when a new kind has no words.
    return "?";
}

// The call's name is mixed into the seed so that the same seed gives different calls different
// streams. The multiplication wraps and spreads neighbouring seeds such as 1 and 2 far apart.
FaultSchedule FaultSchedule::Draw(std::string_view call, std::uint64_t seed, const RefusalCodes& codes,
                                  bool hasOtherCall, bool hasDamagedTable, bool widened)
{
    FaultSchedule schedule{std::string(call), seed, {}};
    Draws draw(NameHash(call) ^ (seed * 0x9E3779B97F4A7C15ull));
    auto add = [&](Fault fault) { schedule.Faults.push_back(fault); };

    // The transport's faults, each on a request of its own.
    std::vector<int> requests{1, 2, 3, 4};
    // The shuffle has an engine of its own and takes nothing from `draw`. It is seeded without the
    // call's name, so one seed orders the requests alike for each call.
    std::shuffle(requests.begin(), requests.end(), std::mt19937_64(seed));
    // Of the eight entries one is 0, two are 1, three are 2 and two are 3, so two faults are the
    // likeliest number. The bound of 4 is the number of requests to hand out.
    const int transport = std::min(draw.From({0, 1, 1, 2, 2, 2, 3, 3}), 4);
    bool switched = false;
    for (int i = 0; i < transport; ++i)
    {
        Fault fault;
        fault.Request = requests[static_cast<std::size_t>(i)];
        // The repeats are weights out of twelve: three for a lost answer, two for a lost request,
        // three for a refusal, two for a late answer, one each for the server down and a switch.
        constexpr FaultKind Kinds[] = {FaultKind::AnswerLost,  FaultKind::AnswerLost,  FaultKind::AnswerLost,
                                       FaultKind::RequestLost, FaultKind::RequestLost, FaultKind::Refused,
                                       FaultKind::Refused,     FaultKind::Refused,     FaultKind::LateAnswer,
                                       FaultKind::LateAnswer,  FaultKind::ServerDown,  FaultKind::AccountSwitch};
        fault.Kind = draw.From(Kinds);
        // The exchange runs only when a switch was drawn: the first finds false and leaves true,
        // and a second finds true and becomes a lost answer. This loop thus yields at most one
        // switch.
        if (fault.Kind == FaultKind::AccountSwitch && std::exchange(switched, true))
            fault.Kind = FaultKind::AnswerLost;
        if (fault.Kind == FaultKind::Refused)
        {
            // Only a first try can be told that the server took nothing: the server answers a repeat of a
            // call it took as it answered the first.
            std::vector<int> pool = codes.Other;
            // The pool is a copy, so the caller's codes stay as they are. With Other {400, 500}
            // and a single NotTaken code, request 1 draws from three codes and later requests from
            // two.
            if (fault.Request == 1)
                pool.insert(pool.end(), codes.NotTaken.begin(), codes.NotTaken.end());
            fault.Code = draw.From(pool);
        }
        if (fault.Kind == FaultKind::ServerDown)
            fault.Count = draw.Between(1, 6);
        add(fault);
    }

    // At most one kill is drawn here: at a frame in 0.55 * 0.6 = 33% of the schedules, at a
    // request in 22%, and none in the remaining 45%.
    if (draw.Chance(0.55))
    {
        if (draw.Chance(0.6))
            add({.Kind = FaultKind::KillAtFrame, .Frames = draw.From(KillFrames)});
        else
            add({.Kind = FaultKind::KillAtRequest, .Request = draw.Between(1, 3)});
    }
    if (draw.Chance(0.4))
        add({.Kind = FaultKind::BattleGold, .Frames = draw.From(BattleFrames)});
    if (draw.Chance(0.25))
        add({.Kind = FaultKind::GemsSpent, .Frames = draw.From(SpendFrames)});
    if (draw.Chance(0.25))
        add({.Kind = FaultKind::TwoAtOnce, .Frames = draw.From(SecondCallFrames), .Tap = draw.Chance(0.5)});
    // When the flag is false no number is drawn, which shifts the draw for the damaged table after
    // it. A seed therefore repeats its schedule only with the same flags.
    if (hasOtherCall && draw.Chance(0.2))
        add({.Kind = FaultKind::OtherCallPending});
    if (hasDamagedTable && draw.Chance(0.1))
        add({.Kind = FaultKind::DamagedTable});
    // This comes last because the combinations look at what has been drawn and may replace it.
    AddCombination(schedule, hasOtherCall, widened);
    return schedule;
}

// KillAtRequest is left out, so a caller has to ask Find for it. Faults tied to no request keep
// Request 0 and do not match requests counted from 1. The pointers lead into Faults and hold only
// while that vector is unchanged and alive.
std::vector<const Fault*> FaultSchedule::OnRequest(int request) const
{
    std::vector<const Fault*> found;
    for (const Fault& fault : Faults)
        if (fault.Request == request && fault.Kind != FaultKind::KillAtRequest)
            found.push_back(&fault);
    return found;
}

// Gives the first fault of the kind, or null. A kind such as Refused can occur on several
// requests, and the later ones are not seen here. The pointer holds as long as those of OnRequest.
const Fault* FaultSchedule::Find(FaultKind kind) const
{
    const auto found = std::find_if(Faults.begin(), Faults.end(), [&](const Fault& f) { return f.Kind == kind; });
    return found == Faults.end() ? nullptr : &*found;
}

std::string FaultSchedule::Describe() const
{
    std::string text = fmt::format("QUELLMARK_FAULT_SEED={}:{}", Call, Seed);
    if (Faults.empty())
        text += "\n  no faults";
    for (const Fault& fault : Faults)
        text += "\n  " + fault.Describe();
    return text;
}

std::optional<ReplayChoice> ReplayFromEnvironment()
{
    const char* value = std::getenv("QUELLMARK_FAULT_SEED");
    if (!value || !*value)
        return std::nullopt;
    const std::string_view text(value);
    // The last colon divides the text, so a call's name may contain colons itself: "a:b:7" gives
    // the call "a:b" and the seed 7. Text without a colon counts as no choice.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    // The digits are copied into a string because strtoull needs a terminated one. It reads the
    // leading digits and stops, so "12x" gives 12, and text with no digits gives seed 0.
    return ReplayChoice{std::string(text.substr(0, colon)),
                        std::strtoull(std::string(text.substr(colon + 1)).c_str(), nullptr, 10)};
}

} // namespace Testing::Faults
