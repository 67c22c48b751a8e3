#include "backend/GameDataEndpoints.h"

#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/SaveTableStore.h"
#include "engine/core/Utf8.h"
#include "game/server/wire/GameDataRecords.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <span>
#include <string_view>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

std::size_t OrderOf(std::string_view key)
{
    return Wire::ServerSaveTableKeys::OrderOf(key).value_or(Wire::ServerSaveTableKeys::All.size() + 1);
}

// Thrown inside a store's transaction to roll it back.
struct SaveTooLarge
{};

bool IsHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The "\uXXXX" escape at `at`, when there is one.
std::optional<unsigned> EscapedUnit(std::string_view json, std::size_t at)
{
    if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u')
        return std::nullopt;
    unsigned unit = 0;
    auto [end, error] = std::from_chars(json.data() + at + 2, json.data() + at + 6, unit, 16);
    if (error != std::errc() || end != json.data() + at + 6)
        return std::nullopt;
    return unit;
}

// True when a string of the JSON text escapes half of a surrogate pair alone. Such a string has no
// Unicode form: stored, it would come back changed.
bool HoldsLoneSurrogate(std::string_view json)
{
    for (std::size_t at = 0; at < json.size(); ++at)
    {
        if (json[at] != '\\')
            continue;
        std::optional<unsigned> unit = EscapedUnit(json, at);
        if (!unit)
        {
            ++at;
            continue;
        }
        if (IsLowSurrogate(*unit))
            return true;
        if (IsHighSurrogate(*unit))
        {
            std::optional<unsigned> low = EscapedUnit(json, at + 6);
            if (!low || !IsLowSurrogate(*low))
                return true;
            at += 6;
        }
        at += 5;
    }
    return false;
}

// Whether a record reads as JSON, as the parser reads it, checked without building it: a whole save read
// as values would take many times its size, a table of 0.9 MB of numbers over 100 MB. A stored record
// judged not JSON goes out as a string of its text, which the game reads as JSON all the same.
class JsonCheck final
{
public:
    static bool IsJson(std::string_view text)
    {
        JsonCheck check(text);
        return check.Value(0) && (check.SkipSpace(), check._at == text.size());
    }

    static bool IsJsonObject(std::string_view text)
    {
        JsonCheck check(text);
        check.SkipSpace();
        return check._at < text.size() && text[check._at] == '{' && IsJson(text);
    }

private:
    explicit JsonCheck(std::string_view text)
        : _text(text)
    {}

