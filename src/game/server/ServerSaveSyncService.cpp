#include "game/server/ServerSaveSyncService.h"

#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/data/records/AccountRecords.h"
#include "game/server/BatchingDataService.h"
#include "game/server/ICriticalSaveUx.h"
#include "game/server/IServerService.h"
#include "game/server/SaveWriteSequence.h"
#include "game/server/ServerSession.h"
#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerResponse.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace Quellmark::Server {

using Tavrik::Services::TypeKey;

namespace {

bool IsCancellation(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const Engine::CancelledError&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}

// Waits for a task to end, whatever its end.
Engine::Task<> Settle(Engine::Task<bool> task)
{
    try
    {
        co_await task;
    }
    catch (const std::exception&)
    {}
}

// The body of a loaded item: a JSON string holds the record's text, and empty text is none. Text that does
// not read as JSON (a copy cut short) raises, for a copy that cannot be read.
std::optional<Engine::JsonValue> ResolveBody(const Engine::JsonValue& data)
{
    if (!data.IsString())
        return data;
    if (data.AsString().empty())
        return std::nullopt;
    return Engine::JsonValue::Parse(data.AsString());
}

// The push of a table's record as it is now; a record that cannot be written is logged and sent nowhere.
std::optional<GameDataSaveRequest> WritePush(const ServerSaveTable& table, Tavrik::Services::IDataService& data)
{
    try
    {
        return GameDataSaveRequest{.Key = table.Key(), .Data = table.ToJson(data)};
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} {} 직렬화 실패: {}", ServerSaveSyncService::LogTag, table.Key(), failure.what());
        return std::nullopt;
    }
}

} // namespace

ServerSaveSyncService::ServerSaveSyncService(IServerService& server, BatchingDataService& dataService,
                                             const ServerSaveTables& tables, ICriticalSaveUx* criticalSaveUx,
                                             const IServerSession* session, SaveWriteSequence* writes)
    : _server(server)
    , _dataService(dataService)
    , _tables(tables)
    , _criticalSaveUx(criticalSaveUx)
    , _session(session)
    , _writes(writes)
{}

ServerSaveSyncService::~ServerSaveSyncService()
{
    Dispose();
}

Engine::Task<ServerLoadResult> ServerSaveSyncService::LoadAllAsync(Engine::CancellationToken cancellation)
{
    // The call ends unanswered should the session change hands before its answer, so a load that
    // answers is the save of the account logged in as it started.
    const std::optional<std::string> account =
        _session ? std::optional<std::string>(_session->GamerId()) : std::nullopt;
    // The load names a write of the device too: a push of an earlier start that still reaches the server
    // after it is of records that this start does not hold, and the server keeps none of it.
    GameDataLoadRequest request;
    if (_writes)
        if (std::optional<SaveWriteSequence::Stamp> stamp = _writes->Next())
        {
            request.WriterId = std::move(stamp->WriterId);
            request.WriteSequence = stamp->Sequence;
        }
    auto response =
        co_await _server.PostAsync<std::vector<GameDataItem>>(ServerEndpoints::LoadAll, request, cancellation);
    if (!response.IsSuccess())
        throw ServerSyncException(fmt::format("loadAll 실패: kind={} code={} msg={}",
                                              Engine::EnumToString(response.ErrorKind), response.Code,
                                              response.Message));
    // The server answers every load with the list of the account's tables, empty for a new account. An
    // answer without one is no save: taken for a new account's, it would reset every table to its
    // defaults and the first upload would then write those over the account's save.
    if (!response.Data)
        throw ServerSyncException(
            fmt::format("loadAll 실패: 저장 목록 없는 응답 code={} msg={}", response.Code, response.Message));

    BatchScope batch = _dataService.BeginBatch();
    _loadedAccount = account;
    _unreadable.clear();
    _unreadableWritten.clear();
    tsl::ordered_set<TypeKey> loaded;
    bool markerLoaded = false;
    bool markerUnreadable = false;
    ServerLoadResult result;
    const std::vector<GameDataItem> items = std::move(*response.Data);
    for (const GameDataItem& item : items)
    {
        if (item.Key.empty())
            continue;
        const ServerSaveTable* table =
            item.Key == _tables.CommitMarker().Key() ? &_tables.CommitMarker() : _tables.TryGetByKey(item.Key);
        if (!table)
            continue;
        if (!TryInject(*table, &item.Data))
        {
            markerUnreadable = markerUnreadable || table == &_tables.CommitMarker();
            continue;
        }
        _unreadable.erase(table->DataType());
        ++result.LoadedTableCount;
        loaded.insert(table->DataType());
        if (table == &_tables.CommitMarker())
            markerLoaded = true;
    }
    ResetMissingTables(loaded);
    // The marker is on the server only once a first upload was stored whole, its starting grants applied:
    // one there that cannot be read still says so, and the account is not taken for a new one, whose
    // starting grants would be given again over its save and whose first upload would go over every table.
    if (markerUnreadable && !markerLoaded)
    {
        DataServiceExtensions::GetOrLoadData<NewUserStateData>(_dataService)->InitialStateApplied = true;
        markerLoaded = true;
    }
    result.IsNewUser = !markerLoaded;
    result.UnreadableTables = UnreadableTables();
    co_return result;
}

