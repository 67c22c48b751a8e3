#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing::Faults {

// What can go wrong around one call. The transport's faults fall on one request of the call (the
// first request is 1, its resends and the next tries count on); the player's and the kill's fall on a
// frame after the tap.
enum class FaultKind
{
    // The server takes the request; its answer is lost on the way back.
    AnswerLost,
    // The request is lost on the way; the server never sees it.
    RequestLost,
    // Refused with `Code` without reaching the server, as the server's own handler may refuse it.
    Refused,
    // The request is held up on the way: the client gives up on it and sends it again, and the first
    // try reaches the server only after the resend's answer, its own answer lost.
    LateAnswer,
    // From this request on, the next `Count` requests of any kind find no server.
    ServerDown,
    // The server takes the request, and while its answer is lost the player logs in to another account,
    // as the account service does, so that the client's next try is made after the switch; the game
    // starts again under the other account once the call has ended. With `Count` 1 the request is lost
    // before the server instead, and so is every try of the call while the login is on its way.
    AccountSwitch,
    // The game is killed when this request reaches the server, before its answer is back.
    KillAtRequest,
    // The game is killed `Frames` frames after the tap, or as soon as the call's answer is taken.
    KillAtFrame,
    // `Frames` frames after the tap a battle ends and its gold and experience are saved and pushed; with
    // `Tap`, by a durable save of every waiting table, as a purchase's.
    BattleGold,
    // `Frames` frames after the tap the player spends gems on something else.
    GemsSpent,
    // `Frames` frames after the tap the same call is made again: the lobby's entry finishing it, or
    // the player tapping again.
    TwoAtOnce,
    // Another paying call's answers are lost before this one, so that both are pending when the next
    // start's lobby entry finishes them together.
    OtherCallPending,
    // Before the first start the server's copy of the call's own table holds one malformed field beside
    // what the player saved in it.
    DamagedTable,
    // The account switch's login reaches the server, which takes it, and the game is killed before its
    // answer is back: the server has made the other account, the device still names the first.
    SwitchLoginKilled,
    // The game is killed when the first of the call's requests that a later start sends reaches the
    // server: the next start's (`Count` 0), or that of the first start after the player came back from
    // the account switched to (`Count` 1).
    KillAtRetry,
    // The request is held up on the way and the game is killed meanwhile: it reaches the server only once
    // a later start tries the call again, just before that retry (`Tap`) or once the retry is answered;
    // with `Count` 1, the first retry after the player came back from the account switched to.
    LateAcrossKill,
    // The game is killed as soon as one of the call's tap, what goes beside it and its pushes has ended
    // while another is still under way.
    KillBetweenAnswers,
    // The other paying call is tapped in the same frame as the call.
    OtherAtOnce,
    // A durable save that fails asks the player whether to try again, who answers after `Frames` frames
    // (yes, up to three times); the game is paused when the question comes up, and its push goes out.
    RetryQuestion,
    // The first start, a new account's, uploads its first save as the boot does, and the game is killed
    // while the upload is on its way: the server has taken it and its answer is lost (`Count` 0), or it
    // never reached the server (`Count` 1). Every later start of a new account uploads too.
    KillAtFirstUpload,
    // The server ends the session as the request reaches it (the account logged in elsewhere), and
    // answers it 9997. The game tells the player and starts again, pushing what waits under a new login
    // first; the game is killed before that login (`Count` 1), once the server has the login (2) or the
    // push (3), or not at all (0).
    SessionExpired,
};

inline constexpr int AnswerTaken = -1;

struct Fault
{
    FaultKind Kind = FaultKind::AnswerLost;
    // The request it falls on, from 1 (transport faults and KillAtRequest).
    int Request = 0;
    // The refusal's code, the server's stretch down in requests.
    int Code = 0;
    int Count = 0;
    // The frame after the tap (KillAtFrame, BattleGold, GemsSpent, TwoAtOnce); AnswerTaken for a kill
    // once the answer is taken.
    int Frames = 0;
    // TwoAtOnce: the player taps again rather than the lobby's entry. LateAcrossKill: the late request
    // reaches the server before the retry.
    bool Tap = false;

    std::string Describe() const;
};

// The codes that a call's endpoint answers besides success: those that mean the server took nothing,
// and the others (a handler's 500 and a 400 among them).
struct RefusalCodes
{
    std::vector<int> NotTaken;
    std::vector<int> Other{400, 500};
};

// A few faults drawn from a seed for one call. The same call, seed and codes give the same schedule.
struct FaultSchedule
{
    std::string Call;
    std::uint64_t Seed = 0;
    std::vector<Fault> Faults;

    // Without `widened`, the schedule as drawn before the last four kinds and their orders were added, for
    // seeds kept to be replayed as they were found.
    static FaultSchedule Draw(std::string_view call, std::uint64_t seed, const RefusalCodes& codes, bool hasOtherCall,
                              bool hasDamagedTable, bool widened = true);

    // The faults on a request, in the order drawn.
    std::vector<const Fault*> OnRequest(int request) const;
    const Fault* Find(FaultKind kind) const;
    // The schedule in words, one fault a line.
    std::string Describe() const;
};

// QUELLMARK_FAULT_SEED=<call>:<seed> names the one schedule to replay; none for every schedule.
struct ReplayChoice
{
    std::string Call;
    std::uint64_t Seed = 0;
};
std::optional<ReplayChoice> ReplayFromEnvironment();

} // namespace Testing::Faults