    void SkipSpace()
    {
        while (_at < _text.size() &&
               (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r'))
            ++_at;
    }

    bool Take(char c)
    {
        SkipSpace();
        if (_at < _text.size() && _text[_at] == c)
        {
            ++_at;
            return true;
        }
        return false;
    }

    bool Literal(std::string_view word)
    {
        if (_text.substr(_at, word.size()) != word)
            return false;
        _at += word.size();
        return true;
    }

    bool Digits()
    {
        std::size_t start = _at;
        while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9')
            ++_at;
        return _at > start;
    }

    // The parser takes the number's text alone, which builds nothing, so that a number it cannot hold
    // (1e400) fails here too.
    bool Number()
    {
        const std::size_t start = _at;
        if (!NumberText())
            return false;
        try
        {
            Engine::JsonValue::Parse(_text.substr(start, _at - start));
            return true;
        }
        catch (const Engine::FormatError&)
        {
            return false;
        }
    }

    bool NumberText()
    {
        if (_at < _text.size() && _text[_at] == '-')
            ++_at;
        if (_at < _text.size() && _text[_at] == '0')
            ++_at;
        else if (!Digits())
            return false;
        if (_at < _text.size() && _text[_at] == '.' && (++_at, !Digits()))
            return false;
        if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E'))
        {
            ++_at;
            if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-'))
                ++_at;
            return Digits();
        }
        return true;
    }

    bool String()
    {
        if (!Take('"'))
            return false;
        while (_at < _text.size())
        {
            const unsigned char c = static_cast<unsigned char>(_text[_at++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c >= 0x80)
            {
                const Engine::Utf8::DecodedCharacter decoded = Engine::Utf8::Decode(_text, _at - 1);
                if (!decoded.IsValid)
                    return false;
                _at += decoded.Length - 1;
                continue;
            }
            if (c != '\\')
                continue;
            if (_at >= _text.size())
                return false;
            const char escaped = _text[_at++];
            if (escaped == 'u')
            {
                for (int i = 0; i < 4; ++i, ++_at)
                    if (_at >= _text.size() || !std::isxdigit(static_cast<unsigned char>(_text[_at])))
                        return false;
            }
            else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos)
                return false;
        }
        return false;
    }

    bool Value(int depth)
    {
        SkipSpace();
        if (_at >= _text.size())
            return false;
        // The parser's bound: a list nested deeper than its levels is not read.
        if ((_text[_at] == '{' || _text[_at] == '[') && depth + 1 > Engine::JsonValue::DefaultMaxDepth)
            return false;
        switch (_text[_at])
        {
        case '{':
            ++_at;
            if (Take('}'))
                return true;
            do
            {
                if (!String() || !Take(':') || !Value(depth + 1))
                    return false;
            } while (Take(','));
            return Take('}');
        case '[':
            ++_at;
            if (Take(']'))
                return true;
            do
            {
                if (!Value(depth + 1))
                    return false;
            } while (Take(','));
            return Take(']');
        case '"': return String();
        case 't': return Literal("true");
        case 'f': return Literal("false");
        case 'n': return Literal("null");
        default: return Number();
        }
    }

    std::string_view _text;
    std::size_t _at = 0;
};

// A push names a save table and holds one JSON object. Throws MalformedRequestError.
void CheckPush(const Wire::GameDataSaveRequest& push)
{
    if (!Wire::ServerSaveTableKeys::OrderOf(push.Key))
        throw MalformedRequestError("There is no save table of that name");
    if (!JsonCheck::IsJsonObject(push.Data))
        throw MalformedRequestError("A save table holds one JSON object");
    if (HoldsLoneSurrogate(push.Data))
        throw MalformedRequestError("The save table's record holds a lone surrogate");
}

} // namespace

// A device's write is named whole or not at all: an id of at most 64 characters and a number from 1.
// Throws MalformedRequestError.
std::optional<GameDataEndpoints::WriteStamp> GameDataEndpoints::ReadStamp(const std::optional<std::string>& writerId,
                                                                          const std::optional<std::int64_t>& sequence)
{
    if (!writerId && !sequence)
        return std::nullopt;
    if (!writerId || !sequence)
        throw MalformedRequestError("A device's write names both its writer and its number");
    if (writerId->empty() || writerId->size() > 64)
        throw MalformedRequestError("A writer's id holds 1 to 64 characters");
    if (*sequence < 1)
        throw MalformedRequestError("A write's number starts at 1");
    return WriteStamp{.WriterId = *writerId, .Sequence = *sequence};
}

GameDataEndpoints::GameDataEndpoints(Database& database, const IClock& clock, std::size_t maxSaveBytes)
    : _database(database)
    , _clock(clock)
    , _maxSaveBytes(maxSaveBytes)
{}

void GameDataEndpoints::Register(IRoutes& routes)
{
    routes.Add(Wire::ServerEndpoints::LoadAll, true, [this](const Request& request) { return LoadAll(request); });
    routes.Add(Wire::ServerEndpoints::Save, true, [this](const Request& request) { return Save(request); });
    routes.Add(Wire::ServerEndpoints::SaveBatch, true, [this](const Request& request) { return SaveBatch(request); });
}

// The answer is written as text, each record as it is stored, straight from the database into one buffer
// of its whole size: as values, a whole save would take many times its size.
Reply GameDataEndpoints::LoadAll(const Request& request)
{
    struct Row
    {
        std::string Key;
        std::int64_t SavedAt = 0;
        std::size_t Length = 0;
    };
    const auto body = ReadBody<Wire::GameDataLoadRequest>(request);
    const std::optional<WriteStamp> stamp = ReadStamp(body.WriterId, body.WriteSequence);
    Reply reply = Reply::Success();
    _database.InTransaction([&] {
        // The device goes on from this save: a push of it numbered below the load that arrives later is
        // of a state that the device no longer holds.
        if (stamp)
        {
            Statement keep(_database, "INSERT INTO save_write_loads (gamer_id, writer_id, sequence) VALUES (?, ?, ?) "
                                      "ON CONFLICT (gamer_id, writer_id) "
                                      "DO UPDATE SET sequence = MAX(sequence, excluded.sequence)");
            keep.Bind(1, request.GamerId).Bind(2, stamp->WriterId).Bind(3, stamp->Sequence);
            keep.Run();
            Statement last(_database, "INSERT INTO save_last_loads (gamer_id, writer_id) VALUES (?, ?) "
                                      "ON CONFLICT (gamer_id) DO UPDATE SET writer_id = excluded.writer_id");
            last.Bind(1, request.GamerId).Bind(2, stamp->WriterId);
            last.Run();
        }
        Statement list(_database, "SELECT table_key, saved_at, LENGTH(CAST(data AS BLOB)) "
                                  "FROM save_tables WHERE gamer_id = ?");
        list.Bind(1, request.GamerId);
        std::vector<Row> rows;
        std::size_t length = Reply::DataTextRoom;
        while (list.Step())
        {
            rows.push_back({list.Text(0), list.Integer(1), static_cast<std::size_t>(list.Integer(2))});
            length += rows.back().Key.size() + rows.back().Length + 96;
        }
        // Keys are unique per account, so the order is total.
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return OrderOf(a.Key) != OrderOf(b.Key) ? OrderOf(a.Key) < OrderOf(b.Key) : a.Key < b.Key;
        });
        reply.DataText = "[";
        reply.DataText.reserve(length);
        for (const Row& row : rows)
        {
            if (reply.DataText.size() > 1)
                reply.DataText += ',';
            reply.DataText += R"({"key":)" + Engine::JsonValue(row.Key).ToText() + R"(,"data":)";
            Statement data(_database, "SELECT data FROM save_tables WHERE gamer_id = ? AND table_key = ?");
            data.Bind(1, request.GamerId).Bind(2, row.Key);
            // Saves are checked when they come in; a row edited by hand that is not JSON goes out as the
            // text it holds.
            const std::size_t start = reply.DataText.size();
            if (!data.Step())
                reply.DataText += "null";
            else if (data.AppendText(0, reply.DataText);
                     !JsonCheck::IsJson(std::string_view(reply.DataText).substr(start)))
            {
                std::string text = reply.DataText.substr(start);
                reply.DataText.resize(start);
                reply.DataText += Engine::JsonValue(text).ToText();
            }
            reply.DataText +=
                R"(,"lastSaveTime":)" +
                Engine::JsonValue(Engine::DateTime::FromUnixMilliseconds(row.SavedAt).ToIsoString()).ToText() + "}";
        }
        reply.DataText += "]";
    });
    return reply;
}

