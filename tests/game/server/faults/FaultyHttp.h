#pragma once

#include "engine/async/Cancellation.h"
#include "engine/net/HttpClient.h"
#include "game/server/faults/FaultSchedule.h"
#include "game/server/wire/AesServerPayloadCodec.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Testing::Faults {

// The faults of one schedule as they fall, shared by the connections of every start of the game: the
// calls' requests are counted across starts, so that a fault drawn for the third request falls on it
// whether the client's own try, the player's retry or the next start's lobby entry sends it.
struct FaultPlan
{
    const FaultSchedule* Schedule = nullptr;
    // The endpoints of the call under test; the transport's faults fall on these.
    std::vector<std::string> Endpoints;
    // Another call's endpoints, whose answers are all lost while `OtherLost` holds.
    std::vector<std::string> OtherEndpoints;
    bool OtherLost = false;
    // Faults fall only while armed: the tap and what follows it, up to the next start's lobby entry.
    bool Armed = false;
    int Requests = 0;
    int DownFor = 0;
    // Requests of any kind that found no server, and pushes of the save refused or lost on the way: a
    // battle's push among them is not owed.
    int NoServer = 0;
    // A kill that a request asked for, which the explorer carries out at its next frame; asked for only
    // while the explorer watches for one (not while it reads what the game shows).
    bool KillNow = false;
    bool KillsWatched = false;
    // Logs in to another account; set by the explorer.
    std::function<Engine::Task<bool>()> SwitchAccount;
    bool Switched = false;
    // The server answered one of the call's requests with success, whether or not the answer came back.
    bool Taken = false;
    // The codes by which the server says it took nothing, and whether a request was refused with one.
    std::vector<int> NotTakenCodes;
    bool RefusedAsNotTaken = false;

    // The starts of the game so far, and the start in which the faults were armed: a later start's try
    // of the call is a retry.
    int Starts = 0;
    int ArmedAt = 0;
    // The account switch's login is on its way; the player has come back from the account switched to.
    bool Switching = false;
    bool LostWhileSwitching = false;
    bool Returned = false;
    bool LoginKilled = false;
    bool RetryKilled = false;
    // A request held up past its start's end (`FaultKind::LateAcrossKill`), and whether it reaches the
    // server before the retry.
    std::optional<Engine::HttpRequest> HeldLate;
    bool HeldLateFirst = false;
    // The held request waits for a retry after the player came back from the account switched to.
    bool HeldLateAfterReturn = false;
    // The first upload's fault to lay on the next save push (`FaultKind::KillAtFirstUpload`), and whether
    // it has fallen.
    const Fault* FirstUpload = nullptr;
    bool FirstUploadHit = false;
    bool FirstUploadTaken = false;
    // Gives the device's account a new session on the server, as a login elsewhere would; set by the
    // explorer. Whether the schedule's expiry has fallen, and whether the game has been told of it.
    std::function<void()> ReplaceSession;
    bool SessionReplaced = false;
    bool SessionEnded = false;
    // While the game saves what waits after the expiry: the step at which it is killed (2, the login; 3,
    // the push), and whether that kill has fallen.
    int ExpiryKillAt = 0;
    bool ExpiryKilled = false;
};

// One start's connection over the real HTTP client, with the plan's faults laid over the call's
// requests. A kill ends it: the calls under way lose their answers (the server may have taken them
// already) and later ones reach nothing, all of them cancelled, so that nothing of the dead game
// waits to try again. A late request keeps travelling after the kill, as a real network's would.
class FaultyHttp final : public Engine::IHttpClient
{
public:
    FaultyHttp(Engine::IHttpClient& inner, FaultPlan& plan, const Quellmark::Server::AesServerPayloadCodec& codec);

    Engine::Task<Engine::HttpResponse> PostAsync(Engine::HttpRequest request,
                                                 Engine::CancellationToken cancellation = {}) override;

    void Kill();
    // Requests handed to the real client whose answers have not come yet.
    int InFlight() const { return _inFlight; }
    // Sends the late request still held back, if any, and one held up past a kill.
    void ReleaseLate();
    void ReleaseHeld();

private:
    Engine::Task<Engine::HttpResponse> ForwardAsync(Engine::HttpRequest request, Engine::CancellationToken token);
    Engine::Task<> StraggleAsync(Engine::HttpRequest request);
    Engine::HttpResponse Refusal(const std::string& url, int code) const;
    bool IsSuccess(const std::string& url, const Engine::HttpResponse& answer) const;
    static Engine::HttpResponse NoAnswer(std::string why, Engine::HttpOutcome outcome);
    bool IsOf(const std::string& url, const std::vector<std::string>& endpoints) const;
    void NotStored(const std::string& url);

    Engine::IHttpClient& _inner;
    FaultPlan& _plan;
    const Quellmark::Server::AesServerPayloadCodec& _codec;
    Engine::CancellationSource _kill;
    bool _killed = false;
    int _inFlight = 0;
    // The start of the game this connection serves.
    int _start = 0;
    std::optional<Engine::HttpRequest> _late;
    std::vector<Engine::Task<>> _stragglers;
};

} // namespace Testing::Faults
