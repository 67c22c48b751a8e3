/*
 * Records a variable's value before every change and replays the records when the object dies.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace Testing {

ScopedEnvironment::~ScopedEnvironment()
{
    // Newest first: after setting a variable to 1 and then 2, the records hold the original and 1,
    // and the original must be written last.
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it)
    {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value)
{
    Remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Clear(const std::string& name)
{
    Remember(name);
    ::unsetenv(name.c_str());
}

void ScopedEnvironment::Remember(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}

} // namespace Testing