Reply GameDataEndpoints::Save(const Request& request)
{
    auto body = ReadBody<Wire::GameDataSaveRequest>(request);
    CheckPush(body);
    const std::optional<WriteStamp> stamp = ReadStamp(body.WriterId, body.WriteSequence);
    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    return Store(request.GamerId, {&body, 1}, stamp, now);
}

// Every table of the batch is checked before any is written, and all are written in one transaction, so a
// grant and the record of what was granted reach the disk together or not at all.
Reply GameDataEndpoints::SaveBatch(const Request& request)
{
    auto body = ReadBody<Wire::GameDataSaveBatchRequest>(request);
    if (body.Tables.empty())
        throw MalformedRequestError("A batch holds at least one save table");
    for (const Wire::GameDataSaveRequest& push : body.Tables)
    {
        CheckPush(push);
        if (push.WriterId || push.WriteSequence)
            throw MalformedRequestError("A batch's tables go under the batch's write");
    }
    const std::optional<WriteStamp> stamp = ReadStamp(body.WriterId, body.WriteSequence);
    std::int64_t now = _clock.UtcNow().ToUnixMilliseconds();
    return Store(request.GamerId, body.Tables, stamp, now);
}

// The tables are written in one transaction, which is rolled back when the account's tables would then
// hold more than a whole save may. Under a device's write, a table that the same device has stored from a
// later write (or this one, sent again) keeps that: it holds the device's later state, so the older text
// is dropped and the push still answers as stored, or the device would send it again forever. A write
// numbered below the device's last load is dropped whole: the device went on from the save as that load
// found it, without this write, and its later pushes leave out what it held. So is a write of any other
// writer than the one whose load the account took last: a start whose numbers the device could not keep
// (a full disk) writes under an id of its own, which the next start's load does not name, and the save
// that start went on from must not take an older start's late write over it. Between devices this
// keeps the one that loaded last; a push without a write (an older game) is stored as it comes.
Reply GameDataEndpoints::Store(const std::string& gamerId, std::span<const Wire::GameDataSaveRequest> pushes,
                               const std::optional<WriteStamp>& stamp, std::int64_t now)
{
    try
    {
        _database.InTransaction([&] {
            if (stamp)
            {
                Statement load(_database, "SELECT sequence FROM save_write_loads WHERE gamer_id = ? AND writer_id = ?");
                load.Bind(1, gamerId).Bind(2, stamp->WriterId);
                if (load.Step() && load.Integer(0) > stamp->Sequence)
                    return;
                Statement last(_database, "SELECT writer_id FROM save_last_loads WHERE gamer_id = ?");
                last.Bind(1, gamerId);
                if (last.Step() && last.Text(0) != stamp->WriterId)
                    return;
            }
            for (const Wire::GameDataSaveRequest& push : pushes)
            {
                if (stamp)
                {
                    Statement last(_database, "SELECT sequence FROM save_write_sequences "
                                              "WHERE gamer_id = ? AND writer_id = ? AND table_key = ?");
                    last.Bind(1, gamerId).Bind(2, stamp->WriterId).Bind(3, push.Key);
                    if (last.Step() && last.Integer(0) >= stamp->Sequence)
                        continue;
                    Statement keep(_database,
                                   "INSERT INTO save_write_sequences (gamer_id, writer_id, table_key, sequence) "
                                   "VALUES (?, ?, ?, ?) ON CONFLICT (gamer_id, writer_id, table_key) "
                                   "DO UPDATE SET sequence = excluded.sequence");
                    keep.Bind(1, gamerId).Bind(2, stamp->WriterId).Bind(3, push.Key).Bind(4, stamp->Sequence);
                    keep.Run();
                }
                SaveTableStore::Write(_database, gamerId, push.Key, push.Data, now);
            }
            Statement size(_database, "SELECT COALESCE(SUM(LENGTH(CAST(data AS BLOB))), 0) FROM save_tables "
                                      "WHERE gamer_id = ?");
            size.Bind(1, gamerId);
            if (size.Step() && static_cast<std::uint64_t>(size.Integer(0)) > _maxSaveBytes)
                throw SaveTooLarge{};
        });
    }
    catch (const SaveTooLarge&)
    {
        return Reply::Refusal(ResultCode::TooLarge,
                              "The account's save tables would be larger than a whole save may be.");
    }
    return Reply::Success();
}

} // namespace Backend
