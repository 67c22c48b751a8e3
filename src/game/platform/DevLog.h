#pragma once

#include <string_view>

namespace Quellmark {

// The game's log lines, each starting with the bracketed tag of its area ("[Boot] ..."). Info and
// warning lines are written by development builds only; a release build writes its errors alone.
class DevLog final
{
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

} // namespace Quellmark