// A server copy that cannot be read is named in the log and kept as the server has it: the record starts
// from its defaults, and the table is never pushed in this start, so that they never replace the copy.
bool ServerSaveSyncService::TryInject(const ServerSaveTable& table, const Engine::JsonValue* value)
{
    try
    {
        const std::optional<Engine::JsonValue> body = value ? ResolveBody(*value) : std::nullopt;
        if (body)
            table.Inject(_dataService, *body);
        return true;
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} {} 테이블을 읽을 수 없어 서버 사본을 그대로 두고, 이번 실행에서는 저장하지 않는다: {}",
                             LogTag, table.Key(), failure.what());
        if (&table != &_tables.CommitMarker())
            _unreadable.insert(table.DataType());
        return false;
    }
}

std::vector<std::string> ServerSaveSyncService::UnreadableTables() const
{
    std::vector<std::string> keys;
    for (TypeKey type : _unreadable)
        if (const ServerSaveTable* table = _tables.TryGetByType(type))
            keys.push_back(table->Key());
    return keys;
}

void ServerSaveSyncService::ResetMissingTables(const tsl::ordered_set<TypeKey>& loaded)
{
    for (const ServerSaveTable& table : _tables.AllIncludingMarker())
        if (loaded.count(table.DataType()) == 0)
            table.Reset(_dataService);
}

void ServerSaveSyncService::MarkDirty(TypeKey type)
{
    // What changes once another account is logged in reaches no server.
    if (_disposed || !_tables.IsSyncable(type) || HasAccountChanged())
        return;
    if (IsUnreadable(type))
    {
        _unreadableWritten.insert(type);
        return;
    }
    _dirty.insert(type);
    ScheduleFlush();
}

void ServerSaveSyncService::ScheduleFlush()
{
    if (_flushScheduled || _stopped || _disposed)
        return;
    _flushScheduled = true;
    DebouncedFlushAsync();
}

Engine::Task<> ServerSaveSyncService::DebouncedFlushAsync()
{
    try
    {
        co_await Engine::RealDelay(DebounceMs / 1000.0, _lifetime.Token());
        _flushScheduled = false;
        co_await FlushAsync(_lifetime.Token());
    }
    catch (const std::exception&)
    {
        // A failed push has put its table back already; cancellation means the sync has stopped.
    }
}

bool ServerSaveSyncService::HasAccountChanged() const
{
    return _session && _loadedAccount && _session->GamerId() != *_loadedAccount;
}

Engine::Task<> ServerSaveSyncService::FlushAsync(Engine::CancellationToken cancellation)
{
    if (_disposed || _stopped || HasAccountChanged())
        co_return;
    // The push takes the tables dirty when it writes their texts, not those dirty now: while it waits for
    // a push under way they stay dirty, so that another push that writes first carries them along.
    if (!_dirty.empty())
        co_await PushTogetherAsync({}, cancellation, true);
    co_await CommitIfDueAsync(cancellation);
}

bool ServerSaveSyncService::IsAnyInFlight(const std::vector<const ServerSaveTable*>& tables) const
{
    return std::any_of(tables.begin(), tables.end(), [this](const ServerSaveTable* table) {
        auto running = _inFlight.find(table->DataType());
        return running != _inFlight.end() && !running->second.Stored.IsCompleted();
    });
}

