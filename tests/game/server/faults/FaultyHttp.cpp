/*
 * Sits between the game's server client and the real HTTP client and turns the faults of a
 * schedule into requests that are lost, refused, delayed or cut off by a kill. PostAsync first
 * handles the faults that reach beyond the call under test, then numbers the call's own requests
 * and applies the faults drawn for each number. The plan is shared by the connections of
 * successive starts, so its flags and counts carry over a kill. A request that is to die with the
 * game sets `KillNow` and waits until Kill cancels it. Delayed requests are sent later as
 * stragglers, whose answers never reach the game.
 */
#include "game/server/faults/FaultyHttp.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "game/server/wire/ServerEndpoints.h"

#include <fmt/format.h>

#include <algorithm>

namespace Testing::Faults {

FaultyHttp::FaultyHttp(Engine::IHttpClient& inner, FaultPlan& plan,
                       const Quellmark::Server::AesServerPayloadCodec& codec)
    : _inner(inner)
    , _plan(plan)
    , _codec(codec)
    , _start(plan.Starts)
{}

Engine::Task<Engine::HttpResponse> FaultyHttp::PostAsync(Engine::HttpRequest request,
                                                         Engine::CancellationToken cancellation)
{
    if (_killed)
        throw Engine::CancelledError();
    // Either the caller's cancellation or the kill of this start ends the request.
    auto linked = Engine::CancellationSource::Linked({cancellation, _kill.Token()});
    const auto token = linked.Token();
    // Checked before `Armed`, so the first upload can be hit while no schedule is armed.
    // `FirstUploadHit` limits this to one batch save, leaving the next start's upload alone.
    if (_plan.FirstUpload && !_plan.FirstUploadHit &&
        IsOf(request.Url, {std::string(Quellmark::Server::ServerEndpoints::SaveBatch)}))
    {
        _plan.FirstUploadHit = true;
        if (_plan.FirstUpload->Count == 0)
        {
            co_await ForwardAsync(std::move(request), token);
            _plan.FirstUploadTaken = true;
        }
        co_return NoAnswer("the game is killed", Engine::HttpOutcome::TimedOut);
    }
    if (!_plan.Armed)
        co_return co_await ForwardAsync(std::move(request), token);

    // An outage fails requests to any endpoint. With a Count of 3, the request that draws the
    // fault fails and leaves `DownFor` at 2, so the next two fail as well.
    if (_plan.DownFor > 0)
    {
        --_plan.DownFor;
        ++_plan.NoServer;
        co_return NoAnswer("the server is down", Engine::HttpOutcome::NoAnswer);
    }
    // The server does take the request; only its answer is withheld.
    if (_plan.OtherLost && IsOf(request.Url, _plan.OtherEndpoints))
    {
        co_await ForwardAsync(std::move(request), token);
        co_return NoAnswer("answer lost", Engine::HttpOutcome::TimedOut);
    }
    // The switch's login taken by the server, its answer never back to the game.
    if (_plan.Switching && _plan.KillsWatched && !_plan.LoginKilled &&
        request.Url.ends_with(Quellmark::Server::ServerEndpoints::CreateAccountOrLogin) &&
        _plan.Schedule->Find(FaultKind::SwitchLoginKilled))
    {
        _plan.LoginKilled = true;
        co_await ForwardAsync(std::move(request), token);
        _plan.KillNow = true;
        // The condition never holds, so only the cancelled token ends this wait and the answer
        // never gets back to the game.
        co_await Engine::WaitUntil([] { return false; }, token);
    }
    // A step of the save after the session's end reaches the server, which takes it, and the game dies.
    if (_plan.ExpiryKillAt != 0 && _plan.KillsWatched && !_plan.ExpiryKilled &&
        (_plan.ExpiryKillAt == 3
             ? IsOf(request.Url, {std::string(Quellmark::Server::ServerEndpoints::SaveBatch)})
             : IsOf(request.Url, {std::string(Quellmark::Server::ServerEndpoints::LoginAccountByToken),
                                  std::string(Quellmark::Server::ServerEndpoints::CreateAccountOrLogin)})))
    {
        // Set before forwarding, so that the same step passes untouched when the next start
        // repeats it.
        _plan.ExpiryKilled = true;
        co_await ForwardAsync(std::move(request), token);
        _plan.KillNow = true;
        co_await Engine::WaitUntil([] { return false; }, token);
    }
    if (!IsOf(request.Url, _plan.Endpoints))
        co_return co_await ForwardAsync(std::move(request), token);
    if (_plan.Switching && _plan.LostWhileSwitching)
    {
        NotStored(request.Url);
        co_return NoAnswer("request lost", Engine::HttpOutcome::TimedOut);
    }

    // Only the call's own endpoints get this far, so other traffic does not shift the numbers,
    // which begin at 1.
    const int number = ++_plan.Requests;
    // A request counts as a retry once it comes from a later start than the one the plan was armed
    // in: armed at 1, sent by start 2.
    const bool retry = _start > _plan.ArmedAt;
    const bool heldLateDue = retry && _plan.HeldLate && (!_plan.HeldLateAfterReturn || _plan.Returned);
    // Awaited, so the older request is answered before this newer one is sent. Taking it out of
    // the plan makes sure that it is sent once.
    if (heldLateDue && _plan.HeldLateFirst)
        co_await StraggleAsync(*std::exchange(_plan.HeldLate, std::nullopt));
    bool answerLost = false;
    bool switchAfter = false;
    // Some faults answer here and end the request; the others only set flags, and the request
    // still goes to the server below.
    for (const Fault* fault : _plan.Schedule->OnRequest(number))
    {
        switch (fault->Kind)
        {
        case FaultKind::RequestLost:
            NotStored(request.Url);
            co_return NoAnswer("request lost", Engine::HttpOutcome::TimedOut);
        case FaultKind::Refused:
            if (std::find(_plan.NotTakenCodes.begin(), _plan.NotTakenCodes.end(), fault->Code) !=
                _plan.NotTakenCodes.end())
                _plan.RefusedAsNotTaken = true;
            NotStored(request.Url);
            co_return Refusal(request.Url, fault->Code);
        case FaultKind::ServerDown:
            _plan.DownFor = fault->Count - 1;
            ++_plan.NoServer;
            co_return NoAnswer("the server is down", Engine::HttpOutcome::NoAnswer);
        case FaultKind::LateAnswer:
            // `_late` holds a single request, so an earlier one is sent off before it is replaced.
            ReleaseLate();
            _late = std::move(request);
            co_return NoAnswer("no answer in time", Engine::HttpOutcome::TimedOut);
        case FaultKind::LateAcrossKill:
            // With nobody watching for kills the wait below would have no end, so the fault is
            // passed over and the request goes out normally.
            if (!_plan.KillsWatched)
                break;
            ReleaseHeld();
            // Kept in the plan and not in this connection, so that a later start's connection can
            // send it.
            _plan.HeldLate = std::move(request);
            _plan.HeldLateFirst = fault->Tap;
            _plan.HeldLateAfterReturn = fault->Count == 1;
            _plan.KillNow = true;
            co_await Engine::WaitUntil([] { return false; }, token);
            break;
        case FaultKind::AccountSwitch:
            // With a Count of 1 the request is lost and the switch happens now; otherwise the
            // switch waits until the server has answered. `Switched` allows one switch over both
            // paths.
            if (fault->Count == 1 && _plan.SwitchAccount && !std::exchange(_plan.Switched, true))
            {
                NotStored(request.Url);
                // Set before the switch is awaited, so that the call's requests sent during it are
                // lost too.
                _plan.LostWhileSwitching = true;
                co_await _plan.SwitchAccount();
                co_return NoAnswer("request lost", Engine::HttpOutcome::TimedOut);
            }
            switchAfter = true;
            answerLost = true;
            break;
        case FaultKind::SessionExpired:
            // The session is replaced before this request is forwarded, although the request was
            // already built.
            if (_plan.ReplaceSession && !std::exchange(_plan.SessionReplaced, true))
                _plan.ReplaceSession();
            break;
        case FaultKind::AnswerLost: answerLost = true; break;
        default: break;
        }
    }
    // Decided before forwarding but acted on after the answer, so the server has handled the
    // request when the game dies. `RetryKilled` is tested last, so it is used up only by a retry
    // that meets the other conditions.
    const bool killHere = [&] {
        if (!_plan.KillsWatched)
            return false;
        const Fault* kill = _plan.Schedule->Find(FaultKind::KillAtRequest);
        if (kill && kill->Request == number)
            return true;
        const Fault* killRetry = _plan.Schedule->Find(FaultKind::KillAtRetry);
        return killRetry && retry && (killRetry->Count == 0 || _plan.Returned) &&
               !std::exchange(_plan.RetryKilled, true);
    }();
    const std::string url = request.Url;
    auto answer = co_await ForwardAsync(std::move(request), token);
    // Once true it stays true: a later refusal does not undo what the server has taken.
    _plan.Taken = _plan.Taken || IsSuccess(url, answer);
    ReleaseLate();
    // Tested afresh because `Returned` may have changed during the await. Here the held request
    // goes out after the newer one has been answered.
    if (retry && _plan.HeldLate && (!_plan.HeldLateAfterReturn || _plan.Returned))
        ReleaseHeld();
    if (switchAfter && _plan.SwitchAccount && !std::exchange(_plan.Switched, true))
        co_await _plan.SwitchAccount();
    // Takes precedence over a lost answer: the game is killed before it could see a timeout.
    if (killHere)
    {
        _plan.KillNow = true;
        co_await Engine::WaitUntil([] { return false; }, token);
    }
    if (answerLost)
        co_return NoAnswer("answer lost", Engine::HttpOutcome::TimedOut);
    co_return answer;
}

Engine::Task<Engine::HttpResponse> FaultyHttp::ForwardAsync(Engine::HttpRequest request,
                                                            Engine::CancellationToken token)
{
    ++_inFlight;
    // The destructor lowers the count on an exception or cancellation too; a count left raised
    // would keep the world's frames waiting for a request that has ended.
    struct Landed
    {
        int& count;
        ~Landed() { --count; }
    } landed{_inFlight};
    co_return co_await _inner.PostAsync(std::move(request), token);
}

void FaultyHttp::ReleaseLate()
{
    if (_late)
        _stragglers.push_back(StraggleAsync(*std::exchange(_late, std::nullopt)));
}

void FaultyHttp::ReleaseHeld()
{
    if (_plan.HeldLate)
        _stragglers.push_back(StraggleAsync(*std::exchange(_plan.HeldLate, std::nullopt)));
}

// Sent with an empty token, so neither the caller nor a kill stops it. Its answer is used only to
// note whether the server took the request.
Engine::Task<> FaultyHttp::StraggleAsync(Engine::HttpRequest request)
{
    const std::string url = request.Url;
    const auto answer = co_await ForwardAsync(std::move(request), {});
    _plan.Taken = _plan.Taken || IsSuccess(url, answer);
}

// The late request is released first, so it still reaches the server after the game is dead.
// `_killed` is set before the cancellation, so code that it wakes cannot post again.
void FaultyHttp::Kill()
{
    ReleaseLate();
    _killed = true;
    _kill.Cancel();
}

// A push of the save that never reached the server stored nothing, as one that found it down: what a
// battle saved beside it is not owed for certain.
void FaultyHttp::NotStored(const std::string& url)
{
    if (IsOf(url, {std::string(Quellmark::Server::ServerEndpoints::Save),
                   std::string(Quellmark::Server::ServerEndpoints::SaveBatch)}))
        ++_plan.NoServer;
}

// Compares the end of the URL, so host and port do not matter but a query string would prevent a
// match. An empty list matches nothing.
bool FaultyHttp::IsOf(const std::string& url, const std::vector<std::string>& endpoints) const
{
    for (const std::string& endpoint : endpoints)
        if (url.ends_with(endpoint))
            return true;
    return false;
}

Engine::HttpResponse FaultyHttp::Refusal(const std::string& url, int code) const
{
    const auto path = url.substr(url.find("/v1/"));
    Engine::HttpResponse answer;
    answer.Outcome = Engine::HttpOutcome::Answered;
    answer.Status = 200;
    // The refusal travels inside an ordinary status 200 answer, encoded for its path, so the
    // client decodes it like a real one. Doubled braces are how fmt writes a literal brace.
    answer.Body = _codec.EncodeResponse(
        path, fmt::format(R"({{"code": {}, "message": "refused by the schedule", "localizeKey": "", "hasError": true, )"
                          R"("exitSignal": false, "utcTime": 0, "utcTimeString": "", "data": null}})",
                          code));
    return answer;
}

bool FaultyHttp::IsSuccess(const std::string& url, const Engine::HttpResponse& answer) const
{
    if (answer.Outcome != Engine::HttpOutcome::Answered || answer.Status != 200)
        return false;
    const std::string text = _codec.DecodeResponse(url.substr(url.find("/v1/")), answer.Body);
    const auto key = text.find("\"code\"");
    if (key == std::string::npos)
        return false;
    // Skips the six characters of the quoted key, then colons and spaces, and looks at one
    // character: `"code": 0` succeeds, while `"code": 3000` stops at '3' and fails.
    const auto value = text.find_first_not_of(": ", key + 6);
    return value != std::string::npos && text[value] == '0';
}

Engine::HttpResponse FaultyHttp::NoAnswer(std::string why, Engine::HttpOutcome outcome)
{
    Engine::HttpResponse lost;
    lost.Outcome = outcome;
    lost.Error = std::move(why);
    return lost;
}

} // namespace Testing::Faults
