#include "game/server/faults/FaultExplorer.h"

#include "engine/core/Error.h"
#include "game/data/contracts/IDataPersistGate.h"
#include "game/server/BatchingDataService.h"
#include "game/server/ServerSaveSyncService.h"
#include "game/server/ServerService.h"
#include "game/server/faults/FaultCall.h"
#include "game/server/faults/FaultWorld.h"
#include "game/server/wire/ServerEndpoints.h"
#include "support/LogGuard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace Testing::Faults {
namespace {

Payment operator+(Payment a, const Payment& b)
{
    return {a.Gold + b.Gold, a.Gems + b.Gems, a.Experience + b.Experience};
}

bool operator==(const Payment& a, const Payment& b)
{
    return a.Gold == b.Gold && a.Gems == b.Gems && a.Experience == b.Experience;
}

std::string Words(const Payment& p)
{
    return fmt::format("{} gold, {} gems, {} experience", p.Gold, p.Gems, p.Experience);
}

Engine::Task<> Drop(Engine::Task<bool> task)
{
    co_await std::move(task);
}

// The account service's switch: what is pending pushed to the old account, the sync stopped, then
// the login to the other account, which takes the device's session.
Engine::Task<bool> SwitchAccountAsync(FaultWorld* world)
{
    auto& stack = world->Game().stack;
    co_await stack.Sync().FlushBeforeQuitAsync(5.0);
    stack.Sync().Stop();
    // An Apple account: the call under test links a Google one.
    world->Plan().Switching = true;
    const struct Switched
    {
        FaultPlan& plan;
        ~Switched()
        {
            plan.Switching = false;
            plan.LostWhileSwitching = false;
        }
    } switched{world->Plan()};
    auto login = co_await stack.Server().CreateAccountOrLoginAsync("IOS", world->Own("another-player"), {});
    co_return login.IsSuccess();
}

// Frames enough for every wait of a dead game to end: the client's waits between tries and a quit's.
constexpr int DeadGameFrames = 360;

struct WatchForKills
{
    explicit WatchForKills(FaultPlan& plan)
        : Plan(plan)
    {
        Plan.KillsWatched = true;
    }
    ~WatchForKills() { Plan.KillsWatched = false; }
    FaultPlan& Plan;
};

// Something saved beside the call: owed for certain once its push has found the server all along,
// perhaps owed when the game died while it was on its way or the server was down meanwhile.
struct SavedBeside
{
    std::string What;
    Payment Change;
    Engine::Task<> Push;
    int NoServerBefore = 0;
    bool Ended = false;
    bool Certain = false;
    // It ended after the server had ended the session: refused, it waits for the push under a new login.
    bool AfterExpiry = false;
};

// One schedule played: the world, the call (and the other call left pending beside it), what was
// saved meanwhile and what went wrong.
class SchedulePlay
{
public:
    SchedulePlay(const FaultSchedule& schedule, FaultServer& server)
        : _schedule(schedule)
        , _world(server, static_cast<int>(schedule.Seed))
    {}

    std::vector<std::string> Play();

private:
    std::vector<FaultCall*> Calls() const
    {
        std::vector<FaultCall*> calls{_call.get()};
        if (_other)
            calls.push_back(_other.get());
        return calls;
    }

    void StartGame()
    {
        // A start that the session's end did not reach before a kill is told of it no more.
        _world.Plan().SessionEnded = false;
        _noticeFrames = 0;
        FaultGame& game = _world.Launch();
        for (FaultCall* call : Calls())
            call->Start(_world, game);
    }

