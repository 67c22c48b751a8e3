#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error,
};

std::string_view LogLevelName(LogLevel level);

// The process-wide log. Lines go to every installed sink; with none installed they go to standard
// error. Tests install a sink that fails the running test on an error line, and the playtest driver
// one that fails the script.
class Log final
{
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args)
    {
        if (IsEnabled(LogLevel::Debug))
            Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Lines below this level are dropped. Debug lines are off unless asked for.
    static void SetMinimumLevel(LogLevel level);
    static bool IsEnabled(LogLevel level);

    // Returns an id for RemoveSink. While any sink is installed, standard error is not written.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Installs a sink for the lifetime of the object.
class ScopedLogSink final
{
public:
    explicit ScopedLogSink(Log::Sink sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    int _id;
};

} // namespace Engine
