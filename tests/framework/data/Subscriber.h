#pragma once

#include "engine/core/Callback.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <vector>

namespace Testing {

// An owner for observers in tests, writing what each of its observers hears into a shared log.
class Subscriber final
{
public:
    explicit Subscriber(std::vector<std::string>& log)
        : _log(log)
    {}

    const Engine::LifetimeToken& Lifetime() const { return _token; }
    void End() { _token.End(); }

    // An observer that logs "name:arg,arg,...", then runs `then`.
    template <typename... Args, typename F = void (*)()>
    Engine::Callback<void(Args...)> Observer(std::string name, F then = [] {})
    {
        return Engine::Callback<void(Args...)>(this, [this, name, then](Args... args) {
            std::string line = name + ":";
            ((line += fmt::format("{},", Show(args))), ...);
            if (sizeof...(Args) > 0)
                line.pop_back();
            _log.push_back(line);
            then();
        });
    }

private:
    template <typename T>
    static auto Show(const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int>(value);
        else
            return value;
    }

    std::vector<std::string>& _log;
    Engine::LifetimeToken _token;
};

} // namespace Testing