    // The game killed where it stands: what is under way ends cancelled, then the services go.
    void KillGame(std::vector<const Engine::Task<>*> underWay = {})
    {
        // Killed before the pushes that the session's end refused could go under a new login: they are
        // perhaps not stored.
        if (_world.Plan().SessionReplaced && !_expiryOver)
        {
            _expiryOver = true;
            for (auto& saved : _saved)
                if (saved.AfterExpiry)
                    saved.Certain = false;
        }
        _world.Kill();
        _world.Plan().KillNow = false;
        _world.RunUntil(
            [&] {
                for (const auto* task : underWay)
                    if (!task->IsCompleted())
                        return false;
                for (const auto& saved : _saved)
                    if (!saved.Push.IsCompleted())
                        return false;
                return true;
            },
            300);
        for (auto& saved : _saved)
            saved.Ended = true;
        // What the dead game still waits for (a durable save's tries, a report started without being
        // awaited) ends before its services go, as a restart drops every waiting task first.
        _world.Frames(DeadGameFrames);
        for (FaultCall* call : Calls())
            call->Stop();
    }

    void RestartGame()
    {
        if (_world.Running())
            KillGame();
        StartGame();
    }

    bool QuitGame()
    {
        const bool pushed = _world.Quit();
        _world.Frames(DeadGameFrames);
        for (FaultCall* call : Calls())
            call->Stop();
        return pushed;
    }

    Payment Holdings()
    {
        FaultGame& game = _world.Game();
        return {game.wallet.Gold().Value(), game.wallet.Gem().Value(), game.profile.Experience().Value()};
    }

    void Note(std::string finding) { _findings.push_back(std::move(finding)); }

    // Saves a change beside the call and starts the push of every waiting table, as a battle's end does,
    // or a durable save of them, as a purchase's.
    void SaveBeside(std::string what, Payment change, bool durably = false)
    {
        FaultGame& game = _world.Game();
        {
            // One write, as a battle's end grants its gold and experience.
            const Quellmark::BatchScope batch =
                Quellmark::DataPersistGateExtensions::BeginBatchOrEmpty(&game.stack.Batching());
            game.wallet.Gold().SetValue(game.wallet.Gold().Value() + change.Gold);
            game.wallet.Gem().SetValue(game.wallet.Gem().Value() + change.Gems);
            game.wallet.Save();
            if (change.Experience != 0)
            {
                game.profile.Experience().SetValue(game.profile.Experience().Value() + change.Experience);
                game.profile.Save();
            }
        }
        // Counted before the push starts: it may meet the server down, or be refused, before it first waits.
        const int noServerBefore = _world.Plan().NoServer;
        _saved.push_back({std::move(what), change,
                          durably ? Drop(game.stack.Sync().SaveImmediateAsync(std::nullopt, true, false, {}))
                                  : game.stack.Sync().FlushAsync({}),
                          noServerBefore});
    }

    void TakeEndedPushes()
    {
        for (auto& saved : _saved)
            if (!saved.Ended && saved.Push.IsCompleted())
            {
                saved.Ended = true;
                // After an account switch the sync is stopped and the game starts again under the other
                // account: what the old one saved since is its to lose.
                saved.Certain = _world.Plan().NoServer == saved.NoServerBefore && !_world.Plan().Switched;
                saved.AfterExpiry = _world.Plan().SessionReplaced && !_expiryOver;
            }
    }

    bool Result(const Engine::Task<bool>& task, std::string_view what)
    {
        try
        {
            return task.Result();
        }
        catch (const std::exception& failure)
        {
            Note(fmt::format("{} failed: {}", what, failure.what()));
            return false;
        }
    }

    // Runs the tasks to their end, or kills the game where a request asks for it; true when killed.
    bool AwaitOrKill(std::vector<const Engine::Task<>*> tasks, std::string_view what)
    {
        const WatchForKills watch(_world.Plan());
        for (int frame = 0;; ++frame)
        {
            TakeEndedPushes();
            if (_world.Plan().KillNow)
            {
                KillGame(tasks);
                return true;
            }
            if (SessionHasEnded())
            {
                EndTheSession(tasks);
                return true;
            }
            if (!_world.Plan().SessionEnded &&
                std::all_of(tasks.begin(), tasks.end(), [](const auto* task) { return task->IsCompleted(); }))
                return false;
            if (frame > 6000)
            {
                Note(fmt::format("{} never ended", what));
                KillGame(tasks);
                return true;
            }
            _world.Frame();
        }
    }

