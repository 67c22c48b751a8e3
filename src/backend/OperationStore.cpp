#include "backend/OperationStore.h"

#include "backend/Clock.h"
#include "backend/Database.h"

namespace Backend {
namespace {

struct KeptAnswer
{
    std::string Path;
    Reply Answer;
};

std::optional<KeptAnswer> FindAnswer(Database& database, std::string_view gamerId, std::string_view operationId)
{
    Statement select(database,
                     "SELECT path, code, message, has_error, data FROM operations WHERE gamer_id = ? AND op_id = ?");
    select.Bind(1, gamerId).Bind(2, operationId);
    if (!select.Step())
        return std::nullopt;
    KeptAnswer kept;
    kept.Path = select.Text(0);
    kept.Answer.Code = static_cast<std::int32_t>(select.Integer(1));
    kept.Answer.Message = select.Text(2);
    kept.Answer.HasError = select.Integer(3) != 0;
    kept.Answer.Data = Engine::JsonValue::Parse(select.Text(4));
    return kept;
}

void KeepAnswer(Database& database, const Request& request, std::string_view operationId, const Reply& answer,
                std::int64_t nowMs)
{
    Statement insert(database, "INSERT INTO operations (gamer_id, op_id, path, code, message, has_error, data, "
                               "answered_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, request.GamerId)
        .Bind(2, operationId)
        .Bind(3, request.Path)
        .Bind(4, static_cast<std::int64_t>(answer.Code))
        .Bind(5, answer.Message)
        .Bind(6, static_cast<std::int64_t>(answer.HasError ? 1 : 0))
        .Bind(7, answer.DataText.empty() ? answer.Data.ToText() : answer.DataText)
        .Bind(8, nowMs)
        .Run();
}

} // namespace

OperationStore::OperationStore(Database& database, const IClock& clock)
    : _database(database)
    , _clock(clock)
{}

std::optional<std::string> OperationStore::OperationIdOf(const Request& request, std::string_view idField)
{
    const Engine::JsonValue* id = request.Body.Find(idField);
    if (!id || id->IsNull())
        return std::nullopt;
    if (!id->IsString())
        throw MalformedRequestError("An operation id is a text");
    const std::string& text = id->AsString();
    if (text.size() > MaxOperationIdLength)
        throw MalformedRequestError("An operation id is at most 64 characters long");
    if (text.empty())
        return std::nullopt;
    return text;
}

Reply OperationStore::Run(const Request& request, std::string_view idField, const Handler& handler)
{
    std::optional<std::string> operationId = OperationIdOf(request, idField);
    if (!operationId)
        return handler(request);
    const std::int64_t nowMs = _clock.UtcNow().ToUnixMilliseconds();
    return _database.InTransaction([&]() -> Reply {
        if (std::optional<KeptAnswer> kept = FindAnswer(_database, request.GamerId, *operationId))
        {
            if (kept->Path != request.Path)
                return Reply::Refusal(ResultCode::MalformedRequest, "The operation id was used for another call.");
            return std::move(kept->Answer);
        }
        Reply answer = handler(request);
        // An account that is gone has nothing to keep an answer under.
        if (answer.Code != ResultCode::SessionExpired)
            KeepAnswer(_database, request, *operationId, answer, nowMs);
        return answer;
    });
}

} // namespace Backend
