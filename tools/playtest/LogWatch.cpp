/*
 * Turns the game's log into a verdict on the script: the sink passes each line to Write, which
 * echoes it and keeps a failing one until TakeFailure fetches it. A line is tested against the
 * allowed fragments as it arrives, so Allow must come before the line it excuses.
 */
#include "LogWatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace Playtest {

namespace {

// What the catalog says of an address that names nothing, or something else.
bool IsMissingAsset(std::string_view line)
{
    return line.starts_with("No asset at") ||
           line.find("does not load as the type asked for") != std::string_view::npos;
}

} // namespace

// The sink is the last member, so the mutex and both lists exist before the first callback and
// outlive the sink.
LogWatch::LogWatch()
    : _sink([this](Engine::LogLevel level, std::string_view line) { Write(level, line); })
{}

void LogWatch::Allow(std::string fragment)
{
    std::lock_guard lock(_mutex);
    _allowed.push_back(std::move(fragment));
}

bool LogWatch::IsAllowed(std::string_view line) const
{
    std::lock_guard lock(_mutex);
    return std::any_of(_allowed.begin(), _allowed.end(),
                       [&](const std::string& fragment) { return line.find(fragment) != std::string_view::npos; });
}

std::optional<std::string> LogWatch::TakeFailure()
{
    std::lock_guard lock(_mutex);
    if (_failures.empty())
        return std::nullopt;
    std::string first = _failures.front();
    // Later failures are dropped with the first, so the next call reports only lines logged after
    // this one.
    _failures.clear();
    return first;
}

void LogWatch::Write(Engine::LogLevel level, std::string_view line)
{
    std::fputs(fmt::format("[{}] {}\n", Engine::LogLevelName(level), line).c_str(), stderr);
    const bool fails = level == Engine::LogLevel::Error || (level == Engine::LogLevel::Warning && IsMissingAsset(line));
    // IsAllowed locks the same non-recursive mutex, so it must run before the lock below; the
    // other order would deadlock.
    if (!fails || IsAllowed(line))
        return;
    std::lock_guard lock(_mutex);
    _failures.emplace_back(line);
}

} // namespace Playtest