// The tables of one moment go in one call, which the server stores whole or not at all: what one change
// wrote into several tables (a milestone's gold and its claim, a purchase's wallet and its history) cannot
// land apart when the game dies between two pushes, which would pay the reward again or lose it. While a
// first upload waits for its marker, every call carries the tables of it still missing and the marker too:
// two calls that each held a part would store the whole save without its marker, and a game cut off before
// the marker followed alone would start again as a new account over it. With requeueOnFail a refused or
// cancelled call puts its tables back; otherwise the caller answers for them, and the sync for the tables
// the call took on. True when every table asked for was written and stored.
// The texts are of the records in memory, which are the account's whose save was loaded: once another
// is logged in, the push writes and sends nothing, and puts nothing back to wait for a later push. The
// call takes the session as it starts, in the same step as the texts are written, and goes under no
// other (the retrying client ends it otherwise).
Engine::Task<bool> ServerSaveSyncService::PushTogetherAsync(std::vector<const ServerSaveTable*> tables,
                                                            Engine::CancellationToken cancellation, bool requeueOnFail)
{
    // One push of a table at a time: the texts are taken only once no push of these tables is under way.
    // A push that ends may have stored part of a first save, or have been refused, and then the tables it
    // held together with these go along; so the batch is looked at again after every wait.
    std::vector<const ServerSaveTable*> takenOn = co_await WaitForWholeBatchAsync(tables, {});
    if (HasAccountChanged())
        co_return false;
    std::vector<const ServerSaveTable*> batch = BatchOf(tables, takenOn);
    // From here to the call nothing waits, so the texts are of one moment: every table dirty now goes
    // along, and a table saved later is dirty again for the next push.
    for (const ServerSaveTable* table : batch)
        _dirty.erase(table->DataType());

    Engine::CancellationSource linked = Engine::CancellationSource::Linked({cancellation, _pushes.Token()});
    GameDataSaveBatchRequest request;
    std::vector<TypeKey> sent;
    // The tables asked for come first; no caller answers for those taken on after them.
    std::size_t sentAskedFor = 0;
    for (std::size_t i = 0; i < batch.size(); ++i)
        if (auto push = WritePush(*batch[i], _dataService))
        {
            request.Tables.push_back(std::move(*push));
            sent.push_back(batch[i]->DataType());
            if (i < tables.size())
                ++sentAskedFor;
        }
    if (sent.empty())
        co_return false;
    const bool commits = _commitPending && std::all_of(_uncommitted.begin(), _uncommitted.end(), [&](TypeKey type) {
                             return std::find(sent.begin(), sent.end(), type) != sent.end();
                         });
    const TypeKey markerType = _tables.CommitMarker().DataType();
    bool withMarker = false;
    if (commits)
        if (auto marker = WritePush(_tables.CommitMarker(), _dataService))
        {
            request.Tables.push_back(std::move(*marker));
            withMarker = true;
        }
    // A call that times out here may still reach the server after a later one: its number, kept before
    // it goes out and the same in every resend, lets the server keep the later texts.
    if (_writes)
        if (std::optional<SaveWriteSequence::Stamp> stamp = _writes->Next())
        {
            request.WriterId = std::move(stamp->WriterId);
            request.WriteSequence = stamp->Sequence;
        }
    Engine::CompletionSource<bool> done;
    const InFlightPush push{.Stored = done.Task(), .Together = std::make_shared<const std::vector<TypeKey>>(sent)};
    for (TypeKey type : sent)
        _inFlight[type] = push;
    if (withMarker)
        _inFlight[markerType] = push;
    std::optional<std::string> raised;
    try
    {
        linked.Token().ThrowIfCancellationRequested();
        auto response =
            co_await _server.PostAsync<Engine::JsonValue>(ServerEndpoints::SaveBatch, request, linked.Token());
        const bool stored = response.IsSuccess();
        // A call that never reached the server has had the client's retries and the player's answer to
        // its question: declined, its tables wait for the next change, the pause or the quit, rather
        // than ask again half a second later for as long as the network stays away.
        // Nor is a call whose session has ended sent again under it; once another account is logged in,
        // its tables wait for no push at all (`Requeue`).
        const bool tryAgainSoon = !ServerErrorKindExtensions::IsTransient(response.ErrorKind) &&
                                  response.ErrorKind != ServerErrorKind::SessionEnded;
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (stored)
                _uncommitted.erase(sent[i]);
            else if (requeueOnFail || i >= sentAskedFor)
                Requeue(sent[i], tryAgainSoon);
        if (stored && withMarker)
            _commitPending = false;
        // The pushes waiting for this one go on from here, so they see what it stored.
        done.TrySetResult(stored);
        co_return stored&& sentAskedFor == tables.size();
    }
    catch (const Engine::CancelledError&)
    {
        for (std::size_t i = 0; i < sent.size(); ++i)
            if (requeueOnFail || i >= sentAskedFor)
                Requeue(sent[i], false);
        done.TrySetResult(false);
        throw;
    }
    catch (const std::exception& failure)
    {
        raised = failure.what();
    }
    catch (...)
    {
        raised = "unknown";
    }
    // A call that raised stored nothing: its tables go back to the sync as after a refusal, and the
    // pushes waiting for it go on.
    Engine::Log::Warning("{} 저장 호출 실패: {}", LogTag, *raised);
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (requeueOnFail || i >= sentAskedFor)
            Requeue(sent[i], true);
    done.TrySetResult(false);
    co_return false;
}

