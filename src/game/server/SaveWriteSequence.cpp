#include "game/server/SaveWriteSequence.h"

#include "engine/core/Log.h"
#include "engine/device/Preferences.h"
#include "game/server/PendingOperation.h"

#include <charconv>
#include <exception>
#include <limits>
#include <string_view>

namespace Quellmark::Server {

namespace {

// A stored number that does not read, or reads as none above 0, counts from 0 under a new writer id, so
// that the server compares none of its numbers with those already stored.
std::optional<std::int64_t> ReadSequence(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

SaveWriteSequence::SaveWriteSequence(Engine::IPreferences& preferences)
    : _preferences(preferences)
{}

std::optional<SaveWriteSequence::Stamp> SaveWriteSequence::Next()
{
    std::string writerId = _preferences.GetString(WriterIdKey);
    std::optional<std::int64_t> last = ReadSequence(_preferences.GetString(SequenceKey, "0"));
    if (writerId.empty() || !last || *last == std::numeric_limits<std::int64_t>::max())
    {
        writerId = PendingOperation::NewId();
        last = 0;
        _preferences.SetString(WriterIdKey, writerId);
    }
    std::int64_t next = *last + 1;
    _preferences.SetString(SequenceKey, std::to_string(next));
    try
    {
        _preferences.Save();
        _unkept = false;
    }
    catch (const std::exception& failure)
    {
        // A number of the kept id that is not kept could be handed out again by the next start, whose
        // pushes the server would then drop as older: this start goes on under an id of its own instead,
        // which the server compares with nothing stored. It is kept with its number once the disk has room.
        if (!_unkept)
        {
            Engine::Log::Warning("[ServerSync] 저장 번호를 기록하지 못해 이번 실행만의 번호로 보냄: {}",
                                 failure.what());
            try
            {
                writerId = PendingOperation::NewId();
            }
            catch (const std::exception& drawn)
            {
                Engine::Log::Warning("[ServerSync] 저장 번호 없이 보냄: {}", drawn.what());
                return std::nullopt;
            }
            next = 1;
            _preferences.SetString(WriterIdKey, writerId);
            _preferences.SetString(SequenceKey, std::to_string(next));
            _unkept = true;
        }
    }
    return Stamp{.WriterId = std::move(writerId), .Sequence = next};
}

} // namespace Quellmark::Server
