/*
 * Forwards messages to the engine's log at three levels. With NDEBUG defined, info and warning
 * calls do nothing, though callers still build their message.
 */
#include "game/platform/DevLog.h"

#include "engine/core/Log.h"

namespace Quellmark {

void DevLog::Log(std::string_view message)
{
#ifndef NDEBUG
    Engine::Log::Write(Engine::LogLevel::Info, message);
#else
    (void)message;
#endif
}

void DevLog::LogWarning(std::string_view message)
{
#ifndef NDEBUG
    Engine::Log::Write(Engine::LogLevel::Warning, message);
#else
    (void)message;
#endif
}

void DevLog::LogError(std::string_view message)
{
    Engine::Log::Write(Engine::LogLevel::Error, message);
}

} // namespace Quellmark