Engine::Task<std::vector<const ServerSaveTable*>>
ServerSaveSyncService::WaitForPushesOfAsync(std::vector<const ServerSaveTable*> tables,
                                            std::vector<const ServerSaveTable*> takenOn)
{
    std::vector<const ServerSaveTable*> batch = BatchOf(tables, takenOn);
    while (IsAnyInFlight(batch))
    {
        for (std::size_t i = 0; i < batch.size(); ++i)
        {
            auto running = _inFlight.find(batch[i]->DataType());
            if (running == _inFlight.end() || running->second.Stored.IsCompleted())
                continue;
            const InFlightPush push = running->second;
            co_await Settle(push.Stored);
            if (push.Stored.IsCompleted() && !push.Stored.IsCancelled() && !push.Stored.Result())
                for (TypeKey type : *push.Together)
                    if (const ServerSaveTable* refused = _tables.TryGetByType(type))
                        takenOn.push_back(refused);
        }
        batch = BatchOf(tables, takenOn);
    }
    co_return takenOn;
}

// What one write batch of the store changed reaches the server in one call: a push waits for the
// outermost batch to end, and then for the pushes under way of every table it is to carry, the dirty
// ones included, until none is left to wait for.
Engine::Task<std::vector<const ServerSaveTable*>>
ServerSaveSyncService::WaitForWholeBatchAsync(std::vector<const ServerSaveTable*> tables,
                                              std::vector<const ServerSaveTable*> takenOn)
{
    while (true)
    {
        if (_dataService.Depth() > 0)
            co_await Engine::WaitUntil([this] { return _dataService.Depth() == 0; }, _lifetime.Token());
        takenOn = co_await WaitForPushesOfAsync(tables, std::move(takenOn));
        if (_dataService.Depth() == 0 && !IsAnyInFlight(BatchOf(tables, takenOn)))
            co_return takenOn;
    }
}

std::vector<const ServerSaveTable*>
ServerSaveSyncService::BatchOf(const std::vector<const ServerSaveTable*>& tables,
                               const std::vector<const ServerSaveTable*>& takenOn) const
{
    std::vector<const ServerSaveTable*> batch;
    auto add = [this, &batch](const ServerSaveTable* table) {
        if (table && !IsUnreadable(table->DataType()) && std::find(batch.begin(), batch.end(), table) == batch.end())
            batch.push_back(table);
    };
    for (const ServerSaveTable* table : tables)
        add(table);
    for (const ServerSaveTable* table : takenOn)
        add(table);
    if (_commitPending)
        for (TypeKey type : _uncommitted)
            add(_tables.TryGetByType(type));
    for (TypeKey type : _dirty)
        add(_tables.TryGetByType(type));
    return batch;
}