    // The lobby's entry, and again in a new start after each kill that falls on it.
    void EnterAgainAfterKills()
    {
        for (int kills = 0; kills < 4 && EnterTheLobby(); ++kills)
            RestartGame();
    }

    bool TapAndWhatGoesBeside();
    // Once the game has been told that the server ended its session, no account switch is on its way, and
    // the player has read the notice: the game plays on under it meanwhile, its pushes refused.
    bool SessionHasEnded()
    {
        if (!_world.Plan().SessionEnded || _world.Plan().Switching)
            return false;
        return ++_noticeFrames > NoticeFrames;
    }
    static constexpr int NoticeFrames = 40;
    void EndTheSession(std::vector<const Engine::Task<>*> underWay);
    void CheckTheOtherAccount();
    bool EnterTheLobby();
    bool Holds(std::vector<Payment> claims, std::vector<Payment> perhaps);
    void CheckHoldings(std::string_view when);
    void CheckTakenIsPaidOrKept();
    void CheckTheDamagedTable(const DamagedTable& damaged);

    const FaultSchedule& _schedule;
    FaultWorld _world;
    std::unique_ptr<FaultCall> _call;
    std::unique_ptr<FaultCall> _other;
    Payment _base;
    // The account that the schedule plays, before any switch.
    std::string _account;
    std::vector<SavedBeside> _saved;
    std::vector<std::string> _findings;
    int _noticeFrames = 0;
    // The start whose session the server ended has been killed, or has saved what waited and started again.
    bool _expiryOver = false;
};

// The tap, and what the schedule does beside it frame by frame; true when the game was killed.
bool SchedulePlay::TapAndWhatGoesBeside()
{
    const WatchForKills watch(_world.Plan());
    auto tap = Drop(_call->TapAsync());
    std::vector<Engine::Task<>> beside;
    beside.reserve(4);
    int lastFrame = 0;
    for (const Fault& fault : _schedule.Faults)
        if (fault.Kind == FaultKind::KillAtFrame || fault.Kind == FaultKind::BattleGold ||
            fault.Kind == FaultKind::GemsSpent || fault.Kind == FaultKind::TwoAtOnce)
            lastFrame = std::max(lastFrame, fault.Frames);
    const Fault* kill = _schedule.Find(FaultKind::KillAtFrame);
    const bool killBetweenAnswers = _schedule.Find(FaultKind::KillBetweenAnswers) != nullptr;
    auto underWay = [&] {
        std::vector<const Engine::Task<>*> tasks{&tap};
        for (const auto& task : beside)
            tasks.push_back(&task);
        return tasks;
    };

    for (int frame = 0;; ++frame)
    {
        for (const Fault& fault : _schedule.Faults)
        {
            if (fault.Frames != frame)
                continue;
            if (fault.Kind == FaultKind::BattleGold)
                SaveBeside(fault.Tap ? "a battle's gold and experience, saved durably"
                                     : "a battle's gold and experience",
                           {100, 0, 77}, fault.Tap);
            else if (fault.Kind == FaultKind::OtherAtOnce && _other)
                beside.push_back(Drop(_other->TapAsync()));
            else if (fault.Kind == FaultKind::GemsSpent && _world.Game().wallet.Gem().Value() >= 50)
                SaveBeside("50 gems spent", {0, -50, 0});
            else if (fault.Kind == FaultKind::TwoAtOnce)
                beside.push_back(fault.Tap ? Drop(_call->TapAsync()) : _call->EnterAsync());
        }
        TakeEndedPushes();
        const bool oneOfTwoAnswered = [&] {
            if (!killBetweenAnswers)
                return false;
            std::vector<bool> ended{tap.IsCompleted()};
            for (const auto& task : beside)
                ended.push_back(task.IsCompleted());
            for (const auto& saved : _saved)
                ended.push_back(saved.Push.IsCompleted());
            return std::find(ended.begin(), ended.end(), true) != ended.end() &&
                   std::find(ended.begin(), ended.end(), false) != ended.end();
        }();
        if ((kill && kill->Frames == frame) || (kill && kill->Frames == AnswerTaken && tap.IsCompleted()) ||
            oneOfTwoAnswered || _world.Plan().KillNow)
        {
            KillGame(underWay());
            return true;
        }
        if (SessionHasEnded())
        {
            EndTheSession(underWay());
            return true;
        }
        const bool ended =
            tap.IsCompleted() &&
            std::all_of(beside.begin(), beside.end(), [](const auto& t) { return t.IsCompleted(); }) &&
            std::all_of(_saved.begin(), _saved.end(), [](const auto& s) { return s.Push.IsCompleted(); });
        if (ended && frame >= lastFrame && !_world.Plan().SessionEnded)
            break;
        if (frame > 6000)
        {
            Note("the tap never ended");
            KillGame(underWay());
            return true;
        }
        _world.Frame();
    }
    TakeEndedPushes();
    try
    {
        tap.Result();
        for (const auto& task : beside)
            task.Result();
    }
    catch (const Engine::CancelledError&)
    {
        // The switch's restart drops every waiting task; otherwise nothing cancels a tap.
        if (!_world.Plan().Switched)
            Note("the tap was cancelled");
    }
    catch (const std::exception& failure)
    {
        Note(fmt::format("the tap failed: {}", failure.what()));
    }
    return false;
}

// The game told that the server has ended its session, as the boot's handler has it once the player
// confirms the notice: what waits goes to the same account under a new login, and the game starts again,
// which here ends the start for the explorer to begin the next. The schedule may kill it at a step.
void SchedulePlay::EndTheSession(std::vector<const Engine::Task<>*> underWay)
{
    FaultPlan& plan = _world.Plan();
    plan.SessionEnded = false;
    _noticeFrames = 0;
    const Fault* expiry = _schedule.Find(FaultKind::SessionExpired);
    const int killAt = expiry ? expiry->Count : 0;
    bool killed = killAt == 1;
    const int noServerBefore = plan.NoServer;
    Engine::Task<> save;
    if (!killed)
    {
        const WatchForKills watch(plan);
        plan.ExpiryKillAt = killAt;
        save = Drop(_world.Game().stack.SaveAfterSessionEndedAsync(5.0));
        for (int frame = 0; !save.IsCompleted() && !plan.KillNow && frame < 1200; ++frame)
        {
            TakeEndedPushes();
            _world.Frame();
        }
        TakeEndedPushes();
        killed = plan.KillNow;
        plan.ExpiryKillAt = 0;
        underWay.push_back(&save);
    }
    // Saved, the restart is no kill of what waited. A save whose push found no server gave up on it, and
    // a switch meanwhile stopped the sync under it: this switch goes on even where its own push of what
    // waits fails, which the game's does not, so what waited is the switch's to lose, as after it.
    _expiryOver = !killed && plan.NoServer == noServerBefore && !plan.Switched;
    KillGame(underWay);
}

// The lobby's entry: every call's finish of what is pending, started together; true when killed.
bool SchedulePlay::EnterTheLobby()
{
    std::vector<Engine::Task<>> entries;
    for (FaultCall* call : Calls())
        entries.push_back(call->EnterAsync());
    std::vector<const Engine::Task<>*> tasks;
    for (const auto& entry : entries)
        tasks.push_back(&entry);
    const bool killed = AwaitOrKill(tasks, "the lobby's entry");
    for (const auto& entry : entries)
        if (entry.IsCompleted() && !killed)
        {
            try
            {
                entry.Result();
            }
            catch (const Engine::CancelledError&)
            {
                // As at the tap: an account switch meanwhile stops the sync that a finish waits on.
                if (!_world.Plan().Switched)
                    Note("the lobby's entry was cancelled");
            }
            catch (const std::exception& failure)
            {
                Note(fmt::format("the lobby's entry failed: {}", failure.what()));
            }
        }
    return killed;
}

// The account the player switched to mid-call holds nothing of the claim, as the server keeps it. A
// switch whose login a kill cut off left the device with the first account while the server may have
// made the other: the player logs in to it again to look.
void SchedulePlay::CheckTheOtherAccount()
{
    RestartGame();
    if (_world.Game().stack.Server().GamerId() == _account)
    {
        bool loggedIn = false;
        for (int tries = 0; tries < 10 && !loggedIn; ++tries)
            loggedIn = _world.Run(SwitchAccountAsync(&_world));
        if (!loggedIn)
            Note("the login to the account switched to failed");
        RestartGame();
    }
    if (_world.Game().stack.Server().GamerId() == _account)
        Note("the device still names the first account after the login to the other");
    else
    {
        if (EnterTheLobby())
            RestartGame();
        const Payment held = Holdings();
        if (!(held == Payment{}))
            Note("the account switched to mid-call holds " + Words(held) + ", where it was owed nothing");
        std::vector<std::string> findings;
        _call->Check(_world, 0, findings);
        for (auto& finding : findings)
            Note("the account switched to: " + finding);
    }
    _world.Game().stack.Server().Logout();
    _world.Kill();
    _world.Frames(DeadGameFrames);
    for (FaultCall* call : Calls())
        call->Stop();
    _world.Plan().Returned = true;
}

// Whether the wallet and the profile hold what was owed before the call, the claims of `claims` once,
// those of `perhaps` once or not at all, and what was saved beside them.
bool SchedulePlay::Holds(std::vector<Payment> claims, std::vector<Payment> perhaps)
{
    Payment owed = _base;
    for (const Payment& claim : claims)
        owed = owed + claim;
    for (const auto& saved : _saved)
    {
        if (saved.Certain)
            owed = owed + saved.Change;
        else
            perhaps.push_back(saved.Change);
    }
    const Payment held = Holdings();
    for (std::size_t subset = 0; subset < (std::size_t{1} << perhaps.size()); ++subset)
    {
        Payment expected = owed;
        for (std::size_t i = 0; i < perhaps.size(); ++i)
            if (subset & (std::size_t{1} << i))
                expected = expected + perhaps[i];
        if (held == expected)
            return true;
    }
    return false;
}

// The wallet and the profile hold the claims once and what was saved beside them.
void SchedulePlay::CheckHoldings(std::string_view when)
{
    std::vector<Payment> claims;
    for (FaultCall* call : Calls())
        claims.push_back(call->Pays());
    if (Holds(claims, {}))
        return;
    // A call whose table cannot be read cannot keep its claim, so is not made.
    if (_schedule.Find(FaultKind::DamagedTable) && Holds({claims.begin() + 1, claims.end()}, {}))
        return;
    Payment owed = _base;
    for (const Payment& claim : claims)
        owed = owed + claim;
    std::string beside;
    for (const auto& saved : _saved)
    {
        beside += fmt::format("; {} ({}{})", saved.What, Words(saved.Change),
                              saved.Certain ? ", pushed" : ", perhaps pushed");
        if (saved.Certain)
            owed = owed + saved.Change;
    }
    Note(fmt::format("{}: the game holds {} where {} are owed (the claim{} once{})", when, Words(Holdings()),
                     Words(owed), _other ? "s" : "", beside));
}

// Once the server has taken the call, the game has paid it or keeps it to finish: only the server's
// own "not taken" ends a call unpaid.
void SchedulePlay::CheckTakenIsPaidOrKept()
{
    if (!_world.Plan().Taken || _call->Kept(_world))
        return;
    std::vector<Payment> perhaps;
    if (_other)
        perhaps.push_back(_other->Pays());
    if (!Holds({_call->Pays()}, perhaps))
        Note("the server took the call, and the game neither paid it nor keeps it to finish");
}

// A table that could not be read is kept as the server has it: what the player saved in it is there.
void SchedulePlay::CheckTheDamagedTable(const DamagedTable& damaged)
{
    auto answer = _world.Run(_world.Game().stack.Server().PostJsonAsync(
        std::string(Quellmark::Server::ServerEndpoints::LoadAll), Engine::JsonValue::MakeObject(), {}));
    std::string copy;
    if (answer.Data && answer.Data->IsArray())
        for (const auto& item : answer.Data->AsArray())
            if (const auto* key = item.Find("key"); key && key->IsString() && key->AsString() == damaged.Key)
                if (const auto* data = item.Find("data"))
                    copy = data->IsString() ? data->AsString() : data->ToText();
    std::erase(copy, ' ');
    if (copy.find(damaged.Kept) == std::string::npos)
        Note(fmt::format("the server's copy of the damaged table \"{}\" lost {}: {}", damaged.Key, damaged.Kept, copy));
}

std::vector<std::string> SchedulePlay::Play()
{
    const FaultCalls::Entry* entry = FaultCalls::Find(_schedule.Call);
    if (!entry)
        return {"no call named " + _schedule.Call};
    _call = entry->Make();
    const bool otherPending = _schedule.Find(FaultKind::OtherCallPending) != nullptr;
    if ((otherPending || _schedule.Find(FaultKind::OtherAtOnce)) && !entry->Other.empty())
        _other = FaultCalls::Find(entry->Other)->Make();
    _world.AskToRetry(_schedule.Find(FaultKind::RetryQuestion) != nullptr);
    if (const Fault* firstUpload = _schedule.Find(FaultKind::KillAtFirstUpload))
        _world.UploadFirstSaves(firstUpload);
    std::vector<std::unique_ptr<ExpectLogError>> expected;
    for (FaultCall* call : Calls())
        for (auto& fragment : call->ExpectedErrors())
            expected.push_back(std::make_unique<ExpectLogError>(std::move(fragment)));
    // The server service logs the session's end as an error, once a start.
    if (_schedule.Find(FaultKind::SessionExpired))
        expected.push_back(std::make_unique<ExpectLogError>("9997"));
    for (FaultCall* call : Calls())
        call->Prepare(_world);
    const auto damaged = _schedule.Find(FaultKind::DamagedTable) ? _call->Damaged() : std::nullopt;
    if (damaged)
        _world.GameServer().PreloadGuestTables(_world.DeviceId(), {{damaged->Key, damaged->Text}});
    StartGame();
    for (FaultCall* call : Calls())
        call->Arrange(_world);
    _world.Run(_world.Game().stack.Sync().FlushAsync({}));
    _base = Holdings();
    _account = _world.Game().stack.Server().GamerId();

    FaultPlan& plan = _world.Plan();
    plan.Schedule = &_schedule;
    plan.Endpoints = _call->Endpoints();
    plan.NotTakenCodes = _call->Codes().NotTaken;
    plan.SwitchAccount = [this] { return SwitchAccountAsync(&_world); };
    plan.ReplaceSession = [this] { _world.GameServer().ReplaceGuestSession(_world.DeviceId()); };
    plan.ArmedAt = plan.Starts;
    plan.Armed = true;
    if (_other && otherPending)
    {
        plan.OtherEndpoints = _other->Endpoints();
        plan.OtherLost = true;
        // The schedule's faults wait for the tap: the other call's own durable save may go to the call's
        // endpoints (a purchase's).
        auto endpoints = std::exchange(plan.Endpoints, {});
        _world.Run(_other->TapAsync());
        plan.Endpoints = std::move(endpoints);
    }

    // The tap, the player's retry, the next start and its lobby entry, under the schedule's faults.
    bool killed = TapAndWhatGoesBeside();
    if (!killed && !plan.Switched && _call->Offered(_world))
    {
        auto retry = Drop(_call->TapAsync());
        killed = AwaitOrKill({&retry}, "the retry");
    }
    plan.OtherLost = false;
    // A switch starts the game again under the other account; the player comes back to this one after.
    const bool switchedAtTheTap = plan.Switched;
    if (switchedAtTheTap)
    {
        if (_world.Running())
            KillGame();
        CheckTheOtherAccount();
    }
    else if (_world.Running())
        QuitGame();
    StartGame();
    EnterAgainAfterKills();
    if (plan.Switched && !switchedAtTheTap)
    {
        KillGame();
        CheckTheOtherAccount();
        StartGame();
        EnterAgainAfterKills();
    }
    CheckTakenIsPaidOrKept();

    // The faults end; the player plays on until the claims are paid.
    plan.Armed = false;
    _world.Connection().ReleaseLate();
    _world.Connection().ReleaseHeld();
    RestartGame();
    EnterTheLobby();
    for (FaultCall* call : Calls())
        for (int tries = 0; tries < 3 && call->Offered(_world); ++tries)
            _world.Run(call->TapAsync());
    CheckHoldings("after the claims");
    if (!QuitGame())
        Note("the quit's push failed");

    StartGame();
    EnterTheLobby();
    CheckHoldings("at the next start, from the server's copy");
    // A call whose table the game could not read may have been made not at all.
    const bool unpaid =
        damaged && !Holds({_call->Pays()}, _other ? std::vector{_other->Pays()} : std::vector<Payment>{});
    if (damaged)
        CheckTheDamagedTable(*damaged);
    _call->Check(_world, unpaid ? 0 : 1, _findings);
    if (_other)
        _other->Check(_world, 1, _findings);
    QuitGame();
    for (auto& finding : _world.Findings())
        Note(std::move(finding));
    return std::move(_findings);
}

} // namespace

