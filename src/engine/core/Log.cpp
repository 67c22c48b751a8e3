/*
 * Keeps one process-wide list of sinks and a minimum level behind a mutex, and hands each accepted
 * line to the sinks or, without any, to standard error. Write copies the list under the lock and
 * calls the sinks after releasing it: the mutex is not recursive, so a sink that logs or changes
 * the list would otherwise block on it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct SinkEntry
{
    int Id;
    Log::Sink Sink;
};

struct LogState
{
    std::mutex Mutex;
    std::vector<SinkEntry> Sinks;
    int NextId = 1;
    LogLevel MinimumLevel = LogLevel::Info;
};

LogState& State()
{
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view line)
{
    auto& state = State();
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard lock(state.Mutex);
        // Relies on LogLevel being declared from least to most severe: with Info as the minimum,
        // only Debug is dropped.
        if (level < state.MinimumLevel)
            return;
        sinks = state.Sinks;
    }
    if (sinks.empty())
    {
        // "%s" needs a terminated string, which the literals from LogLevelName are; the line is a
        // view without that promise, so its length is passed.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(line.size()), line.data());
        return;
    }
    // Copies, so that a sink may remove itself or another while it runs.
    for (const auto& entry : sinks)
        entry.Sink(level, line);
}

void Log::SetMinimumLevel(LogLevel level)
{
    std::lock_guard lock(State().Mutex);
    State().MinimumLevel = level;
}

bool Log::IsEnabled(LogLevel level)
{
    std::lock_guard lock(State().Mutex);
    return level >= State().MinimumLevel;
}

int Log::AddSink(Sink sink)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    int id = state.NextId++;
    state.Sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    std::erase_if(state.Sinks, [id](const SinkEntry& entry) { return entry.Id == id; });
}

ScopedLogSink::ScopedLogSink(Log::Sink sink)
    : _id(Log::AddSink(std::move(sink)))
{}

ScopedLogSink::~ScopedLogSink()
{
    Log::RemoveSink(_id);
}

} // namespace Engine