void ServerSaveSyncService::Requeue(TypeKey type, bool scheduleFlush)
{
    if (_disposed || HasAccountChanged())
        return;
    _dirty.insert(type);
    if (scheduleFlush)
        ScheduleFlush();
}

Engine::Task<> ServerSaveSyncService::UploadInitialAsync(Engine::CancellationToken cancellation)
{
    _dirty.clear();
    std::vector<const ServerSaveTable*> tables;
    for (const ServerSaveTable& table : _tables.All())
        if (!IsUnreadable(table.DataType()))
        {
            _uncommitted.insert(table.DataType());
            tables.push_back(&table);
        }
    _commitPending = true;
    // Every table and the marker go in one call. A refused one puts the tables back to the sync, whose
    // next flush carries them with the marker again, so a half-stored first save is never taken for a
    // new account's at the next start.
    co_await PushTogetherAsync(std::move(tables), cancellation, true);
    co_await CommitIfDueAsync(cancellation);
}

Engine::Task<> ServerSaveSyncService::CommitIfDueAsync(Engine::CancellationToken cancellation)
{
    if (!_commitPending || !_uncommitted.empty())
        co_return;
    _commitPending = false;
    if (!co_await PushTogetherAsync({&_tables.CommitMarker()}, cancellation, false))
    {
        _commitPending = true;
        ScheduleFlush();
    }
}

Engine::Task<bool> ServerSaveSyncService::SaveImmediateAsync(std::optional<std::vector<TypeKey>> types, bool blocking,
                                                             bool allowCancel, Engine::CancellationToken cancellation)
{
    // Nothing of the records in memory reaches the server once another account is logged in.
    if (_disposed || HasAccountChanged())
        co_return false;
    // A table that is never pushed in this start does not reach the server, which the answer tells; with no
    // list, every table written is asked for, and one that could not be read was written to no avail (a
    // purchase's grant in it must not be confirmed as stored).
    const bool asksForUnreadable =
        types ? std::any_of(types->begin(), types->end(), [this](TypeKey type) { return IsUnreadable(type); })
              : !_unreadableWritten.empty();
    // With no list every waiting table is asked for, and the tables of the pushes under way are waiting
    // too: such a save lets those pushes end first and then sends what they left, so that it never answers
    // true for a table whose push is still out and may yet be refused.
    const bool awaitsPushes = !types && std::any_of(_inFlight.begin(), _inFlight.end(), [](const auto& running) {
        return !running.second.Stored.IsCompleted();
    });
    std::vector<const ServerSaveTable*> targets;
    if (!awaitsPushes)
    {
        targets = ResolveImmediateTargets(types);
        if (targets.empty())
            co_return !asksForUnreadable;
    }

    const bool showLoading = blocking && _criticalSaveUx;
    if (showLoading)
    {
        std::exception_ptr notShown;
        try
        {
            co_await _criticalSaveUx->ShowLoadingAsync(cancellation);
        }
        catch (...)
        {
            notShown = std::current_exception();
        }
        if (notShown)
        {
            // Never sent: they wait for the sync again.
            RequeueAll(targets, !IsCancellation(notShown));
            std::rethrow_exception(notShown);
        }
    }
    bool stored = false;
    try
    {
        if (awaitsPushes)
        {
            co_await SettleRunningPushesAsync();
            targets = ResolveImmediateTargets(types);
        }
        // A push refused because another account was logged in meanwhile puts nothing back: that is no
        // table stored.
        if (awaitsPushes && HasAccountChanged())
            stored = false;
        else
            stored = targets.empty() || co_await PushWithForcedRetryAsync(targets, allowCancel, cancellation);
    }
    catch (...)
    {
        if (showLoading)
            _criticalSaveUx->HideLoading();
        throw;
    }
    if (showLoading)
        _criticalSaveUx->HideLoading();
    co_return stored && !asksForUnreadable;
}