std::vector<std::string> FaultExplorer::Play(const FaultSchedule& schedule, FaultServer& server)
{
    try
    {
        SchedulePlay play(schedule, server);
        return play.Play();
    }
    catch (const std::exception& failure)
    {
        return {fmt::format("the play threw: {}", failure.what())};
    }
}

void FaultExplorer::Explore(std::string_view call, int count)
{
    const FaultCalls::Entry* entry = FaultCalls::Find(call);
    ASSERT_TRUE(entry) << "no call named " << call;
    const auto replay = ReplayFromEnvironment();
    if (replay && replay->Call != call)
        GTEST_SKIP() << "QUELLMARK_FAULT_SEED names another call";
    const RefusalCodes codes = entry->Make()->Codes();
    const bool damaged = entry->Make()->Damaged().has_value();
    const auto began = std::chrono::steady_clock::now();
    FaultServer server;
    int failed = 0;
    const std::uint64_t first = replay ? replay->Seed : 1;
    const std::uint64_t last = replay ? replay->Seed : static_cast<std::uint64_t>(count);
    for (std::uint64_t seed = first; seed <= last; ++seed)
    {
        const FaultSchedule schedule = FaultSchedule::Draw(call, seed, codes, !entry->Other.empty(), damaged);
        SCOPED_TRACE(schedule.Describe());
        if (replay)
            std::cout << schedule.Describe() << std::endl;
        const auto findings = FaultExplorer::Play(schedule, server);
        if (findings.empty())
            continue;
        ++failed;
        std::string text = schedule.Describe();
        for (const auto& finding : findings)
            text += "\n  -> " + finding;
        ADD_FAILURE() << text;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << fmt::format("[faults] {}: {} schedule(s), {} failed, {:.1f} s\n", call, last - first + 1, failed,
                             seconds);
}

namespace {

std::vector<FaultCalls::Entry>& Entries()
{
    static std::vector<FaultCalls::Entry> entries;
    return entries;
}

} // namespace

bool FaultCalls::Register(std::string name, Factory make, std::string other)
{
    Entries().push_back({std::move(name), std::move(make), std::move(other)});
    return true;
}

const FaultCalls::Entry* FaultCalls::Find(std::string_view name)
{
    for (const Entry& entry : All())
        if (entry.Name == name)
            return &entry;
    return nullptr;
}

const std::vector<FaultCalls::Entry>& FaultCalls::All()
{
    return Entries();
}

} // namespace Testing::Faults