// The targets stay dirty until the push writes their texts. Taken out while the save waits for a push
// under way, a table changed in one write batch with another (a purchase's wallet and its history, a
// battle's gold and experience) would reach the server without it in the push that writes first, and a
// kill before this one's would keep the half: gems granted again for a history without their mark.
std::vector<const ServerSaveTable*>
ServerSaveSyncService::ResolveImmediateTargets(const std::optional<std::vector<TypeKey>>& types) const
{
    std::vector<const ServerSaveTable*> targets;
    if (!types)
    {
        for (TypeKey type : _dirty)
            if (const ServerSaveTable* table = _tables.TryGetByType(type))
                targets.push_back(table);
        return targets;
    }
    for (TypeKey type : *types)
        if (const ServerSaveTable* table = _tables.TryGetByType(type); table && !IsUnreadable(type))
            targets.push_back(table);
    return targets;
}

// The targets of a durable save go together, as often as the player asks; given up or cancelled, they
// all go back to the sync, none of them stored. Once another account than the records' is logged in,
// the save is not tried again, nor the player asked: it failed, and its tables go to no other push.
Engine::Task<bool> ServerSaveSyncService::PushWithForcedRetryAsync(std::vector<const ServerSaveTable*> tables,
                                                                   bool allowCancel,
                                                                   Engine::CancellationToken cancellation)
{
    try
    {
        while (true)
        {
            cancellation.ThrowIfCancellationRequested();
            if (co_await PushTogetherAsync(tables, cancellation, false))
                co_return true;
            if (HasAccountChanged())
                co_return false;
            if (!_criticalSaveUx)
                break;
            // While the player is asked, the tables wait as any other: a push meanwhile (the pause's, which
            // may be the last of a game then killed, or a window's) carries them with the rest, rather than
            // send what was saved beside them without them. A retry takes them again.
            RequeueAll(tables, false);
            if (!co_await _criticalSaveUx->AskRetryAsync(allowCancel, cancellation))
                break;
            if (HasAccountChanged())
                co_return false;
        }
    }
    catch (const Engine::CancelledError&)
    {
        RequeueAll(tables, false);
        throw;
    }
    catch (...)
    {
        // The retry question itself failed: nothing was stored, and the sync tries the tables again.
        RequeueAll(tables, true);
        throw;
    }
    RequeueAll(tables, true);
    co_return false;
}

void ServerSaveSyncService::RequeueAll(const std::vector<const ServerSaveTable*>& tables, bool scheduleFlush)
{
    for (const ServerSaveTable* table : tables)
        Requeue(table->DataType(), scheduleFlush);
}

Engine::Task<bool> ServerSaveSyncService::FlushBeforeQuitAsync(double maxSeconds)
{
    if (_disposed || _stopped || HasAccountChanged())
        co_return false;
    Engine::Task<> flush = PushAllBeforeQuitAsync();
    try
    {
        if (!co_await Engine::WithTimeLimit(flush, maxSeconds))
            co_return false;
    }
    catch (const std::exception&)
    {
        co_return false;
    }
    co_return _dirty.empty();
}

// The pushes already under way (those of the pause's flush, say) end first: one refused puts its tables
// back, and they go with what is dirty now. The marker follows once every table of a new account's first
// save is in.
Engine::Task<> ServerSaveSyncService::PushAllBeforeQuitAsync()
{
    co_await SettleRunningPushesAsync();
    co_await FlushAsync(_lifetime.Token());
    co_await SettleRunningPushesAsync();
    co_await CommitIfDueAsync(_lifetime.Token());
    co_await SettleRunningPushesAsync();
}

Engine::Task<> ServerSaveSyncService::SettleRunningPushesAsync()
{
    // A push that ends may start the marker's, so the running ones are looked at again until none is left.
    while (true)
    {
        std::vector<Engine::Task<bool>> running;
        for (const auto& [type, push] : _inFlight)
            if (!push.Stored.IsCompleted())
                running.push_back(push.Stored);
        if (running.empty())
            co_return;
        for (Engine::Task<bool>& push : running)
            co_await Settle(push);
    }
}

void ServerSaveSyncService::Stop()
{
    if (_stopped || _disposed)
        return;
    _stopped = true;
    _pushes.Cancel();
}

void ServerSaveSyncService::Resume()
{
    if (!_stopped || _disposed)
        return;
    _stopped = false;
    _pushes = Engine::CancellationSource();
    if (!_dirty.empty() || _commitPending)
        ScheduleFlush();
}

void ServerSaveSyncService::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _lifetime.Cancel();
}

} // namespace Quellmark::Server
